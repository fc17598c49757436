// The two extensions as the page runs them: their names on the wire, their IDs, and which one
// an event type belongs to.
#pragma once

#include <optional>
#include <string_view>

namespace host::serve {

enum class Extension { kPanel, kDialog };
inline constexpr Extension kExtensions[] = {Extension::kPanel, Extension::kDialog};

const char* ExtensionName(Extension extension);  // "panel", "dialog"
const char* ExtensionId(Extension extension);
std::optional<Extension> ExtensionNamed(std::string_view name);
// The extension whose event prefix starts the type; none for any other type.
std::optional<Extension> ExtensionOfType(std::string_view type);

}  // namespace host::serve
