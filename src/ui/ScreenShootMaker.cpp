/*
 * Renders the level off screen, writes it as a PNG and shares the file. TakeScreenshootAndShare
 * prepares the scene, waits a frame and calls RenderAndWrite, whose result decides whether
 * anything is shared. LastFile carries the path between the two.
 */
#include "ui/ScreenShootMaker.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

PG_REFLECT(ScreenShootMaker, PG_REQUIRED(Cam), PG_REQUIRED(LevelBounds))
PG_EXPORT_COMPONENT(ScreenShootMaker)

Routine ScreenShootMaker::TakeScreenshootAndShare() {
  Camera* camera = Cam.Get();
  auto* render = GetWorld().GetSystem<RenderSystem>();
  if (!camera || !render) {
    LogError("{0} cannot take the share picture: no camera or renderer", GetGameObject().Name());
    co_return;
  }
  if (GameObject* bounds = LevelBounds.Get()) bounds->SetActive(false);
  camera->GetGameObject().SetActive(true);
  co_await NextFrame();
  const bool written = RenderAndWrite();
  // The camera is fetched again because it may have been destroyed during the wait. The scene is
  // restored before the result is checked, so a failed picture also brings the bounds back.
  if (Camera* still = Cam.Get()) still->GetGameObject().SetActive(false);
  if (GameObject* bounds = LevelBounds.Get()) bounds->SetActive(true);
  if (!written) co_return;
  // The output stream was closed when RenderAndWrite returned, so the file is complete on
  // hand-over.
  if (ShareSheet* share = GetWorld().Services().Get<ShareSheet>()) share->ShareImage(LastFile, {});
}

bool ScreenShootMaker::RenderAndWrite() {
  Camera* camera = Cam.Get();
  auto* render = GetWorld().GetSystem<RenderSystem>();
  auto* folders = GetWorld().Services().Get<AppFolders>();
  if (!camera || !render || !folders) return false;
  std::shared_ptr<RenderTexture> target = RenderTexture::Create(kSize, kSize, 24, kSamples);
  if (!target) return false;
  camera->TargetTexture = target;
  render->RenderCamera(*camera);
  const PixelImage pixels = target->ReadPixels();  // resolved, rows top to bottom as PNG wants
  // Detaching the target leaves the local pointer as its owner here, and the camera no longer
  // draws into it.
  camera->TargetTexture.reset();
  const std::vector<uint8_t> png = EncodePng(pixels, false);
  if (png.empty()) return false;
  const std::string path = folders->CachePath(kFileName);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    LogError("{0} cannot write {1}", GetGameObject().Name(), path);
    return false;
  }
  // Set only after a successful write, so a failure keeps the earlier path.
  LastFile = path;
  return true;
}

}  // namespace pigmenta
