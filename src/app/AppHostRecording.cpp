// AppHost's part in recording a run and replaying it (see app/replay/).
#include <string>

#include "app/AppHost.h"
#include "app/BuildIdentity.h"
#include "app/replay/RecordedConnectivity.h"
#include "app/replay/StateHash.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "platform/desktop/CurlConnectivity.h"
#include "platform/desktop/DesktopServices.h"

namespace pigmenta {
namespace {
// A windowed run is paced by the display; recorded, it steps as a 60 Hz display would.
constexpr double kWindowedRecordingStep = 1.0 / 60.0;
// What the end's dump (--dump) lists besides its sections: the level on screen.
const std::vector<std::string> kEndDumpComponents = {"LevelCTR", "PolyMeshBreakable", "Catapult"};

/// The parts of two digests that differ, by name ("bodies, pieces"), or "none".
std::string DifferingParts(const nlohmann::json& now, const nlohmann::json& recorded) {
  // Walks the names in the present digest, so for now {a:1, b:2} and recorded {a:1, b:3} the
  // result is "b". When now is not an object nothing is walked and the answer is "none".
  std::string parts;
  if (now.is_object()) {
    for (const auto& [name, value] : now.items()) {
      // The contains test has to come before the lookup: indexing a const json object with a
      // missing key is undefined. A part the recording lacks thus counts as differing.
      if (recorded.is_object() && recorded.contains(name) && recorded[name] == value) continue;
      parts += (parts.empty() ? "" : ", ") + name;
    }
  }
  return parts.empty() ? "none" : parts;
}
}  // namespace

// PrepareReplay gets options_ itself along with replayed_ and replayDataDir_. The summary below
// reads replayed_, so it can only be logged after success.
bool AppHost::PrepareReplayRun() {
  std::string why;
  if (!PrepareReplay(options_, replayed_, replayDataDir_, why)) {
    LogError("{0}", why);
    return false;
  }
  LogInfo("replaying {0}: {1} frames of {2} s from {3}", options_.replay, replayed_.frames, replayed_.fixedDt,
          replayed_.clock);
  return true;
}

// Needs the window open, since it compares the real screen size with the recorded one, not the
// --width and --height asked for. A run that replays nothing passes.
bool AppHost::CheckReplayScreen() const {
  if (options_.replay.empty()) return true;
  if (window_->ScreenWidth() == replayed_.screenWidth && window_->ScreenHeight() == replayed_.screenHeight) return true;
  LogError("the recording {0} played on a {1}x{2} screen; this replay can only open {3}x{4}", options_.replay,
           replayed_.screenWidth, replayed_.screenHeight, window_->ScreenWidth(), window_->ScreenHeight());
  return false;
}

// Settles what the command line left open and writes it back to options_, so that this run plays
// by the same values the recording states. The window, the world and the AppFolders service must
// exist by now, and MakeConnectivity must come later, because it looks at recorder_.
void AppHost::BeginRecording() {
  RunRecording start;
  start.build = std::string(BuildIdentity());
  // NextDeltaTime prefers options_.fixedDt to measured time, so setting it here is what makes the
  // steps even.
  if (!options_.fixedDt) {
    options_.fixedDt = options_.headless ? kHeadlessStep : kWindowedRecordingStep;
    if (!options_.headless) LogInfo("recording: every frame steps a fixed {0} s", *options_.fixedDt);
  }
  start.fixedDt = *options_.fixedDt;
  if (!options_.seed) options_.seed = world_->Rng().Seed();
  start.seed = *options_.seed;
  // The clock then runs with game time, as the replay's will.
  if (options_.clock.empty()) options_.clock = world_->Clock().Now().ToIso();
  start.clock = options_.clock;
  start.width = options_.width;
  start.height = options_.height;
  start.screenWidth = window_->ScreenWidth();
  start.screenHeight = window_->ScreenHeight();
  start.safeArea = options_.safeArea;
  start.network = options_.network;
  start.videos = options_.videos;
  // Preferences and files are copied as they stand at this moment, so this has to happen before
  // play changes them.
  if (const Preferences* preferences = world_->Services().Get<Preferences>()) start.startPreferences = preferences->All();
  AppFolders& folders = *world_->Services().Get<AppFolders>();
  for (const std::string& name : RunRecording::StartFileNames()) {
    // A file that gives no bytes is left out of the list, which keeps it distinct from an empty
    // one.
    if (std::optional<std::string> bytes = ReadFile(folders.DataPath(name))) start.startFiles.push_back({name, std::move(*bytes)});
  }
  recorder_ = std::make_unique<RunRecorder>(options_.record, std::move(start), [this] { return RunPosition(); });
}

// Completes what BeginRecording could not fill in: the language and the input system have to be
// there first. recorder_ must already be set.
void AppHost::AttachRecording() {
  if (const SystemLanguage* language = world_->Services().Get<SystemLanguage>()) {
    recorder_->Recording().lang = language->LanguageCode();
  }
  recorder_->Attach(*input_, world_->Clock());
}

// A replay answers from the recorded events alone and asks no network. Otherwise the real or fixed
// check is chosen, and wrapped when recorder_ is set so that its answers are recorded.
std::unique_ptr<Connectivity> AppHost::MakeConnectivity() {
  if (!options_.replay.empty()) {
    std::vector<RecordedEvent> answers;
    for (const RecordedEvent& event : replayed_.events) {
      if (event.kind == RecordedEvent::Kind::NetworkAnswer) answers.push_back(event);
    }
    // RunOneFrame polls connectivity before the world's frame, so the frame being prepared is
    // frameCount + 1, the same number RunPosition gives there.
    return std::make_unique<ReplayConnectivity>(std::move(answers), [this] { return world_->Time().frameCount + 1; });
  }
  // The real check learns its address from the settings once they are loaded.
  std::unique_ptr<Connectivity> connectivity;
  if (options_.network.empty()) {
    connectivity = std::make_unique<CurlConnectivity>(std::string());
  } else {
    connectivity = std::make_unique<FixedConnectivity>(options_.network == "on");
  }
  if (recorder_) return std::make_unique<RecordingConnectivity>(std::move(connectivity), *recorder_);
  return connectivity;
}

// Between world frames an event belongs to the frame about to run: with frameCount at 41 it is
// {42, BeforeFrame}. Inside a frame the count is used as it stands.
std::pair<int64_t, RecordedEvent::Phase> AppHost::RunPosition() const {
  const int64_t frame = world_->Time().frameCount;
  if (inWorldFrame_) return {frame, RecordedEvent::Phase::InFrame};
  return {frame + 1, RecordedEvent::Phase::BeforeFrame};
}

// The world must still be alive here. The hash is taken before anything is written, and the one
// value serves both the recording and the comparison.
int AppHost::FinishRun(int status) {
  const StateHash hash = StateHash::Of(*world_);
  const int64_t frames = world_->Time().frameCount;
  bool written = true;
  if (!options_.dump.empty()) written = dump_.Write(*world_, kEndDumpComponents, options_.dump) && written;
  // Finish stands left of && so that it runs even when the dump failed; the other way round a
  // failed dump would cost the recording.
  if (recorder_) written = recorder_->Finish(frames, hash.Text(), hash.PartsJson()) && written;
  // An earlier failure keeps its own status; only a run that was fine so far turns into an output
  // failure.
  if (!written && status == 0) status = kExitOutputFailed;
  if (!replayer_) return status;

  const RunRecording& recorded = replayer_->Recording();
  // A state from an earlier frame says nothing about the recorded end, so a replay cut short, for
  // instance by --max-seconds, warns and keeps its status.
  if (frames < recorded.frames) {
    LogWarning("replay: stopped at frame {0} of {1}, so its state is not compared with the recording's", frames,
               recorded.frames);
    return status;
  }
  if (hash.Text() == recorded.endStateHash) {
    LogInfo("replay: {0} frames played; the state hash {1} is the recorded one", frames, recorded.endStateHash);
    return status;
  }
  LogError("replay: after {0} frames the state hash is {1}, but the recorded run ended in {2} (differing: {3})", frames,
           hash.Text(), recorded.endStateHash, DifferingParts(hash.PartsJson(), recorded.endStateParts));
  return status == 0 ? kExitReplayDiverged : status;
}

}  // namespace pigmenta
