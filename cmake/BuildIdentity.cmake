# Writes the build's identity into a C++ source, run at every build (cmake -P). A recorded run
# names the build that made it, and a replay from any other build is refused: the same inputs
# only give the same game when the code and the content are the same. The identity is the
# commit, plus a digest of the uncommitted changes when there are any, plus what compiled it.
#
# In: SOURCE_DIR, OUTPUT, VERSION, COMPILER, BUILD_TYPE.

set(commit "unversioned")
set(changes "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed)
    set(commit "${head}")
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} diff HEAD --binary
      OUTPUT_VARIABLE diff ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} ls-files --others --exclude-standard
      OUTPUT_VARIABLE untracked OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(digest_input "${diff}")
    if(untracked)
      string(REPLACE "\n" ";" untracked "${untracked}")
      foreach(file IN LISTS untracked)
        if(EXISTS "${SOURCE_DIR}/${file}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${file}")
          file(SHA256 "${SOURCE_DIR}/${file}" file_digest)
          string(APPEND digest_input "\n${file} ${file_digest}")
        endif()
      endforeach()
    endif()
    if(NOT digest_input STREQUAL "")
      string(SHA256 digest "${digest_input}")
      string(SUBSTRING "${digest}" 0 12 digest)
      set(changes "+changes.${digest}")
    endif()
  endif()
endif()

set(PIGMENTA_BUILD_IDENTITY "pigmenta ${VERSION} ${commit}${changes} ${COMPILER} ${BUILD_TYPE}")
file(CONFIGURE OUTPUT ${OUTPUT}.new CONTENT [=[
// Written by cmake/BuildIdentity.cmake at every build; never edit.
#include "app/BuildIdentity.h"

namespace pigmenta {
std::string_view BuildIdentity() { return "@PIGMENTA_BUILD_IDENTITY@"; }
}  // namespace pigmenta
]=] @ONLY)
# Only a changed identity touches the file, so an unchanged tree recompiles nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
