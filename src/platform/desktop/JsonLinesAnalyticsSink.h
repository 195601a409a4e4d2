#pragma once
// JsonLinesAnalyticsSink: the desktop's analytics service. Each event is appended as one
// JSON object on its own line,
//   {"time": "2027-01-05T09:30:00", "event": "level_start", "params": {"level": 3}}
// with the game's wall clock (so scripted runs with --clock are reproducible), numbers as
// JSON numbers and texts as strings. The file and its folder are created on the first event.
// A write that fails is logged once and then dropped silently: analytics never stop the game.

#include <fstream>
#include <string>

#include "platform/PlatformServices.h"

namespace pigmenta {

class WallClock;

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  /// `path` is the file to append to; `clock` stamps each line and must outlive the sink.
  JsonLinesAnalyticsSink(std::string path, const WallClock& clock);

  /// Desktops have no service to start; the key is kept unread (and never written out).
  void Start(const std::string& /*key*/) override { started_ = true; }
  void Event(const std::string& name, const AnalyticsParams& parameters) override;

  const std::string& Path() const { return path_; }
  bool Started() const { return started_; }

 private:
  bool Open();

  std::string path_;
  const WallClock& clock_;
  std::ofstream file_;
  bool started_ = false;
  bool failureLogged_ = false;
};

}  // namespace pigmenta
