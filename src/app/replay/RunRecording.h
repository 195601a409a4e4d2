#pragma once
// RunRecording: everything a run needs to be played again frame for frame, as `--record`
// writes it and `--replay` reads it (one JSON document).
//
// A run is decided by the build, its start (seed, wall clock, time step, language, screen,
// the platform stand-ins, and the player's saved state in the data folder) and what came from
// outside while it ran: the input events, the app leaving and regaining the foreground, the
// wall clock being moved, and the network check's answers. Each of those is kept with the
// world frame it belongs to (the first frame is 1) and whether it arrived before the frame
// began (the window's events) or during its start (scripts, the built-in player).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"
#include "engine/storage/Preferences.h"

namespace pigmenta {

struct RecordedEvent {
  enum class Kind : uint8_t { Input, Pause, Resume, Quit, AdvanceClock, NetworkAnswer };
  enum class Phase : uint8_t { BeforeFrame, InFrame };

  int64_t frame = 0;
  Phase phase = Phase::InFrame;
  Kind kind = Kind::Input;
  InputEvent input;        // Input
  double seconds = 0.0;    // AdvanceClock
  int64_t check = 0;       // NetworkAnswer: the check it answers, counted from 0 as asked
  bool reachable = false;  // NetworkAnswer
};

/// A file of the data folder as the run found it.
struct RecordedFile {
  std::string name;
  std::string bytes;
};

struct RunRecording {
  static constexpr int kFormatVersion = 1;
  /// The data folder's files the game reads at start, besides the preferences store.
  static const std::vector<std::string>& StartFileNames();

  std::string build;
  uint64_t seed = 0;
  std::string clock;  // local time at the first frame, ISO 8601
  double fixedDt = 0.02;
  std::string lang;
  int width = 0;  // the window in points, and the game's screen in pixels
  int height = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string safeArea;
  std::string network;
  std::string videos;
  std::vector<PreferenceEntry> startPreferences;
  std::vector<RecordedFile> startFiles;
  std::vector<RecordedEvent> events;
  /// Frames the run lasted, and its state hash when it ended; empty while it runs.
  int64_t frames = 0;
  std::string endStateHash;
  nlohmann::json endStateParts;  // StateHash::PartsJson

  nlohmann::json ToJson() const;
  /// The recording in `document`; nothing, with the reason in `why`, when it is not one.
  static std::optional<RunRecording> FromJson(const nlohmann::json& document, std::string& why);
  /// Writes the file whole or not at all; false with an error line.
  bool Write(const std::string& path) const;
  /// Reads and checks a recording file; nothing, with the reason in `why`.
  static std::optional<RunRecording> Read(const std::string& path, std::string& why);
};

}  // namespace pigmenta
