/*
 * Walks parsed JSON beside a table of records and gathers every mismatch it meets as a line of
 * text, instead of stopping at the first. CheckSettingsRecord starts the walk, Check goes through
 * the members of one object, and CheckValue judges plain values itself but calls Check again for
 * nested records and lists. The path grows with each step down, so a report reads like
 * GeneralSettings.HealthSettings.Cost.Type. Only members present in the JSON are judged: a missing
 * field is not reported, and value ranges beyond the type are left to the callers' own tests.
 */
#include "game/config/SettingsSchema.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

namespace pigmenta {
namespace {

using nlohmann::json;

// Record and RecordList lead back into Check; the other kinds are decided on the spot. UInt16,
// Colour and ResType are narrower than the JSON type they arrive in, so each needs more than a
// type test.
enum class Kind { Int, UInt16, Float, Bool, String, Colour, ResType, Record, RecordList, FloatList };

// The null default lets plain kinds be written as {Kind::Int}. For Record and RecordList the name
// is required and must be a key of the table in Schema(), because Check looks it up there.
struct FieldKind {
  Kind kind;
  const char* record = nullptr;  // for Record and RecordList
};

using Fields = std::map<std::string, FieldKind>;

// Every record a settings file or language table holds, with all of its fields (also those the
// game keeps in the format but never reads).
const std::map<std::string, Fields>& Schema() {
  // Built once, on the first call, and handed out by reference afterwards. A record that a field
  // refers to needs an entry of its own, and a field added to a settings file must be added here
  // or the check reports it as unknown.
  static const std::map<std::string, Fields> schema = {
      {"StrInt", {{"S", {Kind::String}}, {"I", {Kind::Int}}}},
      {"IntInt", {{"I1", {Kind::Int}}, {"I2", {Kind::Int}}}},
      {"Resource", {{"Type", {Kind::ResType}}, {"Amount", {Kind::Record, "IntInt"}}}},
      {"UIBackMaterialParams",
       {{"ColorTop", {Kind::Colour}}, {"ColorBottom", {Kind::Colour}}, {"IsRadial", {Kind::Bool}}}},
      {"CatapultSettingsInfo",
       {{"MaxSpeed", {Kind::Float}}, {"TouchSensetivity", {Kind::Float}}, {"ShootHalfRange", {Kind::Float}}}},
      {"TapticSettingsInfo",
       {{"TapticOn", {Kind::Bool}}, {"TapticLength", {Kind::Int}}, {"TapticAmp", {Kind::Int}}}},
      {"HealthSettingsInfo",
       {{"Max", {Kind::Int}},
        {"TimeToRestoreSec", {Kind::Int}},
        {"NumToRestore", {Kind::Int}},
        {"Cost", {Kind::Record, "Resource"}}}},
      {"RocketSettings", {{"Cost", {Kind::Record, "Resource"}}, {"GetForAd", {Kind::Bool}}}},
      {"UIColorScheme",
       {{"PanelBackMaterialParams", {Kind::RecordList, "UIBackMaterialParams"}},
        {"CameraGradientTopColor", {Kind::Colour}},
        {"CameraGradientBottomColor", {Kind::Colour}},
        {"DefaultLevelBGColor", {Kind::Colour}},
        {"BasicUIColor", {Kind::Colour}}}},
      {"SubsSettings", {{"NumEverydayGems", {Kind::Int}}, {"ShellsList", {Kind::RecordList, "StrInt"}}}},
      {"GeneralSettings",
       {{"Name", {Kind::String}},
        {"NumLevelsInSeriesForGems", {Kind::Int}},
        {"NumGemsForLevelSeries", {Kind::Int}},
        {"NumHealthAtStart", {Kind::Int}},
        {"NumGemsAtStart", {Kind::Int}},
        {"ShellLifetime", {Kind::Float}},
        {"AddShellsPriceCoeff", {Kind::Float}},
        {"CatapultSettings", {Kind::Record, "CatapultSettingsInfo"}},
        {"TapticSettings", {Kind::Record, "TapticSettingsInfo"}},
        {"HealthSettings", {Kind::Record, "HealthSettingsInfo"}},
        {"RocketSettings", {Kind::Record, "RocketSettings"}},
        {"UIColorScheme", {Kind::Record, "UIColorScheme"}},
        {"AddShellsList", {Kind::RecordList, "StrInt"}},
        {"ReplayLevelShellsList", {Kind::RecordList, "StrInt"}},
        {"LevelRateUsShowFirstTime", {Kind::UInt16}},
        {"BlinkColor", {Kind::Colour}},
        {"BlinkFrequency", {Kind::Float}},
        {"CanSwitchShells", {Kind::Bool}},
        {"GemsForAd", {Kind::Int}},
        {"PrivacyPolicyUrl", {Kind::String}},
        {"StorePageUrl", {Kind::String}},
        {"ConnectivityCheckUrl", {Kind::String}},
        {"AdNetworkKey", {Kind::String}},
        {"AttributionDevKey", {Kind::String}},
        {"MetricsApiKey", {Kind::String}},
        {"SubsSettings", {Kind::Record, "SubsSettings"}},
        {"WireframeColor", {Kind::Colour}},
        {"NextLevelShellsList", {Kind::RecordList, "StrInt"}},
        {"TutorPolyArts", {Kind::RecordList, "StrInt"}}}},
      {"ShellInfo", {{"UID", {Kind::String}}, {"Vals", {Kind::FloatList}}}},
      {"ShellSettings", {{"Name", {Kind::String}}, {"Entries", {Kind::RecordList, "ShellInfo"}}}},
      {"ShopEntryInfo",
       {{"UID", {Kind::String}}, {"SKU", {Kind::String}}, {"Reward", {Kind::RecordList, "Resource"}}}},
      {"ShopSettings", {{"Name", {Kind::String}}, {"Entries", {Kind::RecordList, "ShopEntryInfo"}}}},
      {"AchievementLevelInfo",
       {{"Goal", {Kind::Record, "IntInt"}},
        {"AdditionalCoef", {Kind::Float}},
        {"PossibleReward", {Kind::RecordList, "Resource"}}}},
      {"AchievementInfo", {{"UID", {Kind::String}}, {"Levels", {Kind::RecordList, "AchievementLevelInfo"}}}},
      {"AchievementSettings",
       {{"Name", {Kind::String}},
        {"DailyCount", {Kind::Int}},
        {"Permanent", {Kind::RecordList, "AchievementInfo"}},
        {"Daily", {Kind::RecordList, "AchievementInfo"}}}},
      {"DailyBonusSettings",
       {{"Name", {Kind::String}},
        {"DisplayDays", {Kind::Int}},
        {"Entries", {Kind::RecordList, "Resource"}},
        {"LevelDailyBonusShowFirstTime", {Kind::UInt16}}}},
      {"LocaleEntry", {{"SID", {Kind::String}}, {"LString", {Kind::String}}}},
      {"LocaleData", {{"LanguageCode", {Kind::String}}, {"Data", {Kind::RecordList, "LocaleEntry"}}}},
  };
  return schema;
}

bool IsInt32(const json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
  const int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
}

// Accepts one optional '#' and then exactly 6 or 8 hex digits, so "445566" and "#112233" pass and
// "#FFF" does not. The length test also rejects empty text, for which all_of is true. The cast is
// needed because isxdigit is undefined for negative char values.
bool IsColour(const json& v) {
  if (!v.is_string()) return false;
  std::string_view text = v.get_ref<const std::string&>();
  if (text.starts_with('#')) text.remove_prefix(1);
  const bool hex = std::all_of(text.begin(), text.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  return hex && (text.size() == 6 || text.size() == 8);
}

// Takes the exact names or the integers 0 and 1. "Gems" fails on its case, and 1.0 fails because
// it is not stored as an integer.
bool IsResType(const json& v) {
  if (v.is_string()) return v == "GEMS" || v == "HEALTH";
  return v.is_number_integer() && (v == 0 || v == 1);
}

// Declared ahead because Check and CheckValue call each other.
void Check(const json& value, const std::string& record, const std::string& path,
           std::vector<std::string>& out);

void CheckValue(const json& v, const FieldKind& field, const std::string& path,
                std::vector<std::string>& out) {
  bool ok = true;
  switch (field.kind) {
    case Kind::Int:
      ok = IsInt32(v);
      break;
    case Kind::UInt16:
      // A value too large for int64_t turns negative in the conversion and so fails the lower
      // bound.
      ok = v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 65535;
      break;
    case Kind::Float:
      // Integers count as well, so a speed may be written as 30 instead of 30.0.
      ok = v.is_number();
      break;
    case Kind::Bool:
      ok = v.is_boolean();
      break;
    case Kind::String:
      ok = v.is_string();
      break;
    case Kind::Colour:
      ok = IsColour(v);
      break;
    case Kind::ResType:
      ok = IsResType(v);
      break;
    case Kind::Record:
      // Check adds its own lines with longer paths, so this returns without reaching the general
      // message below.
      Check(v, field.record, path, out);
      return;
    case Kind::RecordList:
      // Something other than a list leaves the switch and gets the general message. A real list
      // gets a report per faulty entry, each with its index in the path.
      if (!v.is_array()) {
        ok = false;
        break;
      }
      for (size_t i = 0; i < v.size(); ++i)
        Check(v[i], field.record, path + "[" + std::to_string(i) + "]", out);
      return;
    case Kind::FloatList:
      ok = v.is_array();
      // The flag stays false once it is cleared. A list such as [1, "two", 3] therefore gives one
      // line showing the whole list, not one per item.
      for (const json& item : v) ok = ok && item.is_number();
      break;
  }
  if (!ok) out.push_back(path + ": unexpected value " + v.dump());
}

void Check(const json& value, const std::string& record, const std::string& path,
           std::vector<std::string>& out) {
  // Null is refused here too. There are no members to visit, so the walk ends at this point of the
  // tree.
  if (!value.is_object()) {
    out.push_back(path + ": expected a " + record + " object, found " + value.dump());
    return;
  }
  // at() throws for a name the table lacks. CheckSettingsRecord has tested the starting name;
  // nested names come from the table itself.
  const Fields& fields = Schema().at(record);
  for (const auto& [name, member] : value.items()) {
    const std::string memberPath = path + "." + name;
    const auto field = fields.find(name);
    if (field == fields.end()) {
      // Nothing beneath an unknown member is examined, so one misspelt name gives one line however
      // much it contains.
      out.push_back(memberPath + ": not a field of " + record);
      continue;
    }
    CheckValue(member, field->second, memberPath, out);
  }
}

}  // namespace

std::vector<std::string> CheckSettingsRecord(const nlohmann::json& value, const std::string& record) {
  std::vector<std::string> problems;
  // An unknown name is returned as a problem line, so a caller's mistake shows up in the test
  // output instead of as an exception from at().
  if (!Schema().contains(record)) return {"no record named " + record};
  // The record name is passed twice: once to select the fields and once as the start of each
  // reported path.
  Check(value, record, record, problems);
  return problems;
}

}  // namespace pigmenta
