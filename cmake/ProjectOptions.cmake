# Compiler settings shared by every target of the project.
add_library(zorlat_options INTERFACE)
target_compile_options(zorlat_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion)
if(ZORLAT_WARNINGS_AS_ERRORS)
    target_compile_options(zorlat_options INTERFACE -Werror)
endif()
# GCC 12's optimizer reports overlapping copies inside libstdc++'s own string code that cannot
# happen (GCC bug 105651); the warning says nothing about this project's code, and with warnings
# as errors it would fail every optimized build.
target_compile_options(zorlat_options INTERFACE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
if(ZORLAT_SANITIZE)
    target_compile_options(zorlat_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(zorlat_options INTERFACE -fsanitize=address,undefined)
endif()
if(WIN32)
    # The plug-in and every program must run on a bare Windows: no MinGW runtime DLLs.
    target_link_options(zorlat_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()
