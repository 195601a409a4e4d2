/*
 * Adds the game's own sections to a state dump: the user, the live panels and the sound history.
 * The callbacks capture nothing and look the game up when they run, so they can be registered
 * before it exists.
 */
#include "app/GameDump.h"

#include <cmath>

#include "engine/automation/StateDump.h"
#include "engine/reflect/Reflect.h"
#include "game/PigmentaGame.h"
#include "services/SoundManager.h"
#include "ui/Panel.h"
#include "ui/UIManager.h"

namespace pigmenta {

void AddGameDumpSections(StateDump& dump) {
  dump.SetSection("user", [] {
    // Without a game or a user this section is null, while the other two fall back to empty
    // arrays.
    if (!PigmentaGame::Exist() || !PigmentaGame::I()->User) return Json(nullptr);
    return ToJson(*PigmentaGame::I()->User);
  });
  dump.SetSection("panels", [] {
    Json panels = Json::array();
    if (!PigmentaGame::Exist()) return panels;
    if (UIManager* ui = PigmentaGame::I()->UI.Get()) {
      for (const Ref<Panel>& panel : ui->Panels()) {
        // The list may hold references whose panel is gone; those are skipped.
        if (const Panel* live = panel.Get()) panels.push_back(std::string(live->TypeName()));
      }
    }
    return panels;
  });
  dump.SetSection("sounds", [] {
    Json sounds = Json::array();
    const SoundManager* manager = SoundManager::OfGame();
    if (!manager) return sounds;
    for (const SoundHistory::Entry& entry : manager->History().Entries()) {
      // To the millisecond: what a script compares, without binary fractions in the file.
      const double time = std::round(entry.Time * 1000.0) / 1000.0;
      sounds.push_back({{"type", std::string(EnumName(entry.Type))}, {"time", time}});
    }
    return sounds;
  });
}

}  // namespace pigmenta
