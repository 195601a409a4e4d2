#include "app/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"

namespace pigmenta {
namespace {

// A piece counts as met or reached when the body or the blast comes within this share of its
// reach of its centre: a triangle's corners stick out further than its sides.
constexpr float kReachShare = 0.5f;
// A flight that comes back below the catapult leaves the screen there.
constexpr float kBelowLaunch = 1.0f;
// The rockets' grid column, world units, as the carrier asks for its paths.
constexpr float kRocketColumn = 2.0f;

Vec2 Direction(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

AutoplayAim::AutoplayAim(Vec2 launch, std::vector<Piece> whole, SolidCast solids, float minAngle, float maxAngle)
    : launch_(launch),
      minAngle_(std::min(minAngle, maxAngle) + kConeMargin),
      maxAngle_(std::max(minAngle_, std::max(minAngle, maxAngle) - kConeMargin)),
      whole_(std::move(whole)),
      solids_(std::move(solids)) {}

Vec2 AutoplayAim::Flight::At(float distance) const {
  for (size_t i = 1; i < Points.size(); ++i) {
    if (distance > Flown[i] && i + 1 < Points.size()) continue;
    const float length = Flown[i] - Flown[i - 1];
    const float t = length > 0.0f ? std::clamp((distance - Flown[i - 1]) / length, 0.0f, 1.0f) : 0.0f;
    return Points[i - 1] + t * (Points[i] - Points[i - 1]);
  }
  return Points.empty() ? Vec2(0.0f) : Points.back();
}

const AutoplayAim::Flight& AutoplayAim::Trace(float angle, float radius) const {
  const auto key = std::make_pair(angle, radius);
  if (const auto found = flights_.find(key); found != flights_.end()) return found->second;
  Flight flight;
  Vec2 at = launch_;
  Vec2 heading = Direction(angle);
  float left = kFlightLength;
  flight.Points.push_back(at);
  flight.Flown.push_back(0.0f);
  for (int bounce = 0; bounce <= kBounces && left > 0.0f; ++bounce) {
    // The body's centre and its two edges: the nearest solid any of them meets turns it.
    const Vec2 side(-heading.y * radius, heading.x * radius);
    std::optional<SolidHit> hit;
    float flown = left;
    for (const Vec2 offset : {Vec2(0.0f), side, -side}) {
      const std::optional<SolidHit> edge = solids_ ? solids_(at + offset, at + offset + heading * left) : std::nullopt;
      if (!edge) continue;
      const float distance = glm::dot(edge->Point - (at + offset), heading);
      if (distance < flown) {
        flown = std::max(distance, 0.0f);
        hit = edge;
      }
    }
    const Vec2 to = at + heading * flown;
    left -= flown;
    flight.Points.push_back(to);
    flight.Flown.push_back(flight.Flown.back() + flown);
    if (!hit || to.y < launch_.y - kBelowLaunch || glm::dot(hit->Normal, hit->Normal) < 1e-6f) break;
    heading = heading - 2.0f * glm::dot(heading, hit->Normal) * hit->Normal;
    at = to + hit->Normal * 1e-3f;
  }
  return flights_.emplace(key, std::move(flight)).first->second;
}

std::vector<std::pair<float, int>> AutoplayAim::Met(const Flight& flight, float radius, float upTo) const {
  std::vector<std::pair<float, int>> met;
  std::vector<char> seen(whole_.size(), 0);
  for (size_t s = 1; s < flight.Points.size() && flight.Flown[s - 1] < upTo; ++s) {
    const Vec2 a = flight.Points[s - 1];
    const Vec2 ab = flight.Points[s] - a;
    const float length = flight.Flown[s] - flight.Flown[s - 1];
    if (length <= 0.0f) continue;
    const Vec2 along = ab / length;
    for (size_t i = 0; i < whole_.size(); ++i) {
      if (seen[i]) continue;
      const Vec2 offset = whole_[i].Centre - a;
      const float t = std::clamp(glm::dot(offset, along), 0.0f, length);
      const float within = radius + kReachShare * whole_[i].Reach;
      const Vec2 side = offset - along * t;
      if (glm::dot(side, side) > within * within) continue;
      const float flown = flight.Flown[s - 1] + t;
      if (flown > upTo) continue;
      seen[i] = 1;
      met.emplace_back(flown, static_cast<int>(i));
    }
  }
  std::sort(met.begin(), met.end());
  return met;
}

int AutoplayAim::Blast(Vec2 at, float radius, std::vector<char>& broken) const {
  int count = 0;
  for (size_t i = 0; i < whole_.size(); ++i) {
    if (broken[i]) continue;
    const float within = radius + kReachShare * whole_[i].Reach;
    const Vec2 offset = whole_[i].Centre - at;
    if (glm::dot(offset, offset) > within * within) continue;
    broken[i] = 1;
    ++count;
  }
  return count;
}

int AutoplayAim::BreaksOfBall(const AutoplayShotModel& model, const Flight& flight) const {
  std::vector<char> broken(whole_.size(), 0);
  const float end = flight.Flown.back();
  const std::vector<std::pair<float, int>> touched = Met(flight, model.BodyRadius, end);
  // Without a whole piece in its way the ball flies on and cuts only its tunnel.
  float stopsAt = end;
  std::vector<float> blasts;
  if (!touched.empty()) {
    const float entry = touched.front().first;
    // Its speed falls as e^(-rate t) once inside, so it has flown v/rate (1 - e^(-rate t)).
    const auto flownAfter = [&](float seconds) {
      return model.SlowRate > 0.0f ? model.Speed / model.SlowRate * (1.0f - std::exp(-model.SlowRate * seconds))
                                   : model.Speed * seconds;
    };
    for (int k = 0; k <= model.Charges; ++k) blasts.push_back(entry + flownAfter(model.ChargeGap * k));
    stopsAt = std::min(end, blasts.back());
  }
  int count = 0;
  for (const auto& [flown, index] : Met(flight, model.TunnelRadius, stopsAt)) {
    if (!broken[static_cast<size_t>(index)]) {
      broken[static_cast<size_t>(index)] = 1;
      ++count;
    }
  }
  for (float at : blasts) count += Blast(flight.At(std::min(at, end)), model.BlastRadius, broken);
  return count;
}

int AutoplayAim::TypicalBlast(float radius) const {
  if (whole_.empty()) return 0;
  // A few pieces spread over the list stand for all of them.
  constexpr size_t kSamples = 24;
  const size_t stride = std::max<size_t>(1, whole_.size() / kSamples);
  int total = 0;
  int samples = 0;
  for (size_t i = 0; i < whole_.size(); i += stride, ++samples) {
    std::vector<char> broken(whole_.size(), 0);
    total += Blast(whole_[i].Centre, radius, broken);
  }
  return samples > 0 ? total / samples : 0;
}

int AutoplayAim::RocketColumns(int cap) const {
  std::set<int> columns;
  for (const Piece& piece : whole_) columns.insert(static_cast<int>(std::floor(piece.Centre.x / kRocketColumn)));
  return std::min(cap, static_cast<int>(columns.size()));
}

int AutoplayAim::Breaks(const AutoplayShotModel& model, float angle) const {
  using Style = AutoplayShotModel::Style;
  if (whole_.empty()) return 0;
  switch (model.Kind) {
    case Style::Homing:
      return std::min(RocketColumns(model.Count) * TypicalBlast(model.BlastRadius), static_cast<int>(whole_.size()));
    case Style::Wander:
      return TypicalBlast(model.BlastRadius) / 2;  // as often as not it ends outside the picture
    case Style::Ball:
      return BreaksOfBall(model, Trace(angle, model.BodyRadius));
    case Style::Impact:
      break;
  }
  const Flight& flight = Trace(angle, model.BodyRadius);
  const std::vector<std::pair<float, int>> met = Met(flight, model.BodyRadius, flight.Flown.back());
  std::vector<char> broken(whole_.size(), 0);
  int count = 0;
  size_t next = 0;
  for (int shell = 0; shell < model.Count; ++shell) {
    // Each shell goes off at the first piece the ones before it left whole.
    while (next < met.size() && broken[static_cast<size_t>(met[next].second)]) ++next;
    if (next >= met.size()) break;
    count += Blast(flight.At(met[next].first), model.BlastRadius, broken);
  }
  return count;
}

std::vector<AutoplayAim::Shot> AutoplayAim::Shots(const AutoplayShotModel& model) const {
  using Style = AutoplayShotModel::Style;
  // Straight up for the kinds no aim changes: nothing is in the way of a person's pull there.
  if (model.Kind == Style::Homing || model.Kind == Style::Wander) return {{90.0f, Breaks(model, 90.0f)}};
  std::vector<Shot> raw;
  for (float angle = minAngle_; angle <= maxAngle_; angle += kAngleStep) raw.push_back({angle, Breaks(model, angle)});
  // A person's pull is never exact: an aim counts for what it breaks when it is a step off.
  std::vector<Shot> shots = raw;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (i > 0) shots[i].Breaks = std::min(shots[i].Breaks, raw[i - 1].Breaks);
    if (i + 1 < raw.size()) shots[i].Breaks = std::min(shots[i].Breaks, raw[i + 1].Breaks);
  }
  return shots;
}

int AutoplayAim::Most(const AutoplayShotModel& model) const {
  int most = 0;
  for (const Shot& shot : Shots(model)) most = std::max(most, shot.Breaks);
  return most;
}

AutoplayAim::Shot AutoplayAim::Best(const AutoplayShotModel& model, int attempt, Random& rng) const {
  if (whole_.empty()) return {};
  const std::vector<Shot> shots = Shots(model);
  int most = 0;
  for (const Shot& shot : shots) most = std::max(most, shot.Breaks);
  if (most <= 0) {
    // Nothing reachable in a straight line: a person tries at a whole piece anyway.
    const Piece& piece = whole_[static_cast<size_t>(rng.Range(0, static_cast<int>(whole_.size())))];
    const Vec2 to = piece.Centre - launch_;
    return {std::clamp(glm::degrees(std::atan2(to.y, to.x)), minAngle_, maxAngle_), 0};
  }
  // A first try takes the best; every failed one settles for less and aims less carefully.
  const float settle = std::min(0.12f * static_cast<float>(attempt), 0.5f);
  const float spread = shots.size() > 1 ? std::min(0.75f * static_cast<float>(attempt), 4.0f) : 0.0f;
  std::vector<Shot> good;
  for (const Shot& shot : shots) {
    if (static_cast<float>(shot.Breaks) >= (1.0f - settle) * static_cast<float>(most)) good.push_back(shot);
  }
  Shot best = good[static_cast<size_t>(rng.Range(0, static_cast<int>(good.size())))];
  if (spread > 0.0f) best.Angle = std::clamp(best.Angle + rng.Range(-spread, spread), minAngle_, maxAngle_);
  return best;
}

}  // namespace pigmenta
