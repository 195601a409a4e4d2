# pigmenta_embed_resources(TARGET name FILES a.json b.json ...)
# Compiles each file into the target as a built-in text resource, named after
# the file without its extension ("GeneralSettingsJSON.json" -> "GeneralSettingsJSON").
function(pigmenta_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded_${ARG_TARGET})
  set(gen_source ${out_dir}/EmbeddedResources.cpp)
  add_custom_command(
    OUTPUT ${gen_source}
    COMMAND ${CMAKE_COMMAND} -DOUT=${gen_source} "-DFILES=${ARG_FILES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/GenerateEmbedded.cmake
    DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/GenerateEmbedded.cmake
    COMMENT "Embedding ${ARG_TARGET} resources")
  target_sources(${ARG_TARGET} PRIVATE ${gen_source})
endfunction()
