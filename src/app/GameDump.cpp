#include "app/GameDump.h"

#include "engine/automation/StateDump.h"
#include "engine/reflect/Reflect.h"
#include "game/PigmentaGame.h"
#include "ui/Panel.h"
#include "ui/UIManager.h"

namespace pigmenta {

void AddGameDumpSections(StateDump& dump) {
  dump.SetSection("user", [] {
    if (!PigmentaGame::Exist() || !PigmentaGame::I()->User) return Json(nullptr);
    return ToJson(*PigmentaGame::I()->User);
  });
  dump.SetSection("panels", [] {
    Json panels = Json::array();
    if (!PigmentaGame::Exist()) return panels;
    if (UIManager* ui = PigmentaGame::I()->UI.Get()) {
      for (const Ref<Panel>& panel : ui->Panels()) {
        if (const Panel* live = panel.Get()) panels.push_back(std::string(live->TypeName()));
      }
    }
    return panels;
  });
}

}  // namespace pigmenta
