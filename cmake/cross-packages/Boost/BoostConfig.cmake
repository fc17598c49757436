# Boost's header-only libraries (Asio, Beast) for the Windows cross build. Debian installs them
# under /usr/include for no architecture, a folder that must never reach the mingw compiler
# (glibc's headers there would shadow mingw's), so the target sees a folder holding nothing but
# a link to Boost's headers. Only Boost::headers is offered: nothing compiled of Boost is used.
set(_zorlat_boost_headers /usr/include/boost)
if(NOT EXISTS ${_zorlat_boost_headers}/version.hpp)
    set(Boost_FOUND FALSE)
    set(Boost_NOT_FOUND_MESSAGE "${_zorlat_boost_headers}/version.hpp is missing: install libboost-dev")
    return()
endif()
set(_zorlat_boost_include ${CMAKE_BINARY_DIR}/cross-include-boost)
if(NOT EXISTS ${_zorlat_boost_include}/boost/version.hpp)
    file(MAKE_DIRECTORY ${_zorlat_boost_include})
    file(CREATE_LINK ${_zorlat_boost_headers} ${_zorlat_boost_include}/boost SYMBOLIC)
endif()
if(NOT TARGET Boost::headers)
    add_library(Boost::headers INTERFACE IMPORTED)
    set_target_properties(Boost::headers PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${_zorlat_boost_include}
        # Asio on Windows: Winsock 2 and its extensions, Windows 10's interface, and no
        # automatic linking (a GCC build names its libraries itself).
        INTERFACE_COMPILE_DEFINITIONS "_WIN32_WINNT=0x0A00;BOOST_ALL_NO_LIB"
        INTERFACE_LINK_LIBRARIES "ws2_32;mswsock")
endif()
set(Boost_INCLUDE_DIRS ${_zorlat_boost_include})
