// The word of praise: read once from the texts, split at commas, and only ever one of the
// first six words; a text the table lacks shows nothing rather than its key.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/LocaleManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "fx/ExclamationVFX.h"
#include "game/PigmentaGame.h"

namespace pigmenta {
namespace {

class ExclamationTest : public ::testing::Test {
 protected:
  ExclamationTest() {
    GameObject* root = world.CreateObject("PigmentaGame");
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up: only the texts are needed
    locale = root->AddComponent<LocaleManager>();
    game->LocaleManager = locale;
  }
  ~ExclamationTest() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  /// The words the effect shows over `showings` showings of the one pooled object.
  std::set<std::string> Shown(int showings) {
    GameObject* object = world.CreateObject("VFX_UI_Exclamation", nullptr, /*active=*/false);
    auto* label = object->AddComponent<Label>();
    object->AddComponent<CanvasGroup>();
    auto* effect = object->AddComponent<ExclamationVFX>();
    effect->Label = label;
    std::set<std::string> words;
    for (int i = 0; i < showings; ++i) {
      object->SetActive(true);
      words.insert(label->Text);
      object->SetActive(false);
    }
    return words;
  }

  World world;
  TweenSystem& tweens = world.AddSystem(std::make_unique<TweenSystem>(world));
  PigmentaGame* game = nullptr;
  LocaleManager* locale = nullptr;
};

TEST_F(ExclamationTest, OnlyTheFirstSixWordsEverShowTrimmed) {
  struct Case {
    const char* Text;
    std::set<std::string> Words;
  };
  const Case cases[] = {
      {"Great!,Wow!,Super!", {"Great!", "Wow!", "Super!"}},
      {"A, B ,C,,D,E,F,G,H", {"A", "B", "C", "D", "E", "F"}},  // G and H never; the empty one is no word
      {"Solo", {"Solo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    locale->CurrentLocaleDictionary = LocaleDictionary{{std::string(ExclamationVFX::kTextKey), c.Text}};
    EXPECT_EQ(Shown(200), c.Words);
  }
}

TEST_F(ExclamationTest, AMissingTextShowsNoWordAndNoKey) {
  locale->CurrentLocaleDictionary = LocaleDictionary{};
  EXPECT_EQ(Shown(5), std::set<std::string>{""});
  EXPECT_TRUE(ExclamationVFX::SplitWords("SID_UI_EXCLAMATION").empty());
  EXPECT_TRUE(ExclamationVFX::SplitWords(" , ,").empty());
}

}  // namespace
}  // namespace pigmenta
