# The "general" bundle's media, made at build time into its staging folder:
#   sounds/   rendered by our own synthesiser (tools/synth) from the recipes named in
#             content/sounds/sounds.json, which is copied beside them
#   sprites/  content/sprites/*.svg rasterised with rsvg-convert at the sizes in
#             content/sprites/sprites.json, which is copied beside them
#   fonts/    the Debian packages' font files and their licences (content/fonts/fonts.json
#             names which font plays which role)
# One custom command per file, so an edit re-renders only what it touches (a change to the
# synthesiser's code re-renders every sound: its recipes are compiled in). Deleting the staging
# folder is safe: the next build makes it again.

set(PIGMENTA_GENERAL_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundles/general)
set(_assets_sounds_dir ${PIGMENTA_GENERAL_BUNDLE_DIR}/sounds)
set(_assets_sprites_dir ${PIGMENTA_GENERAL_BUNDLE_DIR}/sprites)
set(_assets_fonts_dir ${PIGMENTA_GENERAL_BUNDLE_DIR}/fonts)

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/synth ${CMAKE_BINARY_DIR}/tools/synth)
# Another build's synthesiser may make the sounds (the sanitizer build reuses the optimised one's:
# the clips come out the same, and an instrumented synthesiser only makes the build slower).
set(PIGMENTA_SYNTH_TOOL "" CACHE FILEPATH "an already built pigmenta-synth to make the sounds with")
set(_synth pigmenta-synth)
if(PIGMENTA_SYNTH_TOOL)
  set(_synth ${PIGMENTA_SYNTH_TOOL})
endif()

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run scripts/install-deps.sh (package librsvg2-bin)")
endif()

set(_assets_outputs)

# A file copied into the bundle whenever its source changes.
function(_assets_copy source destination)
  get_filename_component(folder ${destination} DIRECTORY)
  add_custom_command(OUTPUT ${destination}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${destination}
    DEPENDS ${source}
    COMMENT "Bundle general: ${destination}" VERBATIM)
  set(_assets_outputs ${_assets_outputs} ${destination} PARENT_SCOPE)
endfunction()

# --- sounds --------------------------------------------------------------------------------
set(_sounds_manifest ${PROJECT_SOURCE_DIR}/content/sounds/sounds.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sounds_manifest})
file(READ ${_sounds_manifest} _sounds_json)
string(JSON _sound_count LENGTH "${_sounds_json}" Sounds)
math(EXPR _sound_last "${_sound_count} - 1")
foreach(_i RANGE ${_sound_last})
  string(JSON _type GET "${_sounds_json}" Sounds ${_i} Type)
  string(JSON _variant_count LENGTH "${_sounds_json}" Sounds ${_i} Variants)
  math(EXPR _variant_last "${_variant_count} - 1")
  foreach(_v RANGE ${_variant_last})
    string(JSON _file GET "${_sounds_json}" Sounds ${_i} Variants ${_v})
    math(EXPR _variant "${_v} + 1")
    set(_out ${_assets_sounds_dir}/${_file})
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_assets_sounds_dir}
      COMMAND ${_synth} sound ${_type} ${_variant} ${_out}
      DEPENDS ${_synth}
      COMMENT "Synthesising ${_file}" VERBATIM)
    list(APPEND _assets_outputs ${_out})
  endforeach()
endforeach()
string(JSON _music_count LENGTH "${_sounds_json}" Music)
math(EXPR _music_last "${_music_count} - 1")
foreach(_i RANGE ${_music_last})
  string(JSON _file GET "${_sounds_json}" Music ${_i} File)
  get_filename_component(_stem ${_file} NAME_WLE)
  set(_out ${_assets_sounds_dir}/${_file})
  # The music's form follows its file name (.ogg streams, .wav is PCM); a file of the other form
  # left by an older build would be found first by the name and packed beside it.
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_assets_sounds_dir}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${_assets_sounds_dir}/${_stem}.wav ${_assets_sounds_dir}/${_stem}.ogg
    COMMAND ${_synth} music ${_out}
    DEPENDS ${_synth}
    COMMENT "Synthesising ${_file}" VERBATIM)
  list(APPEND _assets_outputs ${_out})
endforeach()
_assets_copy(${_sounds_manifest} ${_assets_sounds_dir}/sounds.json)

# --- sprites -------------------------------------------------------------------------------
set(_sprites_manifest ${PROJECT_SOURCE_DIR}/content/sprites/sprites.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sprites_manifest})
file(READ ${_sprites_manifest} _sprites_json)
string(JSON _sprite_count LENGTH "${_sprites_json}" Sprites)
math(EXPR _sprite_last "${_sprite_count} - 1")
foreach(_i RANGE ${_sprite_last})
  string(JSON _name GET "${_sprites_json}" Sprites ${_i} Name)
  string(JSON _width GET "${_sprites_json}" Sprites ${_i} Width)
  string(JSON _height GET "${_sprites_json}" Sprites ${_i} Height)
  set(_svg ${PROJECT_SOURCE_DIR}/content/sprites/${_name}.svg)
  if(NOT EXISTS ${_svg})
    message(FATAL_ERROR "sprites.json names ${_name}, but content/sprites/${_name}.svg does not exist")
  endif()
  set(_out ${_assets_sprites_dir}/${_name}.png)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_assets_sprites_dir}
    COMMAND ${RSVG_CONVERT} --width ${_width} --height ${_height} --output ${_out} ${_svg}
    DEPENDS ${_svg}
    COMMENT "Rasterising ${_name}.png" VERBATIM)
  list(APPEND _assets_outputs ${_out})
endforeach()
_assets_copy(${_sprites_manifest} ${_assets_sprites_dir}/sprites.json)

# --- fonts ---------------------------------------------------------------------------------
# file name in the bundle | Debian package that ships it | where the package puts it
set(_font_files
  "Comfortaa-Bold.ttf|fonts-comfortaa|/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
  "Comfortaa-Regular.ttf|fonts-comfortaa|/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"
  "DejaVuSans.ttf|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "DejaVuSans-Bold.ttf|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "Comfortaa-LICENSE.txt|fonts-comfortaa|/usr/share/doc/fonts-comfortaa/copyright"
  "DejaVu-LICENSE.txt|fonts-dejavu-core|/usr/share/doc/fonts-dejavu-core/copyright")
foreach(_entry IN LISTS _font_files)
  string(REPLACE "|" ";" _parts "${_entry}")
  list(GET _parts 0 _file)
  list(GET _parts 1 _package)
  list(GET _parts 2 _source)
  if(NOT EXISTS ${_source})
    message(FATAL_ERROR "${_source} not found: run scripts/install-deps.sh (package ${_package})")
  endif()
  _assets_copy(${_source} ${_assets_fonts_dir}/${_file})
endforeach()
_assets_copy(${PROJECT_SOURCE_DIR}/content/fonts/fonts.json ${_assets_fonts_dir}/fonts.json)

add_custom_target(pigmenta_assets ALL DEPENDS ${_assets_outputs})

# A contact sheet of every sprite on light and dark tiles, for looking at the art:
#   ninja -C build pigmenta_sprite_sheet   ->   build/sprite-sheet/sprites.png
add_custom_target(pigmenta_sprite_sheet
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${_sprites_manifest} -DSPRITES=${_assets_sprites_dir}
          -DOUT_DIR=${CMAKE_BINARY_DIR}/sprite-sheet -DRSVG_CONVERT=${RSVG_CONVERT}
          -P ${PROJECT_SOURCE_DIR}/cmake/SpriteSheet.cmake
  DEPENDS pigmenta_assets
  COMMENT "Composing the sprite contact sheet" VERBATIM)
