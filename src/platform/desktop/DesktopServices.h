#pragma once
// Desktop implementations of the platform services (see PlatformServices.h). Where a
// desktop can really do the job it does it; the rest answer honestly that they cannot.

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

namespace pigmenta {

/// The language from `--lang` when given, otherwise the desktop's preferred locale.
class DesktopSystemLanguage final : public SystemLanguage {
 public:
  explicit DesktopSystemLanguage(std::string override) : override_(std::move(override)) {}
  std::string LanguageCode() const override;

 private:
  std::string override_;
};

/// Desktops have no vibration motor: impulses are counted, nothing more.
class DesktopHaptics final : public Haptics {
 public:
  void LightImpulse() override {
    if (IsEnabled()) CountImpulse();
  }
};

/// There is no store to review the game in on a desktop.
class DesktopReviewService final : public ReviewService {
 public:
  bool IsAvailable() const override { return false; }
  void RequestReview(std::function<void(bool)> done) override { done(false); }
};

/// Opens https addresses with the desktop's default handler (xdg-open), never a shell.
/// Headless runs log the address instead of opening anything.
class DesktopLinkOpener final : public LinkOpener {
 public:
  explicit DesktopLinkOpener(bool headless) : headless_(headless) {}
  bool Open(const std::string& url) override;

 private:
  bool headless_;
};

/// "Shares" by opening the image with the desktop's viewer (headless: logs it).
class DesktopShareSheet final : public ShareSheet {
 public:
  explicit DesktopShareSheet(bool headless) : headless_(headless) {}
  bool ShareImage(const std::string& pngPath, const std::string& text) override;
  int ShareCount() const { return shares_; }

 private:
  bool headless_;
  int shares_ = 0;
};

/// `--network on|off`: every check answers the same, without asking the network, on the
/// next Poll (never inside Check, as a real check would not).
class FixedConnectivity final : public Connectivity {
 public:
  explicit FixedConnectivity(bool reachable) : reachable_(reachable) {}
  void Check(std::function<void(bool reachable)> answer) override { ready_.push_back(std::move(answer)); }
  void Poll() override;

 private:
  bool reachable_;
  std::vector<std::function<void(bool)>> ready_;
};

/// Starts a program by its argument list (no shell), detached; false when it cannot start.
bool SpawnDetached(const std::string& program, const std::string& argument);

}  // namespace pigmenta
