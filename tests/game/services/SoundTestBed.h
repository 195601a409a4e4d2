#pragma once
// A World for sound tests: the headless audio system, a preferences file and a "general"
// bundle (unpacked) holding a sound manifest and a short tone for each file it lists, all in
// a temporary folder; a game object carries the SoundManager. Every sound that starts is
// recorded with its clip's name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavEncoder.h"
#include "engine/content/ContentBundles.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "services/SoundManager.h"
#include "support/TempFolder.h"

namespace pigmenta::testing {

/// Every sound type with `variants` files "<TYPE>_<n>.wav" (BOMB_LOOP one, looped), volume
/// 0.5, and the music "BG_MUSIC.wav".
inline nlohmann::json FullSoundManifest(int variants = 3) {
  nlohmann::json sounds = nlohmann::json::array();
  for (size_t i = 0; i < kSoundTypeCount; ++i) {
    const std::string type(EnumName(static_cast<SoundType>(i)));
    const bool loop = type == "BOMB_LOOP";
    nlohmann::json files = nlohmann::json::array();
    for (int v = 1; v <= (loop ? 1 : variants); ++v) files.push_back(type + "_" + std::to_string(v) + ".wav");
    sounds.push_back({{"Type", type}, {"Volume", 0.5}, {"Loop", loop}, {"Variants", files}});
  }
  nlohmann::json music = nlohmann::json::array({{{"Name", "BG_MUSIC"}, {"File", "BG_MUSIC.wav"}, {"Volume", 0.45}, {"Loop", true}}});
  return {{"Sounds", sounds}, {"Music", music}};
}

/// What the test bundle holds.
struct SoundBundleFiles {
  nlohmann::json manifest = FullSoundManifest();
  std::map<std::string, double> seconds;            // file -> tone length (default 0.05 s; music 2 s)
  std::set<std::string> leftOut;                    // listed, but not written
  std::map<std::string, std::string> replacements;  // file -> these bytes instead of a tone
  bool writeManifest = true;
  std::optional<std::string> rawManifest;           // written instead of `manifest`
};

struct SoundTestOptions {
  bool preferences = true;
  bool bundles = true;
};

class SoundTestBed {
 public:
  explicit SoundTestBed(const SoundBundleFiles& files = {}, SoundTestOptions options = {}) : options_(options) {
    WriteBundle(files);
    Start();
  }
  ~SoundTestBed() { Stop(); }

  /// A fresh World on the same folder: what a restart of the game sees.
  void Restart() {
    Stop();
    Start();
  }

  /// Runs frames of 0.02 s until `seconds` of game time have passed.
  void Advance(double seconds) {
    for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames) world->Frame(0.02);
  }

  /// The manager's sources (Init makes them); a missing one ends the test program at once.
  AudioSource& Music() const { return Source(sound->BGSource); }
  AudioSource& Effects() const { return Source(sound->SFXSource); }
  AudioSource& Loop() const { return Source(sound->SFXLoopSource); }

  std::string PreferencesPath() const { return folder_ / "prefs.sqlite"; }

  std::unique_ptr<World> world;
  AudioSystem* audio = nullptr;
  Preferences* preferences = nullptr;
  SoundManager* sound = nullptr;
  /// Each started sound: its type and clip name, oldest first.
  std::vector<std::pair<SoundType, std::string>> played;

 private:
  static AudioSource& Source(const Ref<AudioSource>& ref) {
    AudioSource* source = ref.Get();
    if (!source) {
      ADD_FAILURE() << "the sound manager has no such source";
      std::abort();
    }
    return *source;
  }

  void WriteBundle(const SoundBundleFiles& files) {
    const std::filesystem::path sounds = std::filesystem::path(folder_.Path()) / "bundles" / "general" / "sounds";
    std::filesystem::create_directories(sounds);
    std::filesystem::create_directories(std::filesystem::path(folder_.Path()) / "data");
    if (files.writeManifest) std::ofstream(sounds / "sounds.json") << files.rawManifest.value_or(files.manifest.dump(2));
    std::vector<std::string> listed;
    for (const auto& entry : files.manifest.value("Sounds", nlohmann::json::array()))
      for (const auto& file : entry.value("Variants", nlohmann::json::array())) listed.push_back(file);
    for (const auto& music : files.manifest.value("Music", nlohmann::json::array())) listed.push_back(music.value("File", ""));
    for (const std::string& file : listed) {
      if (files.leftOut.contains(file) || file.empty() || file.find('/') != std::string::npos) continue;
      std::ofstream out(sounds / file, std::ios::binary);
      if (const auto raw = files.replacements.find(file); raw != files.replacements.end()) {
        out << raw->second;
        continue;
      }
      const auto length = files.seconds.find(file);
      const double seconds = length != files.seconds.end() ? length->second : file == "BG_MUSIC.wav" ? 2.0 : 0.05;
      const std::vector<uint8_t> wav = ToneWav(seconds);
      out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
  }

  void Start() {
    world = std::make_unique<World>();
    audio = &world->AddSystem(std::make_unique<AudioSystem>(AudioOptions{.headless = true}));
    if (options_.preferences) preferences = &world->Services().Add(Preferences::Open(PreferencesPath()));
    if (options_.bundles) {
      ContentBundlesOptions bundleOptions;
      bundleOptions.dataDir = folder_ / "data";
      bundleOptions.stagingDir = folder_ / "bundles";
      world->Services().Add(std::make_unique<ContentBundles>(bundleOptions));
    }
    GameObject* root = world->CreateObject("GameRoot");
    root->DontDestroyOnLoad();
    sound = root->AddComponent<SoundManager>();
    played.clear();
    connection_ = sound->OnSoundPlayedEvent.Connect(
        [this](SoundType type, const AudioClip& clip) { played.emplace_back(type, clip.Name()); });
  }

  void Stop() {
    connection_.Disconnect();
    world.reset();
    audio = nullptr;
    preferences = nullptr;
    sound = nullptr;
  }

  TempFolder folder_;
  SoundTestOptions options_;
  Connection connection_;
};

}  // namespace pigmenta::testing
