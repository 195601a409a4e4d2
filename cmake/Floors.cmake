# The floors of the game: one static library per folder of src/, linked only to the floors
# beneath it (app -> game -> ui -> level -> fx, state -> services, config -> common ->
# platform -> engine; docs/architecture.md has the table and the picture).
#
# A floor's headers are reachable only through its own include root: a folder in the build
# tree holding one link, named after the floor, to src/<floor>. A library sees the roots of
# the floors it links, so a file cannot even name a header of a floor above or beside its
# own; the include-rule test reads every #include of src/ against the same links.

# Gives `target` the include root of src/<folder> (PUBLIC: whoever links it sees it too).
function(pigmenta_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Records that floor `name` links the floors `ARGN` (for the include-rule test).
function(pigmenta_record_floor name)
  string(REPLACE ";" "," below "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY PIGMENTA_FLOOR_LINKS "${name}:${below}")
endfunction()

# A game floor: the library `name` from src/<name>/ (every .cpp below it), linked PUBLIC to
# the floors it stands on. PRIVATE lists third-party libraries only its sources use.
function(pigmenta_floor name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(${name} STATIC ${sources})
  pigmenta_include_root(${name} ${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE pigmenta_warnings ${ARG_PRIVATE})
  pigmenta_record_floor(${name} ${ARG_DEPENDS})
endfunction()
