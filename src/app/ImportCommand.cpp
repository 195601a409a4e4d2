/*
 * Runs one import from start to end: takes the folder's lock, reads the pictures already there,
 * cuts the new one with a progress bar, then turns the outcome into a message and an exit code.
 * The lock lives until the function returns, so it covers both the scan and the import.
 */
#include "app/ImportCommand.h"

#include <fmt/format.h>

#include <filesystem>

#include "ProgressBar.h"
#include "config/MyPictures.h"
#include "config/PictureImport.h"
#include "engine/core/Log.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/FolderLock.h"

namespace pigmenta {

int RunImportCommand(const AppOptions& options) {
  AppFolders folders(options.dataDir, options.cacheDir);
  std::string why;
  // The running game keeps its list of pictures in memory: it must not change underneath it.
  const std::unique_ptr<FolderLock> lock = FolderLock::TryAcquire(folders.DataFolder(), why);
  if (!lock) {
    LogError("cannot import into the data folder \"{0}\": {1} (drop the picture onto the game's window instead)",
             folders.DataFolder(), why);
    return 1;
  }
  MyPictures store(std::filesystem::path(folders.DataFolder()) / MyPictures::kFolderName);
  store.Scan();
  ImportResult result;
  {
    // The block ends the bar's life before either outcome is printed below.
    bake::ProgressBar bar("Cutting " + std::filesystem::path(options.importFile).filename().string(), true);
    // The fraction is cut down to whole percent: 0.257 shows as 25 of 100.
    result = ImportPicture(store, options.importFile, options.importName,
                           [&bar](float fraction) { bar.Update(static_cast<int>(fraction * 100.0f), 100); });
  }
  if (!result.Ok()) {
    LogError("{0} ({1})", ImportProblemText(result.problem), result.detail);
    return kExitImportRefused;
  }
  fmt::print("Imported \"{0}\": {1} pieces, in the gallery under \"My pictures\"\n", result.picture.Name,
             result.picture.Pieces);
  return 0;
}

}  // namespace pigmenta
