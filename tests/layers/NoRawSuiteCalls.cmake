# Fails when a folder above hostcall/ calls a suite through its process-wide pointer instead of
# the typed doors of hostcall/: every call there must answer a result its caller has to use.
#   cmake -DSOURCE_DIR=... -P NoRawSuiteCalls.cmake
set(found "")
foreach(folder model prefs ui tool events plugin)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "s(AI|SP|ATE)[A-Za-z]+\\(\\)|sSPBasic|HeldSuite<")
        foreach(line IN LISTS lines)
            string(APPEND found "${source}: ${line}\n")
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "raw suite calls above hostcall/:\n${found}")
endif()
message(STATUS "no raw suite call above hostcall/")
