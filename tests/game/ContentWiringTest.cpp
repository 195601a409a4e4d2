// What the shipped content wires: every template and scene in content/templates is built (its
// hooks held back under an inactive holder) and read as a player would meet it. Buttons click,
// effects sound, scenes carry their colour scheme, and every pool tag the code asks for has a
// pool whose template exists. Each failure names the template and the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "fx/EffectMaterials.h"
#include "game/fx/FxTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/template/RequiredReferences.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "fx/CameraGradientBGAnim.h"
#include "fx/CameraGradientBackground.h"
#include "fx/ColorFromSettings.h"
#include "fx/UIBackgroundImage.h"
#include "game/flow/LevelCTR.h"
#include "level/catapult/Catapult.h"
#include "common/Constants.h"
#include "services/ButtonClickSound.h"
#include "services/PlayOnEnable.h"
#include "services/PlayOnEnableLoopOne.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "ui/LoaderBetween.h"
#include "ui/Panel.h"
#include "ui/ScreenShootMaker.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

const fs::path kTemplates = fs::path(PIGMENTA_SOURCE_DIR) / "content" / "templates";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every shipped template, parsed once for the whole suite, built in a render world so the
// materials they name resolve.
class ContentWiringTest : public testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    world->AddSystem(std::make_unique<UISystem>());
    const fs::path data = fs::path(PIGMENTA_BINARY_DIR) / "data";
    world->Services().Add(std::make_unique<ContentBundles>(ContentBundlesOptions{data, {}}));
    ASSERT_GT(RegisterEffectMaterials(*world), 0) << "build the pigmenta_bundles target first";
  }

  static void SetUpTestSuite() {
    library_ = new TemplateLibrary();
    for (const auto& entry : fs::directory_iterator(kTemplates)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      names_.push_back(name);
      if (!library_->AddJsonText(name, ReadText(entry.path()))) unreadable_.push_back(name);
    }
    std::sort(names_.begin(), names_.end());
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
    names_.clear();
    unreadable_.clear();
  }

  /// The template built under an inactive holder: no hook runs, every object and field is set.
  GameObject* Build(const std::string& name) {
    GameObject* holder = world->CreateObject("Holder", nullptr, /*active=*/false);
    return library_->Instantiate(name, *world, &holder->GetTransform());
  }

  /// Every object of the built template, itself first.
  static std::vector<GameObject*> Objects(GameObject* root) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> open = {root};
    while (!open.empty()) {
      GameObject* object = open.back();
      open.pop_back();
      out.push_back(object);
      const auto& children = object->GetTransform().Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(&(*it)->GetGameObject());
    }
    return out;
  }

  template <typename T>
  static std::vector<T*> All(GameObject* root) {
    std::vector<T*> out;
    root->GetComponentsInChildren(out, /*includeInactive=*/true);
    return out;
  }

  /// The scene's object pool.
  const TheObjectPool* Pool() {
    GameObject* scene = Build(std::string(Constants::Scenes::GameScene));
    const auto pools = scene ? All<TheObjectPool>(scene) : std::vector<TheObjectPool*>{};
    return pools.empty() ? nullptr : pools.front();
  }

  /// The object at `path` below `root`, or nullptr.
  static GameObject* At(GameObject* root, const char* path) {
    Transform* found = root ? root->GetTransform().Find(path) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
  }

  static TemplateLibrary* library_;
  static std::vector<std::string> names_;
  static std::vector<std::string> unreadable_;

  LogCapture quiet;
};

TemplateLibrary* ContentWiringTest::library_ = nullptr;
std::vector<std::string> ContentWiringTest::names_;
std::vector<std::string> ContentWiringTest::unreadable_;

TEST_F(ContentWiringTest, EveryShippedTemplateReadsAndBuildsWithEveryNameResolved) {
  ASSERT_GE(names_.size(), 30u) << "the shipped templates were not found in " << kTemplates;
  EXPECT_TRUE(unreadable_.empty()) << "unreadable: " << ::testing::PrintToString(unreadable_);
  for (const std::string& name : names_) {
    LogCapture capture;
    EXPECT_NE(Build(name), nullptr) << name;
    // An unknown material, sprite or nested template is only a warning when built; shipped, it
    // is an effect drawn white or a hole in a panel.
    for (const std::string& line : capture.Lines()) ADD_FAILURE() << name << ": " << line;
  }
}

TEST_F(ContentWiringTest, EveryButtonClicks) {
  for (const std::string& name : names_) {
    GameObject* root = Build(name);
    if (!root) continue;
    for (const Button* button : All<Button>(root)) {
      EXPECT_NE(button->GetGameObject().GetComponent<ButtonClickSound>(), nullptr)
          << name << ": the button " << button->GetGameObject().Path() << " has no ButtonClickSound";
    }
  }
}

// How an effect or an object of play is heard: a sound played when an object of the template
// is shown (PlayOnEnable), a loop held while one is shown (PlayOnEnableLoopOne), or nothing,
// on purpose. Every pooled effect must be listed, so a new one cannot ship silent by mistake.
struct Heard {
  const char* Template;
  SoundType Sound;  // NONE: silent on purpose
  bool Loop;
};

const Heard kHeard[] = {
    {"VFX_HotExplosion", SoundType::VFX_HOT_EPLOSION, false},
    {"VFX_ColdExplosion", SoundType::VFX_COLD_EXPLOSION, false},
    {"VFX_Contact", SoundType::VFX_BOUNCE, false},
    {"VFX_PB_C4", SoundType::VFX_SPAWN_C4, false},
    {"VFXDebrisExplosion", SoundType::VFX_DEBRIS_WHOOSH, false},
    {"VFXDebrisCannon", SoundType::VFX_DEBRIS_WHOOSH, false},
    {"VFX_LightRaysGlow", SoundType::VFX_RAYS, false},
    {"VFX_UI_Exclamation", SoundType::UI_EXCL_VOICE, false},
    {"Shell_Bomb", SoundType::BOMB_LOOP, true},
    {"Shell_Shuriken", SoundType::SHURIKEN_LAUNCH, false},
    {"ShellView", SoundType::BUY, false},
    // A hint is a quiet nudge; splats land with the debris, whose whoosh covers them.
    {"VFXHintBlink", SoundType::NONE, false},
    {"VFXSplatSprite", SoundType::NONE, false},
    {"VFXSplatSpriteCannon", SoundType::NONE, false},
};

TEST_F(ContentWiringTest, EveryEffectMakesItsSound) {
  std::set<std::string> listed;
  for (const Heard& row : kHeard) {
    SCOPED_TRACE(row.Template);
    listed.insert(row.Template);
    GameObject* root = Build(row.Template);
    if (row.Sound == SoundType::NONE && !root) continue;  // a silent effect not shipped yet
    ASSERT_NE(root, nullptr) << row.Template << " is not shipped";
    std::vector<SoundType> sounds;
    for (const PlayOnEnable* play : All<PlayOnEnable>(root)) {
      if (!play->bOnDisable) sounds.push_back(play->PlayIt);
    }
    std::vector<SoundType> loops;
    for (const PlayOnEnableLoopOne* loop : All<PlayOnEnableLoopOne>(root)) loops.push_back(loop->PlayIt);
    const std::vector<SoundType> expected =
        row.Sound == SoundType::NONE ? std::vector<SoundType>{} : std::vector<SoundType>{row.Sound};
    EXPECT_EQ(row.Loop ? loops : sounds, expected) << row.Template << " does not make its sound";
  }
  // Every pooled effect is in the table above.
  for (const std::string& name : names_) {
    GameObject* root = Build(name);
    if (!root || !root->GetComponent<PoolObject>()) continue;
    const bool effect = name.starts_with("VFX");
    if (effect) {
      EXPECT_TRUE(listed.contains(name)) << name << " is an effect nobody decided how it sounds";
    }
  }
}

TEST_F(ContentWiringTest, EverySoundOnlyTemplatesMakeIsOnOne) {
  // The code plays the other types itself; these are heard only when a template carries them.
  const SoundType templateOnly[] = {SoundType::SHURIKEN_LAUNCH, SoundType::VFX_BOUNCE, SoundType::VFX_COLD_EXPLOSION,
                                    SoundType::VFX_HOT_EPLOSION, SoundType::VFX_RAYS, SoundType::BUY,
                                    SoundType::VFX_SPAWN_C4, SoundType::VFX_DEBRIS_WHOOSH, SoundType::BOMB_LOOP,
                                    SoundType::UI_EXCL_VOICE};
  std::set<SoundType> carried;
  for (const std::string& name : names_) {
    GameObject* root = Build(name);
    if (!root) continue;
    for (const PlayOnEnable* play : All<PlayOnEnable>(root)) carried.insert(play->PlayIt);
    for (const PlayOnEnableLoopOne* loop : All<PlayOnEnableLoopOne>(root)) carried.insert(loop->PlayIt);
  }
  for (const SoundType type : templateOnly) {
    EXPECT_TRUE(carried.contains(type)) << "no shipped template makes the sound " << EnumName(type);
  }
}

TEST_F(ContentWiringTest, EveryPanelMakesItsAppearSoundOnce) {
  for (const std::string& name : names_) {
    GameObject* root = Build(name);
    const Panel* panel = root ? root->GetComponent<Panel>() : nullptr;
    if (!panel) continue;
    EXPECT_NE(panel->GetAppearSound(), SoundType::NONE) << "the panel " << name << " appears silently";
    // The panel plays it as it shows; a template sound on top would only be refused as a repeat.
    for (const PlayOnEnable* play : All<PlayOnEnable>(root)) {
      EXPECT_NE(play->PlayIt, panel->GetAppearSound())
          << name << ": " << play->GetGameObject().Path() << " plays the appear sound a second time";
    }
  }
}

TEST_F(ContentWiringTest, EveryPanelWindowAndSceneCarriesTheColourScheme) {
  for (const std::string& name : names_) {
    GameObject* root = Build(name);
    if (!root || !root->GetComponent<Panel>()) continue;
    const auto backs = All<UIBackgroundImage>(root);
    EXPECT_FALSE(backs.empty()) << "the panel " << name << " has no UIBackgroundImage";
    for (const UIBackgroundImage* back : backs) {
      EXPECT_NE(back->MaterialToSetup, nullptr) << name << ": " << back->GetGameObject().Path() << " has no material";
    }
  }
  struct SceneRow {
    const char* Template;
    bool Animated;  // a menu whose background cycles through colours
  };
  for (const SceneRow row : {SceneRow{"Loading", true}, SceneRow{"InGame", false}}) {
    SCOPED_TRACE(row.Template);
    GameObject* scene = Build(row.Template);
    ASSERT_NE(scene, nullptr);
    const auto backgrounds = All<CameraGradientBackground>(scene);
    ASSERT_EQ(backgrounds.size(), 1u) << row.Template << " needs one camera gradient";
    EXPECT_NE(backgrounds[0]->GetGameObject().GetComponent<Camera>(), nullptr);
    EXPECT_NE(backgrounds[0]->Mat, nullptr);
    const auto animations = All<CameraGradientBGAnim>(scene);
    EXPECT_EQ(animations.size(), row.Animated ? 1u : 0u) << row.Template;
    for (const CameraGradientBGAnim* animation : animations) EXPECT_GE(animation->AnimColors.size(), 2u);
  }
  GameObject* display = Build("LevelUI");
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(All<ColorFromSettings>(display).empty()) << "nothing in LevelUI takes the interface colour";
}

TEST_F(ContentWiringTest, EveryPoolTagTheCodeAsksForHasAPooledTemplate) {
  const TheObjectPool* pool = Pool();
  ASSERT_NE(pool, nullptr) << "the game scene has no object pool";
  std::map<std::string, std::string> templateOf;
  for (const auto& description : pool->Pools) {
    EXPECT_TRUE(templateOf.emplace(description.Tag, description.Template).second) << "pool listed twice: "
                                                                                  << description.Tag;
  }
  std::vector<std::string> tags = {std::string(Constants::LevelEntryUIDs::C4),
                                   std::string(Constants::OtherObjects::Connection),
                                   std::string(Constants::OtherObjects::Damage)};
  for (std::string_view tag : Constants::ShellUIDs::All) tags.emplace_back(tag);
  namespace V = Constants::VFXUIDs;
  for (std::string_view tag : {V::LightRaysGlow, V::ColdExplosion, V::HotExplosion, V::Contact, V::SpawnC4,
                               V::DebrisCannon, V::DebrisExplosion, V::UI_Exclamation, V::VFXSplatSprite,
                               V::VFXSPlatSpriteCannon, V::HintVFX}) {
    tags.emplace_back(tag);
  }
  // The shells the settings hand out are asked for by their identifiers too.
  const auto shells = nlohmann::json::parse(ReadText(fs::path(PIGMENTA_SOURCE_DIR) / "content" / "settings" /
                                                     "ShellSettingsJSON.json"),
                                            nullptr, false);
  ASSERT_TRUE(shells.is_object());
  for (const auto& entry : shells["Entries"]) tags.push_back(entry["UID"].get<std::string>());

  for (const std::string& tag : tags) {
    const auto it = templateOf.find(tag);
    if (it == templateOf.end()) {
      ADD_FAILURE() << "no pool for the tag " << tag;
      continue;
    }
    GameObject* pooled = Build(it->second);
    EXPECT_NE(pooled, nullptr) << "the pool " << tag << " names the missing template " << it->second;
    if (pooled) {
      EXPECT_NE(pooled->GetComponent<PoolObject>(), nullptr) << it->second << " has no PoolObject";
    }
  }
  std::set<std::string> sceneObjects;
  for (const Ref<GameObject>& object : pool->SceneObjects) {
    if (const GameObject* live = object.Get()) sceneObjects.insert(live->Name());
  }
  for (std::string_view name : {V::Splat3DPlaneCannon, V::Splat3DPlaneExplosion}) {
    EXPECT_TRUE(sceneObjects.contains(std::string(name))) << "the pool lists no scene object " << name;
  }
}

// The two scenes wire every part their components need in the template; none is found by
// name or type at run time, so a renamed or moved part shows here, not as a dead button.
TEST_F(ContentWiringTest, TheScenesWireEveryRequiredPartToTheRightObject) {
  for (const char* name : {"Loading", "InGame"}) {
    LogCapture capture;
    GameObject* scene = Build(name);
    ASSERT_NE(scene, nullptr) << name;
    EXPECT_EQ(CheckRequiredReferences(name, std::span<GameObject* const>(&scene, 1)), 0) << name;
    for (const std::string& line : capture.Lines()) ADD_FAILURE() << name << ": " << line;
  }

  GameObject* game = Build("InGame");
  const auto controllers = All<LevelCTR>(game);
  ASSERT_EQ(controllers.size(), 1u);
  const LevelCTR& controller = *controllers.front();
  GameObject* levelUI = At(game, "UIRoot/SafeArea/LevelUI");
  ASSERT_NE(levelUI, nullptr) << "the display sits in the safe area of the scene's canvas";
  EXPECT_EQ(controller.LevelUI.Get(), levelUI->GetComponent<UILevelCTR>());
  EXPECT_EQ(controller.LevelCatapult.Get(), At(game, "Catapult")->GetComponent<Catapult>());
  EXPECT_EQ(controller.LevelPosition.Get(), At(game, "LevelPosition"));
  EXPECT_EQ(controller.CGBackground(), At(game, "Main Camera")->GetComponent<CameraGradientBackground>());
  EXPECT_EQ(controller.LevelUI->SceneLoader.Get(), At(game, "LoaderBetween")->GetComponent<LoaderBetween>());
  const ScreenShootMaker* share = levelUI->GetComponent<ScreenShootMaker>();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->Cam.Get(), At(game, "ShareCamera")->GetComponent<Camera>());
  EXPECT_EQ(share->LevelBounds.Get(), At(game, "LevelBounds"));

  GameObject* boot = Build("Loading");
  const auto managers = All<UIManager>(boot);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(managers.front()->LoaderBetween.Get(), At(boot, "LoaderBetween")->GetComponent<LoaderBetween>());
}

// A wire taken out of the game scene is one error line naming the scene, the object and the field.
TEST_F(ContentWiringTest, AGameSceneMissingAWireSaysWhichOne) {
  struct Cut {
    std::vector<const char*> node;  // the node's path of names in the document
    const char* component;          // the component on it (or the override of its nested root)
    const char* field;
    const char* line;               // what the line says after the template's name
  };
  const Cut cuts[] = {
      {{"LevelController"}, "LevelCTR", "LevelCatapult", "InGame/LevelController: LevelCTR.LevelCatapult"},
      {{"LevelController"}, "LevelCTR", "LevelUI", "InGame/LevelController: LevelCTR.LevelUI"},
      {{"LevelController"}, "LevelCTR", "LevelPosition", "InGame/LevelController: LevelCTR.LevelPosition"},
      {{"LevelController"}, "LevelCTR", "CameraGradientBackground",
       "InGame/LevelController: LevelCTR.CameraGradientBackground"},
      {{"UIRoot", "SafeArea", "LevelUI"}, "UILevelCTR", "SceneLoader",
       "InGame/UIRoot/SafeArea/LevelUI: UILevelCTR.SceneLoader"},
      {{"UIRoot", "SafeArea", "LevelUI"}, "ScreenShootMaker", "Cam",
       "InGame/UIRoot/SafeArea/LevelUI: ScreenShootMaker.Cam"},
      {{"UIRoot", "SafeArea", "LevelUI"}, "ScreenShootMaker", "LevelBounds",
       "InGame/UIRoot/SafeArea/LevelUI: ScreenShootMaker.LevelBounds"},
  };
  const auto document =
      nlohmann::json::parse(ReadText(kTemplates / "InGame.json"), nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(document.is_object());
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.line);
    nlohmann::json copy = document;
    nlohmann::json* node = &copy["root"];
    for (const char* name : cut.node) {
      nlohmann::json* next = nullptr;
      for (auto& child : (*node)["children"]) {
        if (child["name"] == name) next = &child;
      }
      ASSERT_NE(next, nullptr) << "the game scene has no node " << name;
      node = next;
    }
    size_t erased = 0;
    for (auto& component : (*node)["components"]) {
      if (component["type"] == cut.component) erased += component["fields"].erase(cut.field);
    }
    ASSERT_EQ(erased, 1u) << "the game scene does not wire " << cut.field;
    const auto scene = Template::FromJson("InGame", std::move(copy));
    ASSERT_TRUE(scene);
    GameObject* root = scene->Instantiate(*world, &world->CreateObject("Holder", nullptr, false)->GetTransform(),
                                          std::nullopt, std::nullopt, library_->Lookup());
    LogCapture capture;
    EXPECT_EQ(CheckRequiredReferences("InGame", std::span<GameObject* const>(&root, 1)), 1);
    ASSERT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Lines()[0].starts_with("[ERROR] Template InGame: ")) << capture.Lines()[0];
    EXPECT_NE(capture.Lines()[0].find(std::string(cut.line) + " is required and not wired"), std::string::npos)
        << capture.Lines()[0];
  }
}

}  // namespace
}  // namespace pigmenta
