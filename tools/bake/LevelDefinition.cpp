/*
 * Turns the JSON text of a level into a checked LevelDefinition. LoadLevelDefinition reads the
 * file and passes its folder and path to ParseLevelDefinition, which first checks the members a
 * level cannot do without and gives up at the first bad one. The optional members follow, with
 * helpers for shells, colours and entries that log a problem and then skip the item or keep a
 * default. The name tables at the top decide which kinds are accepted.
 */
#include "LevelDefinition.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "BakeFiles.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace pigmenta::bake {
namespace {

using nlohmann::json;

// Shared by two callers with different rules: an entry may carry "NONE" as its ShellType, while
// ParseShells refuses it because there is nothing to count.
constexpr std::array kShellTypes = {"Bomb", "Fan", "PenetrationBall", "Rocket", "Rockets",
                                    "Shuriken", "SteelBall", "Portal", "NONE"};
constexpr std::array kPlacedEntryTypes = {"Bonus", "Glue", "Portal", "BounceBar", "C4"};
constexpr std::array kResTypes = {"GEMS", "HEALTH"};
constexpr std::array kStickers = {"Hard", "NONE"};
constexpr int kMaxTriangles = 20000;

// The comparison is exact, so "bomb" does not match "Bomb". N is deduced, which lets tables of
// different lengths share this function.
template <size_t N>
bool OneOf(const std::array<const char*, N>& names, const std::string& value) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

// The ranges are spelled out instead of using isalnum, so the result does not depend on the
// locale. Dots, slashes, spaces and non-ASCII bytes are all refused.
bool IsSafeIdentifier(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// An absent member, a wrong type and an unreadable colour all come back as the empty string, which
// means no colour. Callers cannot tell them apart except by the log.
std::string ColourMember(const json& doc, const char* key, const std::string& label) {
  if (!doc.contains(key)) return {};
  if (!doc[key].is_string()) {
    LogError("{0}: {1} must be a colour string", label, key);
    return {};
  }
  const std::string value = doc[key].get<std::string>();
  // An explicit "" is accepted as no colour. FromHex only checks the text here, and the string is
  // returned as it was written.
  if (!value.empty() && !Color::FromHex(value)) {
    LogError("{0}: {1} \"{2}\" is not a colour (#RRGGBB or #RRGGBBAA)", label, key, value);
    return {};
  }
  return value;
}

// Everything is checked before anything is written, so `out` keeps its old values on failure.
// ParseEntry relies on this to keep the default position.
bool ReadPair(const json& value, float out[2]) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out[0] = value[0].get<float>();
  out[1] = value[1].get<float>();
  return true;
}

// Only a non-object or an unknown Type drops the entry; the other problems handled here leave a
// default in place. `index` is used for the log messages alone.
std::optional<EntryDefinition> ParseEntry(const json& e, size_t index, const std::string& label) {
  const std::string where = fmt::format("{0}: entry {1}", label, index);
  if (!e.is_object()) {
    LogError("{0} is not an object; skipped", where);
    return std::nullopt;
  }
  EntryDefinition entry;
  entry.type = e.value("Type", std::string());
  if (!OneOf(kPlacedEntryTypes, entry.type)) {
    LogError("{0} has Type \"{1}\", not one of Bonus, Glue, Portal, BounceBar, C4; skipped", where, entry.type);
    return std::nullopt;
  }
  if (e.contains("Position") && !ReadPair(e["Position"], entry.position))
    LogError("{0}: Position must be [x, y]; using [0, 0]", where);
  // ReadPair has already stored the pair when the sign is tested, so [2, -1] would stay in the
  // entry without the reset below. Position has no such range test and needs no reset.
  if (e.contains("Size") && (!ReadPair(e["Size"], entry.size) || entry.size[0] <= 0 || entry.size[1] <= 0)) {
    LogError("{0}: Size must be two positive numbers; using [1, 1]", where);
    entry.size[0] = entry.size[1] = 1;
  }
  if (e.contains("Rotation") && e["Rotation"].is_number()) entry.rotation = e["Rotation"].get<float>();
  entry.shellType = e.value("ShellType", std::string("NONE"));
  if (!OneOf(kShellTypes, entry.shellType)) {
    LogError("{0}: ShellType \"{1}\" is unknown; using NONE", where, entry.shellType);
    entry.shellType = "NONE";
  }
  entry.resType = e.value("ResType", std::string("GEMS"));
  if (!OneOf(kResTypes, entry.resType)) {
    LogError("{0}: ResType \"{1}\" is unknown; using GEMS", where, entry.resType);
    entry.resType = "GEMS";
  }
  if (e.contains("AdditionalInt") && e["AdditionalInt"].is_number_integer()) entry.additionalInt = e["AdditionalInt"].get<int>();
  if (e.contains("ConnectionIndex") && e["ConnectionIndex"].is_number_integer())
    entry.connectionIndex = e["ConnectionIndex"].get<int>();
  return entry;
}

// Appends to def.shells in file order. The same kind listed twice stays as two items, since counts
// are not merged here.
void ParseShells(const json& doc, LevelDefinition& def, const std::string& label) {
  if (!doc.contains("Shells")) return;
  if (!doc["Shells"].is_array()) {
    LogError("{0}: Shells must be a list of {{\"S\": \"Shell_...\", \"I\": count}}", label);
    return;
  }
  for (const json& s : doc["Shells"]) {
    const std::string id = s.is_object() ? s.value("S", std::string()) : std::string();
    // Zero stands for a missing or non-integer count, so the single test below refuses it along
    // with real zeros and negatives.
    const int count = s.is_object() && s.contains("I") && s["I"].is_number_integer() ? s["I"].get<int>() : 0;
    // rfind with position 0 tests for the prefix without searching further. "Shell_Bomb" yields
    // "Bomb", 6 being the length of "Shell_", and an id without the prefix yields an empty kind.
    const std::string kind = id.rfind("Shell_", 0) == 0 ? id.substr(6) : std::string();
    if (kind.empty() || kind == "NONE" || !OneOf(kShellTypes, kind) || count <= 0) {
      LogError("{0}: shell {1} is not a known shell identifier with a positive count; skipped", label, s.dump());
      continue;
    }
    def.shells.push_back({kind, count});
  }
}

}  // namespace

// std::hash may differ between standard libraries, which would change the default seed from one
// platform to another.
uint64_t StableHash(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ull;
  // Reading unsigned bytes matters: where char is signed, a byte above 127 would be sign-extended
  // and alter the high bits of the hash. The multiplication wraps modulo 2^64 by design.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::optional<LevelDefinition> ParseLevelDefinition(const std::string& text, const std::string& baseDir,
                                                    const std::string& label) {
  // The last argument turns parse exceptions off, so malformed text gives a discarded value that
  // the next line tests.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("{0}: not a JSON object", label);
    return std::nullopt;
  }
  LevelDefinition def;
  def.uid = doc.value("UID", std::string());
  if (!IsSafeIdentifier(def.uid)) {
    LogError("{0}: UID \"{1}\" must be 1-64 letters, digits, '_' or '-'", label, def.uid);
    return std::nullopt;
  }
  const std::string picture = doc.value("Picture", std::string());
  if (picture.empty()) {
    LogError("{0}: Picture is missing", label);
    return std::nullopt;
  }
  // Works on the text of the path alone, without touching the disk: "content/levels" and
  // "../art/pictures/x.svg" give "content/art/pictures/x.svg". An absolute Picture replaces
  // baseDir altogether.
  def.picture = (std::filesystem::path(baseDir) / picture).lexically_normal().string();
  // Zero stands for a missing or non-integer value and falls below the minimum of 2, so one range
  // check covers every case. Even 150.0 is refused, because JSON for Modern C++ stores it as a
  // float.
  def.triangles = doc.contains("Triangles") && doc["Triangles"].is_number_integer() ? doc["Triangles"].get<int>() : 0;
  if (def.triangles < 2 || def.triangles > kMaxTriangles) {
    LogError("{0}: Triangles must be a whole number from 2 to {1}", label, kMaxTriangles);
    return std::nullopt;
  }
  ParseShells(doc, def, label);
  def.sticker = doc.value("Sticker", std::string("NONE"));
  if (!OneOf(kStickers, def.sticker)) {
    LogError("{0}: Sticker \"{1}\" is unknown; using NONE", label, def.sticker);
    def.sticker = "NONE";
  }
  def.gradientTopColor = ColourMember(doc, "GradientTopColor", label);
  def.gradientBottomColor = ColourMember(doc, "GradientBottomColor", label);
  def.background = ColourMember(doc, "Background", label);
  if (doc.contains("PolygonMeshScale")) {
    if (doc["PolygonMeshScale"].is_number() && doc["PolygonMeshScale"].get<float>() > 0)
      def.polygonMeshScale = doc["PolygonMeshScale"].get<float>();
    else
      LogError("{0}: PolygonMeshScale must be a positive number; using 1.2", label);
  }
  if (doc.contains("Raster")) {
    const int raster = doc["Raster"].is_number_integer() ? doc["Raster"].get<int>() : 0;
    // def.raster still holds its default of 1024 when the message is written, so the log shows the
    // value that will be used.
    if (raster >= 64 && raster <= 4096) def.raster = raster;
    else LogError("{0}: Raster must be from 64 to 4096 pixels; using {1}", label, def.raster);
  }
  // A negative or fractional Seed is not an unsigned number and falls back to the hash of the UID
  // without a log line. An explicit 0 is kept as the seed.
  def.seed = doc.contains("Seed") && doc["Seed"].is_number_unsigned() ? doc["Seed"].get<uint64_t>() : StableHash(def.uid);
  if (doc.contains("Entries")) {
    // The index passed on counts positions in the JSON list, including dropped entries, so log
    // messages match the file even where def.entries is shorter.
    if (!doc["Entries"].is_array()) LogError("{0}: Entries must be a list", label);
    else
      for (size_t i = 0; i < doc["Entries"].size(); ++i)
        if (auto entry = ParseEntry(doc["Entries"][i], i, label)) def.entries.push_back(*entry);
  }
  return def;
}

// An empty file still reaches the parser and is refused there as not being a JSON object. The path
// doubles as the label in the log messages.
std::optional<LevelDefinition> LoadLevelDefinition(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    LogError("Level definition {0} cannot be read", path);
    return std::nullopt;
  }
  return ParseLevelDefinition(*text, std::filesystem::path(path).parent_path().string(), path);
}

}  // namespace pigmenta::bake
