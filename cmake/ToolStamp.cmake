# Writes the SHA-256 of a built tool into a stamp file, touching the stamp only when the hash
# changed. The pictures depend on the stamp instead of the tool: the baker is relinked after any
# change to the libraries it links, but it comes out byte for byte the same unless code it
# actually uses changed, and re-baking a hundred pictures for nothing costs minutes.
#   cmake -DTOOL=<file> -DSTAMP=<file> -P ToolStamp.cmake

if(NOT TOOL OR NOT STAMP)
  message(FATAL_ERROR "ToolStamp.cmake needs -DTOOL=<file> -DSTAMP=<file>")
endif()
file(SHA256 ${TOOL} hash)
if(EXISTS ${STAMP})
  file(READ ${STAMP} previous)
  if(previous STREQUAL hash)
    return()
  endif()
endif()
file(WRITE ${STAMP} "${hash}")
