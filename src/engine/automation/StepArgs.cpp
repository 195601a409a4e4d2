/*
 * Reads typed values out of a step and remembers the first thing wrong with them. Each getter
 * returns a usable value even after a problem, so a caller can read all its keys and then test
 * Ok() once. StepArgs holds a reference to the step, which must outlive it. CommonStepKeysProblem
 * stands apart: the runner calls it before the op's handler, for the keys that any step may carry.
 */
#include "engine/automation/StepArgs.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace pigmenta {
namespace {

// Replaces bytes that are not UTF-8, since a strict dump would throw while the error message is
// being built.
std::string Shown(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const nlohmann::json* StepArgs::Find(const char* key) const {
  const auto it = step_.find(key);
  return it == step_.end() ? nullptr : &*it;
}

void StepArgs::Problem(std::string why) {
  // Later problems are dropped: if "x" is missing and "y" has the wrong type, reading x and then y
  // reports x.
  if (!problem_) problem_ = std::move(why);
}

double StepArgs::Number(const char* key) {
  const nlohmann::json* value = Find(key);
  if (!value) {
    Problem(fmt::format("no \"{0}\"", key));
    return 0.0;
  }
  // The key is present by now, so the fallback of 0 comes back only for a wrong type, which the
  // other overload records.
  return Number(key, 0.0);
}

double StepArgs::Number(const char* key, double fallback) {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (!value->is_number() || !std::isfinite(value->get<double>())) {
    Problem(fmt::format("\"{0}\" must be a number, not {1}", key, Shown(*value)));
    return fallback;
  }
  return value->get<double>();
}

int StepArgs::Integer(const char* key, int fallback) {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // The test is on the JSON type, not the value: 2 passes, while 2.0 is a floating-point number
  // and is refused.
  if (!value->is_number_integer()) {
    Problem(fmt::format("\"{0}\" must be a whole number, not {1}", key, Shown(*value)));
    return fallback;
  }
  return value->get<int>();
}

std::string StepArgs::String(const char* key) {
  const nlohmann::json* value = Find(key);
  if (!value) {
    Problem(fmt::format("no \"{0}\"", key));
    return {};
  }
  std::string text = String(key, {});
  // Ok() keeps this from calling a value empty when it was really of the wrong type and came back
  // as the empty fallback.
  if (Ok() && text.empty()) Problem(fmt::format("\"{0}\" is empty", key));
  return text;
}

std::string StepArgs::String(const char* key, std::string fallback) {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (!value->is_string()) {
    Problem(fmt::format("\"{0}\" must be a string, not {1}", key, Shown(*value)));
    return fallback;
  }
  return value->get<std::string>();
}

std::vector<std::string> StepArgs::Strings(const char* key) {
  std::vector<std::string> out;
  const nlohmann::json* value = Find(key);
  if (!value) return out;
  // One element that is not a string rejects the whole list, while an empty array passes.
  const bool ok = value->is_array() && std::all_of(value->begin(), value->end(), [](const auto& v) { return v.is_string(); });
  if (!ok) {
    Problem(fmt::format("\"{0}\" must be an array of strings, not {1}", key, Shown(*value)));
    return out;
  }
  for (const auto& item : *value) out.push_back(item.get<std::string>());
  return out;
}

std::optional<std::string> CommonStepKeysProblem(const nlohmann::json& step) {
  if (const auto it = step.find("optional"); it != step.end() && !it->is_boolean()) {
    return fmt::format("\"optional\" must be true or false, not {0}", Shown(*it));
  }
  if (const auto it = step.find("timeout"); it != step.end()) {
    // Zero is accepted. The type test must come first, because get<double>() throws on a value
    // such as a string.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
      return fmt::format("\"timeout\" must be a number of seconds, not {0}", Shown(*it));
    }
  }
  return std::nullopt;
}

}  // namespace pigmenta
