# Content bundles. Every level picture is baked by pigmenta-bake into the "poly" staging folder
# (one command per picture: incremental and parallel), hand-written templates are copied into
# the "general" staging folder, and each staging folder is zipped into data/<bundle>.bundle.
# The assets target (sprites, sounds, fonts) stages into bundles/general as well.
#
#   bundles/<bundle>/...        unpacked staging folders (the developer option reads these)
#   data/<bundle>.bundle        the shipped archives
#   bake-reports/<UID>.*        report and preview of each baked picture

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/bake ${CMAKE_BINARY_DIR}/tools/bake)
# Another build's baker may bake the pictures (the sanitizer build reuses the optimised one's: the
# pictures come out the same, and an instrumented baker takes many times longer over a hundred of them).
set(PIGMENTA_BAKE_TOOL "" CACHE FILEPATH "an already built pigmenta-bake to bake the pictures with")
set(_bake pigmenta-bake)
set(_bake_file $<TARGET_FILE:pigmenta-bake>)
if(PIGMENTA_BAKE_TOOL)
  set(_bake ${PIGMENTA_BAKE_TOOL})
  set(_bake_file ${PIGMENTA_BAKE_TOOL})
endif()
# The pictures are baked again when the baker's bytes change, not whenever it is relinked.
set(_bake_stamp ${CMAKE_BINARY_DIR}/bake-tool.sha256)
add_custom_command(OUTPUT ${_bake_stamp}
  COMMAND ${CMAKE_COMMAND} -DTOOL=${_bake_file} -DSTAMP=${_bake_stamp} -P ${PROJECT_SOURCE_DIR}/cmake/ToolStamp.cmake
  DEPENDS ${_bake} ${PROJECT_SOURCE_DIR}/cmake/ToolStamp.cmake
  COMMENT "Hashing the picture baker"
  VERBATIM)
# Or another build's baked pictures are taken as they are: the bake is deterministic, so a
# second build of the same sources would only make the same bytes again, and over a hundred
# pictures that is minutes of a CI run. The folder is that build's tree (it holds bundles/poly
# and bake-reports); it must be built first.
set(PIGMENTA_BAKED_FROM "" CACHE PATH "another build tree whose baked pictures this build copies instead of baking")

set(PIGMENTA_STAGING_DIR ${CMAKE_BINARY_DIR}/bundles)
set(PIGMENTA_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(PIGMENTA_REPORT_DIR ${CMAKE_BINARY_DIR}/bake-reports)
set(PIGMENTA_LEVELS_DIR ${PROJECT_SOURCE_DIR}/content/levels)

# The build tree's data folder is the last place a freshly built binary looks for bundles.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/engine/content/DataFolder.cpp
  DIRECTORY ${PROJECT_SOURCE_DIR}/src/engine
  PROPERTIES COMPILE_DEFINITIONS
  "PIGMENTA_BUILD_DATA_DIR=\"${PIGMENTA_DATA_DIR}\";PIGMENTA_BUILD_STAGING_DIR=\"${PIGMENTA_STAGING_DIR}\"")

# Each bundle carries a small manifest, so neither archive is ever empty.
foreach(bundle general poly)
  file(MAKE_DIRECTORY ${PIGMENTA_STAGING_DIR}/${bundle})
  file(CONFIGURE OUTPUT ${PIGMENTA_STAGING_DIR}/${bundle}/bundle.json
       CONTENT "{\"name\": \"${bundle}\", \"format\": 1}\n")
endforeach()

# Level pictures, in play order.
set(order_file ${PIGMENTA_LEVELS_DIR}/order.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${order_file})
file(READ ${order_file} order_json)
string(JSON level_count LENGTH "${order_json}")
set(baked_outputs "")
if(level_count GREATER 0)
  math(EXPR last_level "${level_count} - 1")
  foreach(i RANGE ${last_level})
    string(JSON uid GET "${order_json}" ${i})
    set(level_file ${PIGMENTA_LEVELS_DIR}/${uid}.json)
    if(NOT EXISTS ${level_file})
      message(FATAL_ERROR "content/levels/order.json names ${uid}, but ${level_file} does not exist")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_file})
    file(READ ${level_file} level_json)
    string(JSON picture GET "${level_json}" Picture)
    cmake_path(ABSOLUTE_PATH picture BASE_DIRECTORY ${PIGMENTA_LEVELS_DIR} NORMALIZE)
    set(outputs
      ${PIGMENTA_STAGING_DIR}/poly/templates/${uid}_level.cbor
      ${PIGMENTA_STAGING_DIR}/poly/meshes/${uid}.mesh.cbor
      ${PIGMENTA_REPORT_DIR}/${uid}.report.json
      ${PIGMENTA_REPORT_DIR}/${uid}.preview.png)
    if(PIGMENTA_BAKED_FROM)
      set(baked
        ${PIGMENTA_BAKED_FROM}/bundles/poly/templates/${uid}_level.cbor
        ${PIGMENTA_BAKED_FROM}/bundles/poly/meshes/${uid}.mesh.cbor
        ${PIGMENTA_BAKED_FROM}/bake-reports/${uid}.report.json
        ${PIGMENTA_BAKED_FROM}/bake-reports/${uid}.preview.png)
      set(copies "")
      foreach(from to IN ZIP_LISTS baked outputs)
        list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to})
      endforeach()
      add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PIGMENTA_STAGING_DIR}/poly/templates ${PIGMENTA_STAGING_DIR}/poly/meshes
                ${PIGMENTA_REPORT_DIR}
        ${copies}
        DEPENDS ${baked} ${level_file} ${picture}
        COMMENT "Copying the baked level picture ${uid}"
        VERBATIM)
    else()
      add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${_bake} ${level_file} --out ${PIGMENTA_STAGING_DIR}/poly --reports ${PIGMENTA_REPORT_DIR} --quiet
        DEPENDS ${_bake_stamp} ${level_file} ${picture}
        COMMENT "Baking level picture ${uid}"
        VERBATIM)
    endif()
    list(APPEND baked_outputs ${outputs})
  endforeach()
endif()

# Hand-written templates go into "general" as they are.
file(GLOB hand_templates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/templates/*.json)
set(copied_templates "")
foreach(source IN LISTS hand_templates)
  get_filename_component(name ${source} NAME)
  set(target_file ${PIGMENTA_STAGING_DIR}/general/templates/${name})
  add_custom_command(
    OUTPUT ${target_file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target_file}
    DEPENDS ${source}
    COMMENT "Staging template ${name}"
    VERBATIM)
  list(APPEND copied_templates ${target_file})
endforeach()

add_custom_target(pigmenta_bake_pictures DEPENDS ${baked_outputs})
add_custom_target(pigmenta_stage_templates DEPENDS ${copied_templates})

# Packing runs on every build but is cheap: the script compares a manifest of the staging
# folder (paths, sizes, times) and only re-zips a bundle whose files changed. That also catches
# files staged by other targets whose outputs this file does not know.
add_custom_target(pigmenta_bundles ALL
  COMMAND ${CMAKE_COMMAND} -DSTAGING=${PIGMENTA_STAGING_DIR}/general -DOUT=${PIGMENTA_DATA_DIR}/general.bundle
          -P ${PROJECT_SOURCE_DIR}/cmake/PackBundle.cmake
  COMMAND ${CMAKE_COMMAND} -DSTAGING=${PIGMENTA_STAGING_DIR}/poly -DOUT=${PIGMENTA_DATA_DIR}/poly.bundle
          -P ${PROJECT_SOURCE_DIR}/cmake/PackBundle.cmake
  COMMENT "Packing content bundles"
  VERBATIM)
add_dependencies(pigmenta_bundles pigmenta_bake_pictures pigmenta_stage_templates)
# The game cannot start without its bundles: building the executable alone (as the play script
# does) must make them too.
add_dependencies(pigmenta pigmenta_bundles)

# The assets target may be defined after this file is read; link it in at the end.
function(pigmenta_bundles_after_assets)
  if(TARGET pigmenta_assets)
    add_dependencies(pigmenta_bundles pigmenta_assets)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pigmenta_bundles_after_assets)
