#pragma once
// Connectivity: a real HTTPS GET to a configured address with a 3 s timeout, on libcurl's
// multi interface polled from the frame loop (no threads). It reads only the status: the
// answer is true unless the request failed to connect or the server answered an error
// status (400 and up).

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

namespace pigmenta {

class CurlConnectivity final : public Connectivity {
 public:
  /// `url` must be https; another scheme makes every check answer false with an error line.
  explicit CurlConnectivity(std::string url, long timeoutMs = 3000);
  ~CurlConnectivity() override;
  CurlConnectivity(const CurlConnectivity&) = delete;
  CurlConnectivity& operator=(const CurlConnectivity&) = delete;

  void SetCheckAddress(const std::string& url) override { url_ = url; }
  void Check(std::function<void(bool reachable)> answer) override;
  void Poll() override;
  int PendingCount() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending;
  void Finish(Pending& pending, bool reachable);

  std::string url_;
  long timeoutMs_;
  void* multi_ = nullptr;
  std::vector<Pending*> pending_;
  std::vector<std::function<void()>> ready_;  // answers decided without a request
};

}  // namespace pigmenta
