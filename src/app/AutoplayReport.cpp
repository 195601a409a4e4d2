/*
 * Samples the level flow into a PlayObservation and hands it to the play log, which says through
 * Observe when the file is due to be rewritten. Nothing is kept between frames except in the log,
 * so the sampling itself only reads the world. Each write serialises the complete log again and
 * replaces the file as a whole.
 */
#include "app/AutoplayReport.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/AtomicFile.h"
#include "game/flow/LevelCTR.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/PolyMeshBreakable.h"
#include "level/catapult/Catapult.h"
#include "services/AdNetworkComp.h"
#include "services/Ads.h"

namespace pigmenta {

PlayObservation ObservePlay(World& world) {
  PlayObservation seen;
  seen.time = world.Time().gameTime;
  if (const Ads* ads = world.Services().Get<Ads>()) {
    const AdNetworkComp* network = ads->AdNetwork.Get();
    seen.videoShowing = network && network->IsShowing();
  }
  const LevelCTR* controller = world.FindObjectOfType<LevelCTR>();
  const Level* level = controller ? controller->CurrentLevel() : nullptr;
  const FLevelInfo* info = controller ? controller->CurrentLevelInfo() : nullptr;
  const PolyMeshBreakable* picture = level ? level->GetMeshLevel() : nullptr;
  // Between levels the observation still carries the time and the video flag set above; the other
  // fields keep their defaults.
  if (!info || !picture) return seen;
  seen.level = info->Num;
  seen.picture = info->UID;
  // Kept as a number, so the observation holds no pointer to a level that may be destroyed later.
  seen.levelInstance = reinterpret_cast<uintptr_t>(level);
  seen.state = controller->CurrentState();
  for (const ShellInt& shell : info->Shells) seen.shotsGiven += shell.ShellsCount;
  seen.shotsMade = controller->NumShotsMade;
  seen.piecesLeft = picture->PiecesLeft;
  seen.totalPieces = picture->TotalPieces;
  if (const Catapult* catapult = controller->LevelCatapult.Get()) {
    for (const StrInt& waiting : catapult->Shells) seen.shellsHeld += waiting.I;
    // The loaded shell counts on top of the column: entries of 3 and 2 with one loaded make 6.
    if (catapult->GetLoadedShell()) ++seen.shellsHeld;
    seen.shellsInFlight = static_cast<int32_t>(catapult->ActiveShells.size());
  }
  return seen;
}

AutoplayReport::AutoplayReport(std::string path, std::optional<uint64_t> seed) : path_(std::move(path)), seed_(seed) {}

AutoplayReport::~AutoplayReport() {
  // Must come before the write, so that the file gets the log's closing state.
  log_.Finish();
  if (Write()) LogInfo("autoplay: report of {0} levels played written to {1}", log_.Plays().size(), path_);
}

void AutoplayReport::OnAfterRoutines(World& world) {
  if (log_.Observe(ObservePlay(world))) Write();
}

bool AutoplayReport::Write() const {
  nlohmann::json report = log_.ToJson();
  report["Seed"] = seed_ ? nlohmann::json(*seed_) : nlohmann::json(nullptr);
  if (WriteFileAtomically(path_, report.dump(1) + "\n")) return true;
  LogError("autoplay: cannot write the report {0}", path_);
  return false;
}

}  // namespace pigmenta
