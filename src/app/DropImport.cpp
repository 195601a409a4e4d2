/*
 * Passes a dropped file's path to the import panel, for the window and for the script op alike,
 * and reports a refusal as false or as a failed step.
 */
#include "app/DropImport.h"

#include <fmt/format.h>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StepArgs.h"
#include "engine/core/Log.h"
#include "game/PigmentaGame.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

StepResult OpDrop(StepContext& context) {
  StepArgs args(context.step);
  const std::string file = args.String("file");
  if (!args.Ok()) return args.Error();
  if (!ImportDroppedFile(file)) return StepResult::Failed(fmt::format("the drop of {0} was not taken", file));
  return StepResult::Done();
}

}  // namespace

bool ImportDroppedFile(const std::string& path) {
  PigmentaGame* game = PigmentaGame::Exist() ? PigmentaGame::I() : nullptr;
  UIManager* ui = game ? game->UI.Get() : nullptr;
  // Both the UI and the level controller must exist; a drop that comes earlier is not queued, so
  // the player has to repeat it.
  if (!ui || !game->LevelController) {
    LogWarning("{0} was dropped before the game is ready for pictures; drop it again once it is", path);
    return false;
  }
  return ui->ShowImportPanel(path);
}

void RegisterDropOp(ScriptRunner& script) { script.RegisterOp("drop", OpDrop); }

}  // namespace pigmenta
