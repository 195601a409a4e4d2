#pragma once
// StepArgs: an automation step's arguments, read with their types checked. Scripts are
// written by hand, so a value of the wrong type ("seconds": "two") is a mistake to report,
// never a default to fall back on nor an exception to die of: the first problem is kept and
// the op fails its step with it.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptRunner.h"

namespace pigmenta {

class StepArgs {
 public:
  explicit StepArgs(const nlohmann::json& step) : step_(step) {}

  /// A required number; 0 (and the problem kept) when missing or not a number.
  double Number(const char* key);
  /// An optional number: `fallback` when missing.
  double Number(const char* key, double fallback);
  /// An optional whole number: `fallback` when missing.
  int Integer(const char* key, int fallback);
  /// A required, non-empty string.
  std::string String(const char* key);
  /// An optional string: `fallback` when missing.
  std::string String(const char* key, std::string fallback);
  /// An optional array of strings: empty when missing.
  std::vector<std::string> Strings(const char* key);

  bool Ok() const { return !problem_; }
  /// The failed step naming the first problem (call when !Ok()).
  StepResult Error() const { return StepResult::Failed(problem_.value_or("")); }

 private:
  const nlohmann::json* Find(const char* key) const;
  void Problem(std::string why);

  const nlohmann::json& step_;
  std::optional<std::string> problem_;
};

/// The problem with the keys every step may carry ("optional" a boolean, "timeout" a number of
/// seconds, not negative), or nothing when they are fine.
std::optional<std::string> CommonStepKeysProblem(const nlohmann::json& step);

}  // namespace pigmenta
