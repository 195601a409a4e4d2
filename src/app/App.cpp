/*
 * Chooses what the process does, in order: a status from option parsing ends it at once, then come
 * the sandbox list, the import command and finally the game.
 */
#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include "app/AppHost.h"
#include "app/AppOptions.h"
#include "app/ImportCommand.h"
#include "app/sandbox/SandboxRegistry.h"

namespace pigmenta {

int RunApp(int argc, char** argv) {
  AppOptions options;
  if (auto status = ParseAppOptions(argc, argv, options)) return *status;
  if (options.sandbox == "list") {
    for (const SandboxScene& scene : SandboxScenes()) fmt::print("{}\n", scene.name);
    return 0;
  }
  if (!options.importFile.empty()) return RunImportCommand(options);
  int status = AppHost::kExitStartFailed;
  {
    // The inner block destroys the host before SDL_Quit; a failed Start leaves status at
    // kExitStartFailed.
    AppHost host(options);
    if (host.Start()) status = host.Run();
  }
  SDL_Quit();
  return status;
}

}  // namespace pigmenta
