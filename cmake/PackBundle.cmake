# Zips a bundle staging folder into an archive, byte for byte the same for the same files:
# sorted names, no extra attributes (-X), no folder entries (-D), and every file's time set to
# a fixed date in a copy of the folder. Skips the work when the folder's manifest (paths,
# sizes, modification times) is the one the archive was made from.
#   cmake -DSTAGING=<folder> -DOUT=<archive> -P PackBundle.cmake

if(NOT STAGING OR NOT OUT)
  message(FATAL_ERROR "PackBundle.cmake needs -DSTAGING=<folder> -DOUT=<archive>")
endif()
find_program(ZIP_PROGRAM zip REQUIRED)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGING} ${STAGING}/*)
list(FILTER files EXCLUDE REGEX "(^|/)\\.|\\.tmp$")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "Bundle staging folder ${STAGING} is empty")
endif()

set(manifest "")
foreach(f IN LISTS files)
  file(SIZE ${STAGING}/${f} size)
  file(TIMESTAMP ${STAGING}/${f} stamp "%s" UTC)
  string(APPEND manifest "${f} ${size} ${stamp}\n")
endforeach()
set(manifest_file ${OUT}.manifest)
if(EXISTS ${OUT} AND EXISTS ${manifest_file})
  file(READ ${manifest_file} previous)
  if(previous STREQUAL manifest)
    return()
  endif()
endif()

get_filename_component(bundle_name ${OUT} NAME)
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work})
foreach(f IN LISTS files)
  get_filename_component(dir ${work}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${STAGING}/${f} ${work}/${f})
endforeach()
set(ENV{TZ} UTC)
execute_process(COMMAND touch -d "2024-01-01 00:00:00" ${files} WORKING_DIRECTORY ${work} RESULT_VARIABLE touched)
string(REPLACE ";" "\n" list_text "${files}")
file(WRITE ${work}.list "${list_text}\n")
file(REMOVE ${OUT}.tmp)
# Sounds, the music and PNGs are stored, not deflated: they shrink by a few percent at most, and
# inflating them is most of what loading the sounds at start-up would cost. (zip ignores -n
# together with a compression level such as -9.)
execute_process(COMMAND ${ZIP_PROGRAM} -X -D -q -n .wav:.ogg:.png ${OUT}.tmp -@
                WORKING_DIRECTORY ${work} INPUT_FILE ${work}.list RESULT_VARIABLE zipped)
if(NOT touched EQUAL 0 OR NOT zipped EQUAL 0)
  message(FATAL_ERROR "Packing ${bundle_name} failed")
endif()
file(RENAME ${OUT}.tmp ${OUT})
file(WRITE ${manifest_file} "${manifest}")
file(REMOVE_RECURSE ${work})
file(REMOVE ${work}.list)
list(LENGTH files count)
message(STATUS "Packed ${bundle_name}: ${count} files")
