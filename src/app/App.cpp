#include "app/App.h"

#include <SDL.h>

#include "app/AppHost.h"
#include "app/AppOptions.h"

namespace pigmenta {

int RunApp(int argc, char** argv) {
  AppOptions options;
  if (auto status = ParseAppOptions(argc, argv, options)) return *status;
  int status = AppHost::kExitStartFailed;
  {
    AppHost host(options);
    if (host.Start()) status = host.Run();
  }
  SDL_Quit();
  return status;
}

}  // namespace pigmenta
