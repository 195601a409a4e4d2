# pigmenta_embed_resources(TARGET name FILES a.json b.json ...)
# Compiles each file into the target as a built-in resource, named after the file without
# its last extension ("GeneralSettingsJSON.json" -> "GeneralSettingsJSON"); the program
# finds them with pigmenta::BuiltinResources::Find. Relative paths are taken from the
# calling CMakeLists' folder. A target may call this more than once; names must stay unique
# within one program.
#
# The bytes are turned into C++ by pigmenta-embed (tools/embed), built first. A cross build
# cannot run its own build of it: point PIGMENTA_EMBED_TOOL at one built for the host.
set(PIGMENTA_EMBED_TOOL "" CACHE FILEPATH "pigmenta-embed built for the host (cross builds only)")

function(pigmenta_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET" "FILES" ${ARGN})
  if(NOT TARGET "${ARG_TARGET}" OR NOT ARG_FILES)
    message(FATAL_ERROR "pigmenta_embed_resources: needs an existing TARGET and some FILES")
  endif()

  set(files "")
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(absolute "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${absolute}")
  endforeach()

  if(PIGMENTA_EMBED_TOOL)
    set(tool "${PIGMENTA_EMBED_TOOL}")
    set(tool_target "")
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "pigmenta_embed_resources: set PIGMENTA_EMBED_TOOL to a host build of pigmenta-embed")
  else()
    set(tool "$<TARGET_FILE:pigmenta-embed>")
    set(tool_target pigmenta-embed)
  endif()

  # One generated source per call, so several calls on one target do not collide.
  get_property(count TARGET ${ARG_TARGET} PROPERTY PIGMENTA_EMBED_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR next "${count} + 1")
  set_property(TARGET ${ARG_TARGET} PROPERTY PIGMENTA_EMBED_COUNT ${next})
  set(gen_source "${CMAKE_CURRENT_BINARY_DIR}/embedded_${ARG_TARGET}/EmbeddedResources${count}.cpp")

  add_custom_command(
    OUTPUT "${gen_source}"
    COMMAND "${tool}" "${gen_source}" ${files}
    DEPENDS ${files} ${tool_target}
    COMMENT "Embedding ${ARG_TARGET} resources"
    VERBATIM)

  get_target_property(type ${ARG_TARGET} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # Nothing refers to the registration object, so an archive member would be dropped by
    # the linker; linking the object itself into every program that uses the library keeps it.
    set(objects ${ARG_TARGET}_resources${count})
    add_library(${objects} OBJECT "${gen_source}")
    target_link_libraries(${objects} PRIVATE engine)
    target_link_libraries(${ARG_TARGET} INTERFACE $<TARGET_OBJECTS:${objects}>)
  else()
    target_sources(${ARG_TARGET} PRIVATE "${gen_source}")
  endif()
endfunction()
