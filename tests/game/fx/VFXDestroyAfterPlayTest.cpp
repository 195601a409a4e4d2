// Effects go back to their pool once their main particle effect has played, whatever the
// effect: the effect templates themselves are read from the shipped "general" bundle
// sources, so a template that forgets its lifetime fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "fx/VFXDestroyAfterPlay.h"
#include "game/services/PoolTestWorld.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

// MainPS refers to the particle system by its id 1. With a delay of 0.1 and a duration of 0.5, the
// effect is due to end 0.6 seconds after it starts.
std::string EffectTemplate(const std::string& name, bool justDisable) {
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + name + R"(", "components": [
      {"type": "PoolObject"},
      {"type": "ParticleSystem", "id": 1, "fields": {"Duration": 0.5, "StartDelay": 0.1, "Looping": false,
        "RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 5}], "StartLifetime": {"Min": 0.3, "Max": 0.4}}},
      {"type": "VFXDestroyAfterPlay", "fields": {"MainPS": {"ref": 1}, "bJustDisable": )" +
         (justDisable ? "true" : "false") + "}}]}}";
}

class VFXDestroyAfterPlayTest : public PoolTestWorld {
 protected:
  // Both templates go into the library before the manager is made, because its pools name them.
  // Boom gets two objects and Glow one, which the AvailableCount checks below rely on.
  VFXDestroyAfterPlayTest() {
    EXPECT_TRUE(library->AddJsonText("Boom", EffectTemplate("Boom", false)));
    EXPECT_TRUE(library->AddJsonText("Glow", EffectTemplate("Glow", true)));
    MakeManager({{"Boom", "Boom", 2, Resize::LIMIT}, {"Glow", "Glow", 1, Resize::LIMIT}});
  }
};

TEST_F(VFXDestroyAfterPlayTest, AnEffectReturnsToItsPoolAfterDelayAndDurationAndCanPlayAgain) {
  // The second round shows that the timer is armed again when a returned effect is reused.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    GameObject* effect = TheObjectPool::Get("Boom", {1, 2, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(PoolOf("Boom")->AvailableCount(), 1u);
    // 0.5 seconds is still short of the 0.6 second end, so the effect must be showing; the further
    // 0.2 brings it to 0.7, past the end.
    Advance(0.5);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_GT(Need<ParticleSystem>(effect).ParticleCount(), 0);
    Advance(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(PoolOf("Boom")->AvailableCount(), 2u);
  }
}

TEST_F(VFXDestroyAfterPlayTest, JustDisableHidesTheEffectButKeepsItHandedOut) {
  GameObject* effect = TheObjectPool::Get("Glow", {0, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(effect, nullptr);
  Advance(0.7);
  EXPECT_FALSE(effect->ActiveSelf());
  // Glow's only object is inactive yet still counts as taken, which tells hiding apart from
  // returning.
  EXPECT_EQ(PoolOf("Glow")->AvailableCount(), 0u);
}

TEST_F(VFXDestroyAfterPlayTest, WithoutAMainEffectNothingIsScheduled) {
  GameObject* effect = TheObjectPool::Get("Boom", {0, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(effect, nullptr);
  Need<VFXDestroyAfterPlay>(effect).MainPS = nullptr;
  // Get has already activated the effect with MainPS set. Switching it off and on drops that
  // pending return and starts again without a main effect, so it is still active after 2 seconds.
  effect->SetActive(false);
  effect->SetActive(true);
  Advance(2.0);
  EXPECT_TRUE(effect->ActiveSelf());
}

class ShippedEffectsTest : public PoolTestWorld {};

TEST_F(ShippedEffectsTest, EveryShippedEffectReadsCleanlyAndComesBackAfterPlaying) {
  const char* names[] = {"VFX_ColdExplosion", "VFX_HotExplosion", "VFX_Contact", "VFXDebrisExplosion",
                         "VFXDebrisCannon", "VFX_LightRaysGlow", "VFXHintBlink"};
  std::vector<Pool> pools;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/templates/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    // This capture covers one template, so a logged line is reported under that template's name;
    // the later one covers building the pools. The streamed front() is evaluated only when the
    // check fails, so it is not called on an empty list.
    LogCapture capture;
    ASSERT_TRUE(library->AddJsonText(name, text.str()));
    pools.push_back({name, name, 1, Resize::LIMIT});
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
  }
  LogCapture capture;
  MakeManager(pools);
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    GameObject* effect = TheObjectPool::Get(name, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(Need<VFXDestroyAfterPlay>(effect).MainPS.Get(), nullptr);
    // Three seconds is an upper limit for every shipped effect, not an exact length. Each pool
    // holds one object, so a count of 1 means it was really handed back.
    Advance(3.0);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(PoolOf(name)->AvailableCount(), 1u);
  }
}

}  // namespace
}  // namespace pigmenta::test
