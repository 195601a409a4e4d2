// LocaleText: a label's key becomes its translation before its first frame, through the
// game root's LocaleManager; each missing piece logs its own line.

#include <gtest/gtest.h>

#include "config/LocaleManager.h"
#include "config/LocaleText.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "game/PigmentaGame.h"

namespace pigmenta {
namespace {

// Checks LocaleText against a fake label that counts how often its text is set. The fixture builds
// a game root whose LocaleManager holds one entry, SID_PLAY to "Play". Label creates an object
// with a key as its text, and the first world frame lets LocaleText replace that key. The
// remaining tests take away one piece at a time, the label, the manager reference or the whole
// root, and check the log line that results.
class FakeLabel final : public Component, public TextLabel {
  PG_COMPONENT(FakeLabel)
 public:
  const std::string& GetText() const override { return text_; }
  void SetText(std::string_view text) override {
    text_ = std::string(text);
    ++sets;
  }
  int sets = 0;

 private:
  std::string text_;
};

class LocaleTextTest : public ::testing::Test {
 protected:
  // The dictionary is filled directly, so no Init or table file is needed. The last assignment
  // matters: LocaleText reaches the manager through this field of the game root.
  LocaleTextTest() {
    GameObject* root = world_.CreateObject("PigmentaGame");
    game_ = root->AddComponent<PigmentaGame>();
    locale_ = root->AddComponent<LocaleManager>();
    LocaleData table("en");
    table.Data = {{"SID_PLAY", "Play"}};
    locale_->InitLocaleDictionary(&table);
    game_->LocaleManager = locale_;
  }

  // The key is set before LocaleText is added, and this call already counts as one in `sets`.
  FakeLabel* Label(const char* text, bool withLocaleText = true) {
    GameObject* object = world_.CreateObject("Caption");
    FakeLabel* label = object->AddComponent<FakeLabel>();
    label->SetText(text);
    if (withLocaleText) object->AddComponent<LocaleText>();
    return label;
  }

  World world_;
  PigmentaGame* game_ = nullptr;
  LocaleManager* locale_ = nullptr;
};

TEST_F(LocaleTextTest, TranslatesTheKeyOnceBeforeTheFirstFrame) {
  FakeLabel* label = Label(" SID_PLAY ");
  EXPECT_EQ(label->GetText(), " SID_PLAY ");  // nothing at creation
  world_.Frame(0.02);
  EXPECT_EQ(label->GetText(), "Play");
  world_.Frame(0.02);
  // One set from Label, one from the first frame and none from the second give 2, so the lookup is
  // not repeated every frame.
  EXPECT_EQ(label->sets, 2);  // the fixture's own set, then the translation only
}

TEST_F(LocaleTextTest, UnknownKeyBecomesTheTrimmedKey) {
  FakeLabel* label = Label("  SID_NONE");
  world_.Frame(0.02);
  EXPECT_EQ(label->GetText(), "SID_NONE");
}

TEST_F(LocaleTextTest, WithoutALabelItLogsWithTheObject) {
  world_.CreateObject("Bare")->AddComponent<LocaleText>();
  LogCapture capture;
  world_.Frame(0.02);
  EXPECT_TRUE(capture.Contains("[ERROR] Bare Locale Text must be added to a GameObject with the Text component on it."));
}

TEST_F(LocaleTextTest, WithoutTheLocaleManagerTheKeyStays) {
  // Only the reference is cleared; the LocaleManager component is still on the root object.
  // LocaleText therefore does not search the root for it.
  game_->LocaleManager.Reset();
  FakeLabel* label = Label("SID_PLAY");
  LogCapture capture;
  world_.Frame(0.02);
  EXPECT_EQ(label->GetText(), "SID_PLAY");
  EXPECT_TRUE(capture.Contains("[ERROR] Caption Locale Text -> LocaleManager is not initialized!"));
}

// A plain TEST without the fixture, so this world has no game root at all, unlike the previous
// test where only the manager reference was empty.
TEST(LocaleTextWithoutGameRoot, LogsThatTheManagerIsMissing) {
  World world;
  GameObject* object = world.CreateObject("Caption");
  FakeLabel* label = object->AddComponent<FakeLabel>();
  label->SetText("SID_PLAY");
  object->AddComponent<LocaleText>();
  LogCapture capture;
  world.Frame(0.02);
  EXPECT_FALSE(PigmentaGame::Exist());  // asking must not create a bare game root
  EXPECT_EQ(label->GetText(), "SID_PLAY");
  EXPECT_TRUE(capture.Contains("Locale Text -> LocaleManager is not initialized!"));
}

}  // namespace
}  // namespace pigmenta
