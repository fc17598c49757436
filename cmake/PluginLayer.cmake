# zorlat_plugin_layer(FOLDER SOURCES file... [USES layer...])
# One folder of the plug-in as the static library zorlat_layer_FOLDER. Its include root holds
# only a link named after the folder, so its files are included as "FOLDER/File.h"; a library
# sees the roots of the layers it uses (and theirs) and no other, so an include of a layer above
# does not compile. The host's interface (hostapi/) is seen by every layer.
function(zorlat_plugin_layer folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    set(target zorlat_layer_${folder})
    add_library(${target} STATIC ${ARG_SOURCES})
    set(root ${CMAKE_BINARY_DIR}/layer-include/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    set(uses)
    foreach(layer IN LISTS ARG_USES)
        list(APPEND uses zorlat_layer_${layer})
    endforeach()
    target_link_libraries(${target} PUBLIC zorlat_hostapi ${uses} PRIVATE zorlat_options)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique> -fvisibility=hidden -fvisibility-inlines-hidden)
endfunction()
