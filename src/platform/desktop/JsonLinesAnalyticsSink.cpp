/*
 * Turns each event into one JSON line and appends it to a file that is opened on first use and
 * then kept open. Event builds the line, asks Open for a usable stream and, if opening or writing
 * fails, drops that event while later ones try again.
 */
#include "platform/desktop/JsonLinesAnalyticsSink.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path, const WallClock& clock)
    : path_(std::move(path)), clock_(clock) {}

bool JsonLinesAnalyticsSink::Open() {
  if (file_.is_open()) return true;
  std::error_code error;
  const std::filesystem::path file(path_);
  // The error code only keeps this from throwing; whether the file opens below decides the result.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  file_.open(path_, std::ios::app | std::ios::binary);
  return file_.is_open();
}

void JsonLinesAnalyticsSink::Event(const std::string& name, const AnalyticsParams& parameters) {
  nlohmann::json params = nlohmann::json::object();
  // Not a structured binding: clang 14 cannot capture one in the lambda.
  for (const auto& parameter : parameters) {
    const auto& key = parameter.first;
    // The visit stores whichever type the variant holds, so an integer stays a JSON number and a
    // text a string.
    std::visit([&params, &key](const auto& v) { params[key] = v; }, parameter.second);
  }
  const nlohmann::json line{{"time", clock_.Now().ToIso()}, {"event", name}, {"params", std::move(params)}};
  if (Open()) {
    file_ << line.dump() << '\n';
    // Flushing after each line lets good() report a failed write now, and keeps earlier events on
    // file if the game crashes.
    file_.flush();
    if (file_.good()) return;
    file_.close();  // the next event tries a fresh handle
  }
  if (!failureLogged_) {
    failureLogged_ = true;
    LogWarning("analytics: cannot write {0}; events are dropped", path_);
  }
}

}  // namespace pigmenta
