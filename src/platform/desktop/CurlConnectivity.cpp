/*
 * Runs each reachability check as one libcurl request that advances only while Poll is called.
 * Check either puts a request in flight or, when none can be made, queues a ready "unreachable"
 * answer. Poll delivers the queued answers first, then drives the shared multi handle and passes
 * each finished transfer to Finish, which frees it and calls its callback.
 */
#include "platform/desktop/CurlConnectivity.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace pigmenta {

// One check in flight, allocated in Check and owned through pending_ until Finish or the
// destructor deletes it.
struct CurlConnectivity::Pending {
  CURL* easy = nullptr;
  std::function<void(bool)> answer;
};

namespace {
// The body is never needed: drop it, and stop early on anything large.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) { return size * count; }

// The static runs libcurl's global set-up once per process and remembers the result; after a
// failure multi_ stays null and every check answers false.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}
}  // namespace

CurlConnectivity::CurlConnectivity(std::string url, long timeoutMs) : url_(std::move(url)), timeoutMs_(timeoutMs) {
  if (CurlReady()) multi_ = curl_multi_init();
}

CurlConnectivity::~CurlConnectivity() {
  // Checks still running are dropped without calling their callbacks. Each easy handle leaves the
  // multi handle before either is cleaned up, the order libcurl requires.
  for (Pending* pending : pending_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), pending->easy);
    curl_easy_cleanup(pending->easy);
    delete pending;
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlConnectivity::Check(std::function<void(bool)> answer) {
  if (url_.rfind("https://", 0) != 0 || !multi_) {
    if (!multi_) {
      LogError("the connectivity check cannot start: libcurl did not initialise");
    } else {
      LogError("the connectivity check needs an https address, not {0}", url_);
    }
    ready_.push_back([answer = std::move(answer)] { answer(false); });
    return;
  }
  auto* pending = new Pending{curl_easy_init(), std::move(answer)};
  CURL* easy = pending->easy;
  // libcurl copies the string, so a later SetCheckAddress affects new checks only.
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
  // Ties the transfer to its Pending, so that Poll can get from a finished easy handle back to the
  // callback.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, pending);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  pending_.push_back(pending);
}

void CurlConnectivity::Finish(Pending& pending, bool reachable) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), pending.easy);
  curl_easy_cleanup(pending.easy);
  // The callback is moved out and runs last, after the entry is gone, so it may start another
  // Check without meeting a half-removed one.
  auto answer = std::move(pending.answer);
  std::erase(pending_, &pending);
  delete &pending;
  if (!reachable) LogInfo("Some problem with connection.");
  answer(reachable);
}

void CurlConnectivity::Poll() {
  // Answers decided up front are delivered here too, so a caller never sees its callback run
  // inside Check.
  auto ready = std::move(ready_);
  // The queue is emptied before delivery, so a callback that calls Check adds to the next Poll's
  // batch and not to the list being walked.
  ready_.clear();
  for (auto& deliver : ready) deliver();
  if (!multi_ || pending_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Pending* pending = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&pending));
    long status = 0;
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 counts as reachable; a 404, or a timeout with no
    // status, does not. The result is read before Finish, since removing the handle invalidates
    // the message.
    const bool reachable = message->data.result == CURLE_OK && status > 0 && status < 400;
    Finish(*pending, reachable);
  }
}

}  // namespace pigmenta
