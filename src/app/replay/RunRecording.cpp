/*
 * Turns a recorded run into a JSON document and back, and saves or loads that document as a file.
 * Saving goes from ToJson through an atomic write; loading goes from Read through a size-limited
 * parse to FromJson, which gives up at a bad member with the reason in why. The two name tables
 * serve both directions, so what NameOf writes KindNamed can read. The readers share Fields, which
 * keeps the first failure and lets later reads run on harmlessly. Loaded events must be sorted,
 * because the replayer walks them with one cursor.
 */
#include "app/replay/RunRecording.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Base64.h"
#include "engine/core/BoundedJson.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/WallClock.h"

namespace pigmenta {
namespace {

using nlohmann::json;

constexpr std::string_view kFormatName = "pigmenta-run";
// An hour of a windowed run with the mouse moving every frame stays well inside these.
constexpr JsonLimits kRecordingLimits{size_t{64} << 20, 16, 8'000'000, 2'000'000};

// These texts are part of the file format: after a rename, recordings that hold the old text fail
// with an unknown input kind.
constexpr std::array<std::pair<InputEvent::Kind, std::string_view>, 9> kInputKinds = {{
    {InputEvent::Kind::FingerDown, "finger_down"},
    {InputEvent::Kind::FingerMove, "finger_move"},
    {InputEvent::Kind::FingerUp, "finger_up"},
    {InputEvent::Kind::MouseDown, "mouse_down"},
    {InputEvent::Kind::MouseUp, "mouse_up"},
    {InputEvent::Kind::MouseMove, "mouse_move"},
    {InputEvent::Kind::KeyDown, "key_down"},
    {InputEvent::Kind::MouseWheel, "mouse_wheel"},
    {InputEvent::Kind::CancelAll, "cancel_all"},
}};

constexpr std::array<std::pair<RecordedEvent::Kind, std::string_view>, 6> kEventKinds = {{
    {RecordedEvent::Kind::Input, "input"},
    {RecordedEvent::Kind::Pause, "pause"},
    {RecordedEvent::Kind::Resume, "resume"},
    {RecordedEvent::Kind::Quit, "quit"},
    {RecordedEvent::Kind::AdvanceClock, "advance_clock"},
    {RecordedEvent::Kind::NetworkAnswer, "network_answer"},
}};

// A value without a row comes out under the first row's name, so an unlisted recorded event would
// be saved as "input". A new enumerator therefore needs its row in the table.
template <typename Enum, size_t N>
std::string_view NameOf(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
  for (const auto& [kind, name] : table) {
    if (kind == value) return name;
  }
  return table.front().second;
}

// Gives nothing for an unknown name and also for a value that is not text, so the null that
// Fields::Member returns after a failure passes through without throwing.
template <typename Enum, size_t N>
std::optional<Enum> KindNamed(const std::array<std::pair<Enum, std::string_view>, N>& table, const json& name) {
  if (!name.is_string()) return std::nullopt;
  for (const auto& [kind, text] : table) {
    if (text == name.get<std::string>()) return kind;
  }
  return std::nullopt;
}

// Writes the full set of members whatever the kind, so a mouse event also carries a finger and a
// wheel. InputFromJson demands them all, so the two functions have to change together.
json InputJson(const InputEvent& e) {
  return {{"kind", NameOf(kInputKinds, e.kind)}, {"device", e.device}, {"finger", e.finger},
          {"slot", e.preferredSlot},            {"canceled", e.canceled}, {"button", e.button},
          {"key", static_cast<int>(e.key)},     {"x", e.position.x},                  {"y", e.position.y},      {"wheel_x", e.wheel.x},
          {"wheel_y", e.wheel.y}};
}

// Reads typed members of one object, remembering the first that is missing or of the wrong type.
class Fields {
 public:
  // Keeps a reference to the object, not a copy, so the object has to outlive this reader. Given
  // anything but an object, the reader starts out failed and Member then never searches it.
  Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail("is not an object");
  }
  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // After a failure or for an absent key the result is a shared static null. The reference stays
  // valid, but callers must test Ok() before relying on the value's type.
  const json& Member(const char* key) {
    static const json kNull;
    if (!Ok()) return kNull;
    const auto it = object_.find(key);
    if (it == object_.end()) {
      Fail(std::string("has no \"") + key + "\"");
      return kNull;
    }
    return *it;
  }
  // Signed and unsigned integers pass, but 3.0 does not, since the JSON library holds it as
  // floating point. After any failure the result is 0, so callers can read several members in a
  // row and test Ok() once at the end.
  int64_t Integer(const char* key) {
    const json& v = Member(key);
    if (Ok() && !v.is_number_integer()) Fail(std::string("\"") + key + "\" is not a whole number");
    return Ok() ? v.get<int64_t>() : 0;
  }
  double Number(const char* key) {
    const json& v = Member(key);
    if (Ok() && (!v.is_number() || !std::isfinite(v.get<double>()))) Fail(std::string("\"") + key + "\" is not a number");
    return Ok() ? v.get<double>() : 0.0;
  }
  std::string Text(const char* key) {
    const json& v = Member(key);
    if (Ok() && !v.is_string()) Fail(std::string("\"") + key + "\" is not a text");
    return Ok() ? v.get<std::string>() : std::string();
  }
  bool Flag(const char* key) {
    const json& v = Member(key);
    if (Ok() && !v.is_boolean()) Fail(std::string("\"") + key + "\" is not true or false");
    return Ok() && v.get<bool>();
  }
  // The first reason wins, because later failures may only follow from it. The prefix says which
  // object is meant, as in "event 3 has an unknown type".
  void Fail(const std::string& what) {
    if (why_.empty()) why_ = where_ + " " + what;
  }

 private:
  const json& object_;
  std::string where_;
  std::string why_;
};

std::optional<InputEvent> InputFromJson(const json& object, const std::string& where, std::string& why) {
  Fields f(object, where);
  InputEvent e;
  const std::optional<InputEvent::Kind> kind = KindNamed(kInputKinds, f.Member("kind"));
  if (f.Ok() && !kind) f.Fail("has an unknown input kind");
  if (kind) e.kind = *kind;
  e.device = f.Integer("device");
  e.finger = f.Integer("finger");
  e.preferredSlot = static_cast<int>(f.Integer("slot"));
  e.canceled = f.Flag("canceled");
  e.button = static_cast<int>(f.Integer("button"));
  const int64_t key = f.Integer("key");
  // Key::Back is the one key accepted, and finger and mouse events have to name it too, because
  // the member is read for all kinds.
  if (f.Ok() && key != static_cast<int>(Key::Back)) f.Fail("names an unknown key");
  e.position = {static_cast<float>(f.Number("x")), static_cast<float>(f.Number("y"))};
  e.wheel = {static_cast<float>(f.Number("wheel_x")), static_cast<float>(f.Number("wheel_y"))};
  if (!f.Ok()) {
    why = f.Why();
    return std::nullopt;
  }
  return e;
}

// Checks the members common to all events first, then those of the event's kind. The index counts
// from 0, so the third entry of the list is reported as "event 2".
std::optional<RecordedEvent> EventFromJson(const json& object, size_t index, std::string& why) {
  const std::string where = "event " + std::to_string(index);
  Fields f(object, where);
  RecordedEvent e;
  e.frame = f.Integer("frame");
  if (f.Ok() && e.frame < 1) f.Fail("has a frame before the first");
  const std::string phase = f.Text("phase");
  if (f.Ok() && phase != "before_frame" && phase != "in_frame") f.Fail("has an unknown phase");
  e.phase = phase == "before_frame" ? RecordedEvent::Phase::BeforeFrame : RecordedEvent::Phase::InFrame;
  const std::optional<RecordedEvent::Kind> kind = KindNamed(kEventKinds, f.Member("type"));
  if (f.Ok() && !kind) f.Fail("has an unknown type");
  if (!f.Ok()) {
    why = f.Why();
    return std::nullopt;
  }
  e.kind = *kind;
  switch (e.kind) {
    case RecordedEvent::Kind::Input: {
      // An absent "input" arrives as null and InputFromJson refuses it as not an object. That call
      // has already filled why, so this path returns at once instead of going on to the test
      // below.
      std::optional<InputEvent> input = InputFromJson(f.Member("input"), where + " input", why);
      if (!input) return std::nullopt;
      e.input = *input;
      break;
    }
    case RecordedEvent::Kind::AdvanceClock:
      e.seconds = f.Number("seconds");
      break;
    case RecordedEvent::Kind::NetworkAnswer:
      e.check = f.Integer("check");
      e.reachable = f.Flag("reachable");
      if (f.Ok() && e.check < 0) f.Fail("answers a check before the first");
      break;
    default:
      break;
  }
  if (!f.Ok()) {
    why = f.Why();
    return std::nullopt;
  }
  return e;
}

}  // namespace

const std::vector<std::string>& RunRecording::StartFileNames() {
  static const std::vector<std::string> names = {"AchievementProgressData.bytes", "notifications.json"};
  return names;
}

json RunRecording::ToJson() const {
  json prefs = json::array();
  for (const PreferenceEntry& entry : startPreferences) {
    json value;
    // The visitor keeps the stored type, so a whole number becomes a JSON number and a text a JSON
    // string. FromJson tells the two apart by that type alone.
    std::visit([&value](const auto& v) { value = v; }, entry.value);
    prefs.push_back({{"key", entry.key}, {"value", value}});
  }
  json files = json::array();
  // File bytes can be arbitrary, while JSON strings must be valid UTF-8 and the library's dump
  // throws on others; hence base64.
  for (const RecordedFile& file : startFiles) files.push_back({{"name", file.name}, {"base64", EncodeBase64(file.bytes)}});
  json list = json::array();
  for (const RecordedEvent& e : events) {
    json item = {{"frame", e.frame},
                 {"phase", e.phase == RecordedEvent::Phase::BeforeFrame ? "before_frame" : "in_frame"},
                 {"type", NameOf(kEventKinds, e.kind)}};
    if (e.kind == RecordedEvent::Kind::Input) item["input"] = InputJson(e.input);
    if (e.kind == RecordedEvent::Kind::AdvanceClock) item["seconds"] = e.seconds;
    if (e.kind == RecordedEvent::Kind::NetworkAnswer) {
      item["check"] = e.check;
      item["reachable"] = e.reachable;
    }
    list.push_back(std::move(item));
  }
  // The library takes a brace list as an object when each element is a pair starting with a text,
  // and as an array otherwise. So "start" becomes an object, while a 1280 by 720 window becomes
  // [1280,720].
  return {{"format", kFormatName},
          {"version", kFormatVersion},
          {"build", build},
          {"seed", seed},
          {"clock", clock},
          {"fixed_dt", fixedDt},
          {"lang", lang},
          {"window", {width, height}},
          {"screen", {screenWidth, screenHeight}},
          {"safe_area", safeArea},
          {"network", network},
          {"videos", videos},
          {"start", {{"prefs", prefs}, {"files", files}}},
          {"events", list},
          {"frames", frames},
          {"state_hash", endStateHash},
          {"state_hash_parts", endStateParts}};
}

std::optional<RunRecording> RunRecording::FromJson(const json& document, std::string& why) {
  Fields f(document, "the recording");
  if (f.Ok() && f.Text("format") != kFormatName) f.Fail("is not a recorded run of this game");
  if (f.Ok() && f.Integer("version") != kFormatVersion) f.Fail("has a format version this build does not read");
  RunRecording r;
  r.build = f.Text("build");
  const json& seed = f.Member("seed");
  // Integer is not used here because a seed can fill all 64 unsigned bits, and 2^63 or more does
  // not fit its int64_t. The second test admits a non-negative signed value, which a document
  // built in memory can hold.
  if (f.Ok() && !seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0)) f.Fail("has no seed");
  if (f.Ok()) r.seed = seed.get<uint64_t>();
  r.clock = f.Text("clock");
  if (f.Ok() && !LocalDateTime::ParseIso(r.clock)) f.Fail("has a clock that is not a local time");
  r.fixedDt = f.Number("fixed_dt");
  if (f.Ok() && !(r.fixedDt >= 0.0001 && r.fixedDt <= 0.1)) f.Fail("has a time step outside 0.0001..0.1 s");
  r.lang = f.Text("lang");
  // Both sizes are pairs of whole numbers from 1 to 16384, so 0 by 720 is refused. The pointers
  // say which two members a key fills, and they are written only once the pair has passed.
  for (auto [key, w, h] : {std::tuple{"window", &r.width, &r.height}, std::tuple{"screen", &r.screenWidth, &r.screenHeight}}) {
    const json& size = f.Member(key);
    if (f.Ok() && !(size.is_array() && size.size() == 2 && size[0].is_number_integer() && size[1].is_number_integer() &&
                    size[0].get<int64_t>() >= 1 && size[0].get<int64_t>() <= 16384 && size[1].get<int64_t>() >= 1 &&
                    size[1].get<int64_t>() <= 16384)) {
      f.Fail(std::string("has no valid \"") + key + "\" size");
    }
    if (f.Ok()) {
      *w = size[0].get<int>();
      *h = size[1].get<int>();
    }
  }
  r.safeArea = f.Text("safe_area");
  r.network = f.Text("network");
  r.videos = f.Text("videos");
  r.frames = f.Integer("frames");
  r.endStateHash = f.Text("state_hash");
  // Only the member's presence is required: null passes, which is what ToJson writes while no end
  // state has been set.
  r.endStateParts = f.Member("state_hash_parts");
  Fields start(f.Member("start"), "the recording's start");
  const json& prefs = start.Member("prefs");
  const json& files = start.Member("files");
  // Once f has failed, "start" comes back as null and the second reader fails as well, so the
  // reason in f is the original one and is preferred.
  if (!f.Ok() || !start.Ok()) {
    why = f.Ok() ? start.Why() : f.Why();
    return std::nullopt;
  }
  if (!prefs.is_array() || !files.is_array()) {
    why = "the recording's start has no lists of preferences and files";
    return std::nullopt;
  }
  for (const json& item : prefs) {
    Fields p(item, "a start preference");
    const std::string key = p.Text("key");
    const json& value = p.Member("value");
    if (p.Ok() && !value.is_number_integer() && !value.is_string()) p.Fail("is neither a whole number nor a text");
    if (!p.Ok()) {
      why = p.Why();
      return std::nullopt;
    }
    r.startPreferences.push_back({key, value.is_string() ? PreferenceValue(value.get<std::string>())
                                                         : PreferenceValue(value.get<int64_t>())});
  }
  const auto& allowed = StartFileNames();
  for (const json& item : files) {
    Fields file(item, "a start file");
    const std::string name = file.Text("name");
    const std::string base64 = file.Text("base64");
    // Only the game's own file names: a recording never chooses where the replay writes.
    if (file.Ok() && std::find(allowed.begin(), allowed.end(), name) == allowed.end()) file.Fail("is not a file of the data folder");
    std::optional<std::string> bytes = file.Ok() ? DecodeBase64(base64) : std::nullopt;
    if (file.Ok() && !bytes) file.Fail("is not base64");
    if (!file.Ok()) {
      why = file.Why();
      return std::nullopt;
    }
    r.startFiles.push_back({name, std::move(*bytes)});
  }
  // One arm is an lvalue and the other a temporary, so the expression yields a copy, which the
  // reference keeps alive until the function ends. Without "events" it is null and is refused
  // below.
  const json& list = document.contains("events") ? document["events"] : json();
  if (!list.is_array()) {
    why = "the recording has no list of events";
    return std::nullopt;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::optional<RecordedEvent> event = EventFromJson(list[i], i, why);
    if (!event) return std::nullopt;
    // Frames may repeat but not go back, and within one frame BeforeFrame comes ahead of InFrame
    // by enumerator order. An event may lie one frame past the last: with 100 frames, 101 passes
    // and 102 does not.
    const bool ordered = r.events.empty() || r.events.back().frame < event->frame ||
                         (r.events.back().frame == event->frame && r.events.back().phase <= event->phase);
    if (!ordered || event->frame > r.frames + 1) {
      why = "event " + std::to_string(i) + " is out of order";
      return std::nullopt;
    }
    r.events.push_back(*event);
  }
  return r;
}

bool RunRecording::Write(const std::string& path) const { return WriteFileAtomically(path, ToJson().dump(1) + "\n"); }

std::optional<RunRecording> RunRecording::Read(const std::string& path, std::string& why) {
  const std::optional<std::string> text = ReadFile(path, kRecordingLimits.maxBytes);
  if (!text) {
    why = "the file cannot be read";
    return std::nullopt;
  }
  std::optional<json> document = ReadJson(*text, kRecordingLimits, why);
  if (!document) return std::nullopt;
  return FromJson(*document, why);
}

}  // namespace pigmenta
