/*
 * Sets up a run from a recording and then feeds the recorded outside events back in at their
 * frames. PrepareReplay has to succeed first: it checks the recording and the data folder, fills
 * the folder and only then changes the options. During the run the host calls BeforeFrame ahead of
 * a frame, and OnFrameBegin follows inside it. Both go through ApplyUntil and share the cursor
 * next_, which only moves forward, so an event is applied once.
 */
#include "app/replay/RunReplayer.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/BuildIdentity.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPreferencesFile = "preferences.sqlite";

// A filesystem error counts as not empty, and so does a path that is not a folder, so in doubt the
// replay is refused and nothing is written there.
bool IsEmptyOrAbsent(const std::string& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) return !error;
  return fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error;
}

// mkdtemp replaces the X's in place, so the same string then names the new folder. An empty result
// means failure.
std::string MakeTemporaryFolder() {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "pigmenta-replay-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Stops at the first failure and leaves what it has already written in the folder.
bool FillDataFolder(const std::string& folder, const RunRecording& recording, std::string& why) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    why = "the data folder \"" + folder + "\" cannot be made: " + error.message();
    return false;
  }
  for (const RecordedFile& file : recording.startFiles) {
    if (!WriteFileAtomically((fs::path(folder) / file.name).string(), file.bytes)) {
      why = "the recorded file " + file.name + " cannot be written";
      return false;
    }
  }
  const std::unique_ptr<Preferences> store = Preferences::Open((fs::path(folder) / kPreferencesFile).string());
  for (const PreferenceEntry& entry : recording.startPreferences) {
    const bool stored = std::holds_alternative<int64_t>(entry.value)
                            ? store->SetInt(entry.key, std::get<int64_t>(entry.value))
                            : store->SetString(entry.key, std::get<std::string>(entry.value));
    if (!stored) {
      why = "the recorded preferences cannot be stored";
      return false;
    }
  }
  return true;
}

}  // namespace

RunReplayer::RunReplayer(RunRecording recording, InputSystem& input, std::function<void()> quit,
                         std::function<void(bool)> paused)
    : recording_(std::move(recording)), input_(input), quit_(std::move(quit)), paused_(std::move(paused)) {}

// The coming frame is not counted yet, hence the + 1: with 41 frames counted, this asks for the
// events of frame 42, and OnFrameBegin later asks for 42 without adding.
void RunReplayer::BeforeFrame(World& world) {
  ApplyUntil(world, world.Time().frameCount + 1, RecordedEvent::Phase::BeforeFrame);
}

void RunReplayer::OnFrameBegin(World& world) {
  ApplyUntil(world, world.Time().frameCount, RecordedEvent::Phase::InFrame);
}

bool RunReplayer::IsFinished(const World& world) const { return world.Time().frameCount >= recording_.frames; }

void RunReplayer::ApplyUntil(World& world, int64_t frame, RecordedEvent::Phase phase) {
  // Anything from an earlier frame is due too, and an in-frame call also takes before-frame events
  // of the same frame that are still waiting. The loop stops at the first event that is not due,
  // so it depends on the order FromJson enforces.
  const auto due = [&](const RecordedEvent& e) { return e.frame < frame || (e.frame == frame && e.phase <= phase); };
  for (; next_ < recording_.events.size() && due(recording_.events[next_]); ++next_) {
    const RecordedEvent& event = recording_.events[next_];
    switch (event.kind) {
      case RecordedEvent::Kind::Input:
        input_.Queue(event.input);
        break;
      case RecordedEvent::Kind::Pause:
      case RecordedEvent::Kind::Resume:
        paused_(event.kind == RecordedEvent::Kind::Pause);
        break;
      case RecordedEvent::Kind::Quit:
        quit_();
        break;
      case RecordedEvent::Kind::AdvanceClock:
        world.Clock().Advance(event.seconds);
        break;
      case RecordedEvent::Kind::NetworkAnswer:
        break;  // the replay's connectivity gives these
    }
  }
}

bool PrepareReplay(AppOptions& options, RunRecording& recording, std::string& temporaryDataDir, std::string& why) {
  std::optional<RunRecording> read = RunRecording::Read(options.replay, why);
  if (!read) {
    why = "the recording " + options.replay + " cannot be replayed: " + why;
    return false;
  }
  if (read->build != BuildIdentity()) {
    why = "the recording " + options.replay + " was made by another build (" + read->build + "; this is " +
          std::string(BuildIdentity()) + "): it would not play the same, so it is not replayed";
    return false;
  }
  if (!options.dataDir.empty() && !IsEmptyOrAbsent(options.dataDir)) {
    why = "a replay starts from the recorded player's state, so its data folder must be empty: \"" + options.dataDir +
          "\" is not";
    return false;
  }
  std::string folder = options.dataDir;
  if (folder.empty()) {
    // The caller's variable is set before the folder is filled, so the caller can remove the
    // folder even when filling fails.
    folder = temporaryDataDir = MakeTemporaryFolder();
    if (folder.empty()) {
      why = "no temporary data folder can be made for the replay";
      return false;
    }
  }
  if (!FillDataFolder(folder, *read, why)) return false;
  // After this move the options must be taken from recording, since read no longer holds the
  // values.
  recording = std::move(*read);
  options.dataDir = folder;
  options.headless = true;
  options.seed = recording.seed;
  options.clock = recording.clock;
  options.fixedDt = recording.fixedDt;
  options.lang = recording.lang;
  // The run takes the recorded screen in pixels; the recorded window size in points is not
  // applied.
  options.width = recording.screenWidth;
  options.height = recording.screenHeight;
  options.safeArea = recording.safeArea;
  options.network = recording.network;
  options.videos = recording.videos;
  return true;
}

}  // namespace pigmenta
