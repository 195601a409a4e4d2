#pragma once
// Builders of the sandbox scenes, one file each. Each feature's content is built under a
// root transform so that the "render" scene can place them all together.

namespace pigmenta {

class Transform;
class World;

bool BuildMeshScene(World& world);
bool BuildGradientScene(World& world);
bool BuildSpritesScene(World& world);
bool BuildLinesScene(World& world);
bool BuildParticlesScene(World& world);
bool BuildRenderScene(World& world);
bool BuildUiScene(World& world);
bool BuildPanelsScene(World& world);
bool BuildPhysicsScene(World& world);
bool BuildCatapultScene(World& world);
bool BuildPictureScene(World& world);
bool BuildLevelUiScene(World& world);
bool BuildLevelUiPlayScene(World& world);
bool BuildAddShellsScene(World& world);
bool BuildGiftShellsScene(World& world);
bool BuildReplayShellsScene(World& world);
bool BuildNoResScene(World& world);
bool BuildEntriesLemonScene(World& world);
bool BuildEntriesCarrotScene(World& world);
bool BuildEntriesHamburgerScene(World& world);
bool BuildEntriesFrogScene(World& world);
bool BuildEntriesWatermelonScene(World& world);

/// Contents, laid out for a 6.5 x 11.5 unit view centred on `root`.
void AddMeshContent(World& world, Transform& root);
void AddGradientBackground(World& world, Transform& cameraTransform);
void AddGradientPanels(World& world, Transform& root);
void AddSpritesContent(World& world, Transform& root);
void AddLinesContent(World& world, Transform& root);
void AddParticlesContent(World& world, Transform& root);
void AddPhysicsContent(World& world, Transform& root);

}  // namespace pigmenta
