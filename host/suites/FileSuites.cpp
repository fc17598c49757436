// AI File Path Suite and AI Folders Suite.
#include <cstring>
#include <system_error>

#include "AIFilePathSuite.h"
#include "AIFoldersSuite.h"
#include "HostHandles.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"
#include "core/Utf.h"

namespace host {

namespace {

#define PATH_CALL(function, ...) SUITE_CALL(kAIFilePathSuite, function, __VA_ARGS__)

// The detour through char8_t makes the path constructor read the bytes as UTF-8 on every platform.
// Plain char would be read in the native encoding, which on Windows is a code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::u16string PathToUtf16(const std::filesystem::path& path) {
    std::u8string utf8 = path.u8string();
    auto text =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    // Where paths are plain bytes, as on POSIX systems, a file name need not be valid UTF-8, so
    // the conversion can come back without a text.
    if (!text) Fail(kBadParameterErr);
    return *text;
}

AIErr AIAPI NewFromFileSpec(const SPPlatformFileSpec* file, AIFilePathRef* path) {
    PATH_CALL("NewFromFileSpec", [&](HostApp& app) -> AIErr {
        RequireArguments(file, path);
        // strnlen stops at the size of the field, so an unterminated spec is not read past its
        // end.
        size_t length = strnlen(file->path, sizeof(file->path));
        if (length == sizeof(file->path)) return kBadParameterErr;  // not terminated
        *path = NewHostPath(app, PathFromUtf8(std::string_view(file->path, length)));
        return kNoErr;
    });
}

AIErr AIAPI NewFromText(AIUnicodeStringRef text, AIFilePathRef* path) {
    PATH_CALL("NewFromText", [&](HostApp& app) -> AIErr {
        // The text handle is not in this list because ResolveString refuses a null one itself,
        // with kBadHandleErr.
        RequireArguments(path);
        *path = NewHostPath(app, PathFromUtf8(Utf16ToUtf8(ResolveString(app, text).text)));
        return kNoErr;
    });
}

AIErr AIAPI Copy(AIFilePathRef source, AIFilePathRef* copy) {
    // The copy is a separate object with its own ledger entry: adding a component to one leaves
    // the other alone, and each needs its own Delete.
    PATH_CALL("Copy", [&](HostApp& app) -> AIErr {
        RequireArguments(copy);
        *copy = NewHostPath(app, ResolvePath(app, source).path);
        return kNoErr;
    });
}

const ReleaseMark kDeleteReleases{kAIFilePathSuite, "Delete", {LedgerKind::kFilePath}};
AIErr AIAPI Delete(AIFilePathRef path) {
    PATH_CALL("Delete", [&](HostApp& app) -> AIErr {
        HostFilePath* object = &ResolvePath(app, path);
        CloseHandle(app, LedgerKind::kFilePath, path);
        delete object;
        return kNoErr;
    });
}

AIErr AIAPI AddComponent(AIFilePathRef path, AIUnicodeStringRef component) {
    PATH_CALL("AddComponent", [&](HostApp& app) -> AIErr {
        std::filesystem::path name = PathFromUtf8(Utf16ToUtf8(ResolveString(app, component).text));
        // One component only: a name with separators or a root would change where the path leads.
        if (name.empty() || name.has_root_path() || name.has_parent_path() || name == "." ||
            name == "..")
            return kBadParameterErr;
        HostFilePath& object = ResolvePath(app, path);
        // The operator adds the separator: "docs" and "a.ai" give "docs/a.ai". With an absolute
        // operand it would replace the whole path, which the test above rules out.
        object.path /= name;
        return kNoErr;
    });
}

AIErr AIAPI Exists(AIFilePathRef path, AIBoolean resolveLinks, AIBoolean* exists) {
    PATH_CALL("Exists", [&](HostApp& app) -> AIErr {
        RequireArguments(exists);
        const auto& target = ResolvePath(app, path).path;
        // Passing an error_code keeps the status calls from throwing. If the status can't be
        // determined, exists() is false for it, so the caller gets 0 together with kNoErr.
        std::error_code error;
        // The two differ on a link whose target is gone: following it reports 0, while looking at
        // the link itself reports 1.
        auto status = resolveLinks ? std::filesystem::status(target, error)
                                   : std::filesystem::symlink_status(target, error);
        *exists = std::filesystem::exists(status);
        return kNoErr;
    });
}

AIErr AIAPI GetFullPath(AIFilePathRef path, AIUnicodeStringRef* text) {
    PATH_CALL("GetFullPath", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        *text = NewHostString(app, PathToUtf16(ResolvePath(app, path).path));
        return kNoErr;
    });
}

AIErr AIAPI GetFileSpec(AIFilePathRef path, SPPlatformFileSpec* file) {
    PATH_CALL("GetFileSpec", [&](HostApp& app) -> AIErr {
        RequireArguments(file);
        std::u8string utf8 = ResolvePath(app, path).path.u8string();
        if (utf8.size() >= sizeof(file->path)) return kBadParameterErr;
        // Clearing the whole field supplies the terminator and leaves no old bytes behind the
        // path.
        std::memset(file->path, 0, sizeof(file->path));
        std::memcpy(file->path, utf8.data(), utf8.size());
        return kNoErr;
    });
}

AIErr AIAPI FindFolder(int32_t type, AIBoolean create, AIFilePathRef* path) {
    SUITE_CALL(kAIFoldersSuite, "FindFolder", [&](HostApp& app) -> AIErr {
        RequireArguments(path);
        std::filesystem::path folder = app.FolderOfType(type);
        // Tested before the creation step, so create_directories is not given an empty path.
        if (folder.empty()) return kBadParameterErr;
        if (create) {
            std::error_code error;
            // Missing parents are created as well, and a directory that is already there is not an
            // error, so repeated calls with create set succeed.
            std::filesystem::create_directories(folder, error);
            if (error) return kCantHappenErr;
        }
        *path = NewHostPath(app, folder);
        return kNoErr;
    });
}

// Positional: the order must follow the members of AIFilePathSuite.
const AIFilePathSuite kFilePathSuite = {NewFromFileSpec, NewFromText, Copy,        Delete,
                                        AddComponent,    Exists,      GetFullPath, GetFileSpec};
const AIFoldersSuite kFoldersSuite = {FindFolder};

}  // namespace

void RegisterFileServices(SuiteRegistry& registry) {
    registry.Add(kAIFilePathSuite, kAIFilePathSuiteVersion, &kFilePathSuite);
    registry.Add(kAIFoldersSuite, kAIFoldersSuiteVersion, &kFoldersSuite);
}

}  // namespace host
