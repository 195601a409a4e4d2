/*
 * Checks the desktop versions of the system language, link opener, haptics and connectivity
 * services. The first three answer directly, while a connectivity check is started by one call and
 * answered later from Poll, so its tests have to keep polling. Refusals are confirmed through
 * captured log lines as well as return values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "platform/desktop/CurlConnectivity.h"
#include "platform/desktop/DesktopServices.h"

namespace pigmenta {
namespace {

TEST(DesktopSystemLanguage, CommandLineOverridesTheDesktop) {
  EXPECT_EQ(DesktopSystemLanguage("ru").LanguageCode(), "ru");
  // The language found depends on the machine running the test, so only the two-letter form of the
  // code is checked.
  const std::string fromDesktop = DesktopSystemLanguage("").LanguageCode();
  EXPECT_EQ(fromDesktop.size(), 2u);
}

TEST(DesktopLinkOpener, OpensOnlyHttpsAddresses) {
  DesktopLinkOpener opener(/*headless=*/true);
  LogCapture capture;
  EXPECT_TRUE(opener.Open("https://example.org/privacy"));
  for (const char* bad : {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
                          "https://x\";rm -rf ~"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(opener.Open(bad));
  }
  // One line for each of the five refused addresses, and none for the accepted one. Two of the
  // five do begin with https, so the prefix alone does not decide.
  EXPECT_EQ(capture.Count("refusing to open"), 5);
}

TEST(DesktopHaptics, ImpulsesOnlyWhileSwitchedOn) {
  DesktopHaptics haptics;
  haptics.LightImpulse();
  haptics.SetEnabled(false);
  haptics.LightImpulse();
  // Of the two impulses only the one before switching off counts.
  EXPECT_EQ(haptics.ImpulseCount(), 1);
}

// Polls until every check has answered, or gives up after `limit`.
void PollUntilDone(CurlConnectivity& connectivity, const int& answers, int expected) {
  // The steady clock is not moved by changes of the system time. When the time runs out the loop
  // just ends, and the caller's check of the answer count reports the failure.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answers < expected && std::chrono::steady_clock::now() < deadline) {
    connectivity.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(CurlConnectivity, AnswersFalseOnceForARefusedConnectionAndNeverInsideCheck) {
  CurlConnectivity connectivity("https://127.0.0.1:9/", 1000);
  int answers = 0;
  // Starts as true so that the false expected below can only have come from the callback.
  bool reachable = true;
  LogCapture capture;
  connectivity.Check([&](bool ok) {
    ++answers;
    reachable = ok;
  });
  EXPECT_EQ(answers, 0);
  PollUntilDone(connectivity, answers, 1);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(reachable);
  EXPECT_TRUE(capture.Contains("Some problem with connection."));
  EXPECT_EQ(connectivity.PendingCount(), 0);
}

TEST(CurlConnectivity, RefusesAddressesThatAreNotHttps) {
  CurlConnectivity connectivity("http://127.0.0.1:9/");
  int answers = 0;
  LogCapture capture;
  connectivity.Check([&](bool ok) {
    ++answers;
    EXPECT_FALSE(ok);
  });
  // Even a refusal that needs no network is held back until the next Poll, so callers can rely on
  // Check never calling them back from inside.
  EXPECT_EQ(answers, 0);
  connectivity.Poll();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(capture.Contains("needs an https address"));
}

}  // namespace
}  // namespace pigmenta
