/*
 * Does the desktop side of language detection, opening links and images, and fixed connectivity
 * answers. The link opener and the share sheet both end in SpawnDetached, which runs a program
 * from an argument list, while their headless mode logs and reports success. FixedConnectivity
 * holds callbacks from Check until the next Poll.
 */
#include "platform/desktop/DesktopServices.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace pigmenta {
namespace {

// "ru_RU.UTF-8" or "ru-RU" or "ru" -> "ru"; anything unusable -> "".
std::string LanguageOf(const char* locale) {
  if (!locale) return {};
  std::string code;
  // Up to three letters are collected so that longer names can be told apart: "eng" reaches size 3
  // and is rejected, not cut to "en".
  for (const char* c = locale; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c) {
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
  }
  return code.size() == 2 ? code : std::string();
}

}  // namespace

std::string DesktopSystemLanguage::LanguageCode() const {
  // The override is returned as given, without the two-letter check that the detected locales go
  // through.
  if (!override_.empty()) return override_;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code = LanguageOf(locales[0].language);
    // The code is already copied into a string, so the SDL list can be freed before it is used.
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string code = LanguageOf(std::getenv(variable));
    if (!code.empty() && code != "c") return code;
  }
  return "en";
}

bool SpawnDetached(const std::string& program, const std::string& argument) {
  // The argument list must end with a null pointer. The strings outlive the call, so pointing into
  // them is valid.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    LogWarning("could not start {0}", program);
    return false;
  }
  // xdg-open returns quickly after handing over; reap it so no zombie stays behind.
  int status = 0;
  waitpid(pid, &status, 0);
  // True needs a normal exit with code 0; a program that started but exited with 3, or was ended
  // by a signal, gives false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DesktopLinkOpener::Open(const std::string& url) {
  // Only real web addresses: a configured string must never become a local file or a scheme
  // handler that runs something.
  if (url.rfind("https://", 0) != 0 || url.find_first_of(" \n\r\t\"'`") != std::string::npos) {
    LogError("refusing to open {0}: not an https address", url);
    return false;
  }
  if (headless_) {
    LogInfo("would open {0}", url);
    return true;
  }
  return SpawnDetached("xdg-open", url);
}

void FixedConnectivity::Poll() {
  // Taking the list out first lets a callback call Check again; that new check is answered on the
  // next Poll.
  auto ready = std::move(ready_);
  ready_.clear();
  for (auto& answer : ready) {
    if (!reachable_) LogInfo("Some problem with connection.");
    answer(reachable_);
  }
}

bool DesktopShareSheet::ShareImage(const std::string& pngPath, const std::string& text) {
  // Counts every attempt, before its outcome is known. The text is used only in the headless log
  // line.
  ++shares_;
  if (headless_) {
    LogInfo("share: {0} ({1})", pngPath, text);
    return true;
  }
  return SpawnDetached("xdg-open", pngPath);
}

}  // namespace pigmenta
