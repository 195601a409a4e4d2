#include "app/AutoplayShotModel.h"

#include "common/Constants.h"
#include "config/ConfigManager.h"

namespace pigmenta {
namespace {

// The shipped templates: a shell's collider radius 0.5 at its scale (0.45, the fan's balls
// 0.3), the ball's damage collider 0.9 at the same scale, seven balls to a fan, at most ten
// rockets to a carrier.
constexpr float kBodyRadius = 0.5f * 0.45f;
constexpr float kFanBallRadius = 0.5f * 0.3f;
constexpr float kBallTunnelRadius = 0.9f * 0.45f;
constexpr int kFanBalls = 7;
constexpr int kRocketsPerCarrier = 10;
constexpr int kBallCharges = 3;

// Settings value `index` of `uid`, or `fallback`.
float ValueOf(const ConfigManager* config, std::string_view uid, size_t index, float fallback) {
  const ShellInfo* info = config ? config->GetShellInfo(uid) : nullptr;
  return info && index < info->Vals.size() ? info->Vals[index] : fallback;
}

}  // namespace

AutoplayShotModel AutoplayShotModel::Of(std::string_view uid, const ConfigManager* config) {
  namespace Ids = Constants::ShellUIDs;
  AutoplayShotModel model;
  model.Speed = ValueOf(config, uid, 0, model.Speed);
  model.BlastRadius = ValueOf(config, uid, 2, model.BlastRadius);
  model.BodyRadius = kBodyRadius;
  if (uid == Ids::Bomb || uid == Ids::SteelBall) {
    model.Kind = Style::Impact;
  } else if (uid == Ids::Fan) {
    // The carried balls fly with the fan's own settings.
    model.Kind = Style::Impact;
    model.Count = kFanBalls;
    model.BodyRadius = kFanBallRadius;
  } else if (uid == Ids::PenetrationBall) {
    model.Kind = Style::Ball;
    model.TunnelRadius = kBallTunnelRadius;
    model.Charges = kBallCharges;
    model.ChargeGap = ValueOf(config, uid, 3, model.ChargeGap);
  } else if (uid == Ids::Rockets) {
    model.Kind = Style::Homing;
    model.Count = kRocketsPerCarrier;
  } else if (uid == Ids::Rocket) {
    // Alone, a rocket has no waypoints and takes its curve away over the picture.
    model.Kind = Style::Homing;
  } else {
    model.Kind = Style::Wander;
  }
  return model;
}

}  // namespace pigmenta
