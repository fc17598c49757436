# nlohmann-json for the Windows cross build. Debian installs this header-only library under
# /usr/include, a folder that must never reach the mingw compiler (glibc's headers there would
# shadow mingw's), so the target sees a folder holding nothing but a link to the library's headers.
set(_zorlat_json_headers /usr/include/nlohmann)
if(NOT EXISTS ${_zorlat_json_headers}/json.hpp)
    set(nlohmann_json_FOUND FALSE)
    set(nlohmann_json_NOT_FOUND_MESSAGE "${_zorlat_json_headers}/json.hpp is missing: install nlohmann-json3-dev")
    return()
endif()
set(_zorlat_json_include ${CMAKE_BINARY_DIR}/cross-include)
if(NOT EXISTS ${_zorlat_json_include}/nlohmann/json.hpp)
    file(MAKE_DIRECTORY ${_zorlat_json_include})
    file(CREATE_LINK ${_zorlat_json_headers} ${_zorlat_json_include}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${_zorlat_json_include}
        INTERFACE_COMPILE_FEATURES cxx_std_11)
endif()
