// The plug-in's doors to the suites about the plug-in itself and its files: the SP Plug-ins and
// SP Access suites, file paths, folders and preferences.
#pragma once

#include <cstddef>

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct PluginCalls {
    // The host copies the name.
    static HostStatus SetName(SPPluginRef plugin, const char* name) {
        return HostStatus(sSPPlugins()->SetPluginName(plugin, name));
    }
    static HostResult<SPPlatformFileSpec> FileSpec(SPPluginRef plugin) {
        SPPlatformFileSpec file{};
        const AIErr code = sSPPlugins()->GetPluginFileSpec(plugin, &file);
        return {code, file};
    }
};

struct AccessCalls {
    // Keeps the plug-in loaded until the access is released.
    static HostResult<SPAccessRef> AcquirePlugin(SPPluginRef plugin) {
        SPAccessRef access = nullptr;
        const AIErr code = sSPAccess()->AcquirePlugin(plugin, &access);
        return {code, access};
    }
    static HostStatus ReleasePlugin(SPAccessRef access) {
        return HostStatus(sSPAccess()->ReleasePlugin(access));
    }
};

// Paths handed out are new host objects, which the caller deletes (HostPath::Out).
struct FilePathCalls {
    static HostStatus NewFromFileSpec(const SPPlatformFileSpec& file, AIFilePathRef* path) {
        return HostStatus(sAIFilePath()->NewFromFileSpec(&file, path));
    }
    static HostStatus Copy(AIFilePathRef source, AIFilePathRef* copy) {
        return HostStatus(sAIFilePath()->Copy(source, copy));
    }
    static HostStatus AddComponent(AIFilePathRef path, AIUnicodeStringRef component) {
        return HostStatus(sAIFilePath()->AddComponent(path, component));
    }
    static HostResult<bool> Exists(AIFilePathRef path, bool resolveLinks) {
        AIBoolean exists = 0;
        const AIErr code = sAIFilePath()->Exists(path, resolveLinks ? 1 : 0, &exists);
        return {code, exists != 0};
    }
    // The path as a new host string, which the caller owns (UnicodeText::Out).
    static HostStatus FullPath(AIFilePathRef path, AIUnicodeStringRef* text) {
        return HostStatus(sAIFilePath()->GetFullPath(path, text));
    }
};

struct FolderCalls {
    static HostStatus Find(int32_t type, bool create, AIFilePathRef* path) {
        return HostStatus(sAIFolders()->FindFolder(type, create ? 1 : 0, path));
    }
};

// Preferences under a prefix and a key; the host copies what is put. Shut-down writes the
// preferences back only while the suite is held, so this door can say whether it is.
struct PreferenceCalls {
    static bool Held() { return sAIPreference() != nullptr; }
    static HostResult<AIReal> Real(const char* prefix, const char* key) {
        AIReal value = 0;
        const AIErr code = sAIPreference()->GetRealPreference(prefix, key, &value);
        return {code, value};
    }
    static HostResult<int32_t> Integer(const char* prefix, const char* key) {
        int32_t value = 0;
        const AIErr code = sAIPreference()->GetIntegerPreference(prefix, key, &value);
        return {code, value};
    }
    // The flag as the host stores it (any non-zero value is true).
    static HostResult<AIBoolean> Boolean(const char* prefix, const char* key) {
        AIBoolean value = 0;
        const AIErr code = sAIPreference()->GetBooleanPreference(prefix, key, &value);
        return {code, value};
    }
    // Writes at most capacity bytes, the terminating zero among them.
    static HostStatus String(const char* prefix, const char* key, char* buffer, size_t capacity) {
        return HostStatus(sAIPreference()->GetStringPreference(prefix, key, buffer, capacity));
    }
    static HostStatus PutReal(const char* prefix, const char* key, AIReal value) {
        return HostStatus(sAIPreference()->PutRealPreference(prefix, key, value));
    }
    static HostStatus PutInteger(const char* prefix, const char* key, int32_t value) {
        return HostStatus(sAIPreference()->PutIntegerPreference(prefix, key, value));
    }
    static HostStatus PutBoolean(const char* prefix, const char* key, AIBoolean value) {
        return HostStatus(sAIPreference()->PutBooleanPreference(prefix, key, value));
    }
    static HostStatus PutString(const char* prefix, const char* key, const char* value) {
        return HostStatus(sAIPreference()->PutStringPreference(prefix, key, value));
    }
};

}  // namespace zorlat
