#pragma once
// AutoplayShotModel: what one shot of a kind does to the picture, as a player who has seen the
// kinds at work expects it. The built-in player scores its aims and its choice of shell with
// it (AutoplayAim); it is a rule of thumb, not a second physics: shells fly straight and
// bounce off solids, and the figures come from the shell settings and the shipped templates.
#include <string_view>

namespace pigmenta {

class ConfigManager;

struct AutoplayShotModel {
  enum class Style {
    /// Goes off at the first whole piece it meets (bomb, steel ball); `Count` of them leave
    /// one after another down the same line (the fan).
    Impact,
    /// Cuts a tunnel along its flight, slows down once in the picture and drops charges on
    /// the way (the penetration ball).
    Ball,
    /// Flies its whole lifetime through the picture and goes off wherever that ends; no aim
    /// predicts where (the shuriken, and any kind the player does not know).
    Wander,
    /// Finds its own way over what is whole (the rockets); the aim does not matter.
    Homing,
  };

  Style Kind = Style::Impact;
  /// Radius of the flying body, world units (what meets a piece first).
  float BodyRadius = 0.225f;
  /// Radius of each explosion (the damage area, or a charge's).
  float BlastRadius = 1.0f;
  /// Shells or rockets one shot sends.
  int Count = 1;
  /// World units per second at a full pull.
  float Speed = 18.0f;
  /// Radius of the damage the ball carries along its whole flight.
  float TunnelRadius = 0.0f;
  /// The ball: charges dropped, seconds between two, and how fast it slows (1/s).
  int Charges = 0;
  float ChargeGap = 0.3f;
  float SlowRate = 1.0f;

  /// The fan, the rockets and the ball: shells a person saves for where they pay off.
  bool IsSpecial() const { return Kind == Style::Ball || Count > 1; }

  /// The model of shell `uid` with the figures of `config` (the shipped templates' defaults
  /// where the settings say nothing, or without settings).
  static AutoplayShotModel Of(std::string_view uid, const ConfigManager* config);
};

}  // namespace pigmenta
