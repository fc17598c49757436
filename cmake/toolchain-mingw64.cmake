# Cross build for 64-bit Windows with Debian's mingw-w64 (the -posix thread model, so that
# std::thread and std::mutex exist), running test programs under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORLAT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORLAT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORLAT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORLAT_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw sysroot only; programs we run at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${ZORLAT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs every Windows program through this wrapper: it picks a private wine prefix inside the
# build folder (so a fresh machine or root in CI needs no ~/.wine), creates it once under a lock,
# and silences wine's own diagnostics.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)

# Header-only Debian packages install for no architecture; each gets a config file here that
# exposes only its own headers to the cross compiler.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-packages/nlohmann_json CACHE PATH
    "nlohmann-json for the Windows cross build")
set(Boost_DIR ${CMAKE_CURRENT_LIST_DIR}/cross-packages/Boost CACHE PATH
    "Boost's headers for the Windows cross build")
