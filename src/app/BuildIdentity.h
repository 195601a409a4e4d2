#pragma once
// The identity of this build: version, commit (with a digest of uncommitted changes), compiler
// and build type, e.g. "pigmenta 0.1 4f2a9c01be77+changes.9d0e11a2b3c4 GNU-12.2.0 RelWithDebInfo".
// Two executables with the same identity run the same code on the same content, which is what
// a recorded run needs to be replayed. The text is made by the build (cmake/BuildIdentity.cmake).

#include <string_view>

namespace pigmenta {

std::string_view BuildIdentity();

}  // namespace pigmenta
