#include "app/App.h"

namespace pigmenta {
int RunApp(int, char**) { return 0; }
}  // namespace pigmenta
