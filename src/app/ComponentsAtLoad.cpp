// For programs that read content without starting the app (the test and benchmark programs):
// linked as an object, it registers every floor's components while the program loads.
#include "app/AppComponents.h"

namespace {
[[maybe_unused]] const bool componentsRegistered = (pigmenta::RegisterAllComponents(), true);
}  // namespace
