#pragma once
// A world with the video and analytics fronts as the game root carries them (Ads, and
// Analytics with both adapters), the test doubles behind them, and both fronts registered
// in the world's services, where the panels and the level controller find them.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/VideoTestDoubles.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/AttributionComp.h"
#include "services/MetricsComp.h"

namespace pigmenta {

struct VideoWorld {
  explicit VideoWorld(World& target) : world(target) {
    auto fakeNetwork = std::make_unique<FakeVideoNetwork>();
    network = fakeNetwork.get();
    world.Services().Add<RewardedVideoNetwork>(std::move(fakeNetwork));
    auto fakeConnectivity = std::make_unique<FakeConnectivity>();
    connectivity = fakeConnectivity.get();
    world.Services().Add<Connectivity>(std::move(fakeConnectivity));
    auto sinks = std::make_unique<AnalyticsSinks>();
    auto attributionSink = std::make_unique<RecordingSink>();
    auto metricsSink = std::make_unique<RecordingSink>();
    attribution = attributionSink.get();
    metrics = metricsSink.get();
    sinks->Attribution = std::move(attributionSink);
    sinks->Metrics = std::move(metricsSink);
    world.Services().Add(std::move(sinks));
    GameObject* analyticsObject = world.CreateObject("Analytics");
    analytics = analyticsObject->AddComponent<Analytics>();
    analyticsObject->AddComponent<AttributionComp>();
    analyticsObject->AddComponent<MetricsComp>();
    analytics->InitAttribution();
    analytics->InitMetrics();
    ads = world.CreateObject("Ads")->AddComponent<Ads>();
    ads->Init(analytics);
    world.Services().AddBorrowed(*ads);
    world.Services().AddBorrowed(*analytics);
  }
  /// A video ready to be shown.
  void LoadVideo() { network->FinishLoading(); }
  /// Delivers the pending connectivity answers (the panel's, then Ads' own).
  void Answer(bool reachable) {
    connectivity->reachable = reachable;
    connectivity->Poll();
  }
  /// Both checks answered: the video is on screen.
  void AnswerBothChecks() {
    Answer(true);
    Answer(true);
  }

  World& world;
  FakeVideoNetwork* network = nullptr;
  FakeConnectivity* connectivity = nullptr;
  RecordingSink* attribution = nullptr;
  RecordingSink* metrics = nullptr;
  Analytics* analytics = nullptr;
  Ads* ads = nullptr;
};

}  // namespace pigmenta
