#pragma once
// Small value types shared by the tween handles, the flat API and the tween system.

#include <cstdint>
#include <string_view>

namespace pigmenta {

/// Names one tween or sequence of a TweenSystem; carries a generation, so a handle to a
/// finished or killed tween is detected instead of reaching whatever reuses its slot.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsEmpty() const { return index == 0; }
  bool operator==(const TweenId&) const = default;
};

/// How a tween with several loops starts each new one.
enum class LoopType : uint8_t {
  Restart,  // jumps back to the start value and plays forward again
  Yoyo,     // plays backward, then forward, alternately
};

/// What a tween writes on its target, so that a new tween on the same target and property
/// replaces the running one. A property is a group (position, rotation, scale, or a named
/// one such as a colour's alpha) and the axes of it that are written: moving x does not
/// replace moving y, moving the whole position replaces both.
struct TweenProperty {
  uint32_t group = 0;  // 0: none, never replaces anything
  uint8_t axes = 0;

  /// A tween that replaces nothing and is never replaced.
  static constexpr TweenProperty None() { return {}; }
  /// A property named by the code that owns it ("Alpha", "FillAmount", "SliderValue"): the
  /// same name always gives the same property, and never one of the transform groups.
  static constexpr TweenProperty Named(std::string_view name, uint8_t axes = kAllAxes) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return {hash | 0x80000000u, axes};
  }

  /// True when both write some of the same thing.
  constexpr bool Overlaps(const TweenProperty& other) const {
    return group != 0 && group == other.group && (axes & other.axes) != 0;
  }
  bool operator==(const TweenProperty&) const = default;

  static constexpr uint8_t kAxisX = 1;
  static constexpr uint8_t kAxisY = 2;
  static constexpr uint8_t kAxisZ = 4;
  static constexpr uint8_t kAllAxes = 7;
};

/// The common properties. World and local position are one property: both move the same
/// object. A colour's channels are its axes (r, g, b, a): a colour tween and a fade on the
/// same target replace each other. Code that tweens a new kind of target uses these where
/// they fit, or a Named property.
namespace TweenProperties {
inline constexpr TweenProperty Position{1, TweenProperty::kAllAxes};
inline constexpr TweenProperty PositionX{1, TweenProperty::kAxisX};
inline constexpr TweenProperty PositionY{1, TweenProperty::kAxisY};
inline constexpr TweenProperty PositionZ{1, TweenProperty::kAxisZ};
inline constexpr TweenProperty Rotation{2, TweenProperty::kAllAxes};
inline constexpr TweenProperty Scale{3, TweenProperty::kAllAxes};
inline constexpr TweenProperty Color{4, 0x0F};
inline constexpr TweenProperty Alpha{4, 0x08};
inline constexpr TweenProperty AnchoredPosition{5, TweenProperty::kAxisX | TweenProperty::kAxisY};
inline constexpr TweenProperty AnchoredPositionX{5, TweenProperty::kAxisX};
inline constexpr TweenProperty AnchoredPositionY{5, TweenProperty::kAxisY};
inline constexpr TweenProperty FillAmount{6, TweenProperty::kAllAxes};
inline constexpr TweenProperty Value{7, TweenProperty::kAllAxes};  // a slider's or gauge's value
}  // namespace TweenProperties

}  // namespace pigmenta
