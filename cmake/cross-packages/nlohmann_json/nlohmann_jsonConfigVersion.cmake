# The version is the one Debian installed; its own version file carries no architecture check.
set(_zorlat_json_version_file /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
if(EXISTS ${_zorlat_json_version_file})
    include(${_zorlat_json_version_file})
else()
    set(PACKAGE_VERSION "0")
    set(PACKAGE_VERSION_UNSUITABLE TRUE)
endif()
