#pragma once
// Stand-ins for the platform's rewarded-video network, connectivity check and analytics
// services: each does exactly what a test tells it, when it tells it, and records what the
// game asked of it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformServices.h"

namespace pigmenta {

/// A network whose videos load, reward and close on the test's command.
class FakeVideoNetwork final : public RewardedVideoNetwork {
 public:
  void Initialize(const std::string& givenKey, RewardedVideoListener* givenListener) override {
    key = givenKey;
    listener = givenListener;
  }
  void SetListener(RewardedVideoListener* l) override { listener = l; }
  void Load() override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  bool IsShowing() const override { return showing; }
  void Show(const std::string& placement, const RewardPreview& preview) override {
    if (!loaded) return;
    loaded = false;
    showing = true;
    shown.push_back(placement);
    lastPreview = preview;
  }
  void Poll(double /*seconds*/) override {}

  // What the network would report.
  void FinishLoading(const std::string& loadedUnit = "unit-1") {
    unit = loadedUnit;
    loaded = true;
    if (listener) listener->OnRewardedLoaded(unit);
  }
  void FailLoading() {
    if (listener) listener->OnRewardedLoadFailed(unit, 204);
  }
  /// Watched to the end: the reward, then the close.
  void WatchToTheEnd() {
    if (listener) listener->OnRewardedGranted(unit);
    CloseVideo();
  }
  void CloseVideo() {
    showing = false;
    if (listener) listener->OnRewardedClosed(unit);
  }
  void FailToDisplay(int code = 500) {
    showing = false;
    if (listener) listener->OnRewardedDisplayFailed(unit, code);
  }

  RewardedVideoListener* listener = nullptr;
  std::string key;
  std::string unit = "unit-1";
  bool loaded = false;
  bool showing = false;
  int loads = 0;
  std::vector<std::string> shown;
  RewardPreview lastPreview;
};

/// A connectivity check that answers every pending check on Poll with `reachable`.
class FakeConnectivity final : public Connectivity {
 public:
  void Check(std::function<void(bool)> answer) override { pending.push_back(std::move(answer)); }
  void Poll() override {
    auto answers = std::move(pending);
    pending.clear();
    for (auto& answer : answers) answer(reachable);
  }
  bool reachable = true;
  std::vector<std::function<void(bool)>> pending;
};

/// Records every event it is sent.
class RecordingSink final : public AnalyticsSink {
 public:
  struct Sent {
    std::string name;
    AnalyticsParams params;
  };
  void Start(const std::string& key) override { startedWith.push_back(key); }
  void Event(const std::string& name, const AnalyticsParams& parameters) override { sent.push_back({name, parameters}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Sent& s : sent) names.push_back(s.name);
    return names;
  }
  std::vector<std::string> startedWith;
  std::vector<Sent> sent;
};

}  // namespace pigmenta
