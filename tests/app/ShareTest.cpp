// Sharing a solved picture: the share camera frames it, the PNG is written to the cache folder
// and handed to the platform's share sheet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/scene/World.h"
#include "game/flow/LevelCTR.h"
#include "level/Level.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "platform/desktop/DesktopServices.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Solves a level without playing it out and shares the result. One host stays alive throughout:
// the test feeds it script steps to reach the level, breaks the pieces directly in the world, then
// feeds more steps to press the share button. It ends by checking both ends of the share, the
// count kept by the desktop share sheet and the PNG in the cache folder.
TEST(ShareTest, TheSolvedPictureIsWrittenAndHandedToTheShareSheet) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-share-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.width = 270;
  options.height = 480;
  options.maxSeconds = 60;
  options.dataDir = (dir / "data").string();
  options.cacheDir = (dir / "cache").string();
  AppHost host(options);
  ASSERT_TRUE(host.Start());
  ScriptRunner& script = host.Script();
  // Queues the steps, then runs frames until the script is idle or the host stops. Feeding in
  // batches lets the test reach into the world between them, which a script file given at the
  // start would not.
  const auto play = [&](std::initializer_list<const char*> steps) {
    for (const char* step : steps) script.Feed(nlohmann::json::parse(step), "share test");
    while (!script.IsIdle() && host.RunOneFrame()) {
    }
    ASSERT_EQ(script.ExitStatus(), 0);
  };
  play({R"({"op":"wait_for","target":"TermsPanel","timeout":5})", R"({"op":"wait","seconds":1})",
        R"({"op":"click","target":"TermsPanel.AcceptButton"})", R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10})",
        R"({"op":"click","target":"SubGiftPanel.OkButton"})", R"({"op":"wait","seconds":1})", R"({"op":"click","target":"UILevelCTR.PlayButton"})", R"({"op":"wait","seconds":1.2})",
        R"({"op":"click","target":"ShellView.MainButton"})", R"({"op":"wait","seconds":1})"});
  LevelCTR* controller = host.GetWorld().FindObjectOfType<LevelCTR>();
  ASSERT_TRUE(controller && controller->CurrentLevel());
  PolyMeshBreakable* picture = controller->CurrentLevel()->GetMeshLevel();
  ASSERT_NE(picture, nullptr);
  // Destroying the pieces solves the picture without depending on aim or on the number of shells.
  for (const Ref<PolyPiece>& piece : picture->Pieces) {
    // A reference can be empty, so each one is resolved before use.
    if (PolyPiece* live = piece.Get()) live->DestroyPolygon();
  }
  // The first wait gives the flow time to notice the solved picture and offer the button; the last
  // lets the share finish before it is checked.
  play({R"({"op":"wait","seconds":1.5})", R"({"op":"click","target":"UILevelCTR.ShareButton"})", R"({"op":"wait","seconds":1})"});
  // The count belongs to the desktop class and not to the service interface, so the cast must
  // succeed for the check to mean anything.
  const auto* share = dynamic_cast<const DesktopShareSheet*>(host.GetWorld().Services().Get<ShareSheet>());
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->ShareCount(), 1);
  bool written = false;
  // The file's name is left open; one .png in the folder is enough.
  for (const auto& entry : fs::directory_iterator(dir / "cache")) written |= entry.path().extension() == ".png";
  EXPECT_TRUE(written);
  // Set PIGMENTA_KEEP_SHARE to keep the folder and look at the picture.
  if (!std::getenv("PIGMENTA_KEEP_SHARE")) fs::remove_all(dir);
}

}  // namespace
}  // namespace pigmenta
