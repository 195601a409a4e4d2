#include "state/Persistence.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"

namespace pigmenta {
namespace {

constexpr std::string_view kVisitedTimesMember = "visitedTimes";

bool HasStore(const Preferences* store, std::string_view operation) {
  if (store) return true;
  LogError("{0}: no preferences store, nothing read or written", operation);
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number in text[from, from + count), all ASCII digits; nothing otherwise.
std::optional<int> Digits(std::string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "MM/dd/yyyy HH:mm", exactly: fixed widths, ASCII digits and separators, nothing around.
std::optional<LocalDateTime> ParseStamp(std::string_view text) {
  if (text.size() != 16 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':') {
    return std::nullopt;
  }
  const auto month = Digits(text, 0, 2);
  const auto day = Digits(text, 3, 2);
  const auto year = Digits(text, 6, 4);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  if (!month || !day || !year || !hour || !minute) return std::nullopt;
  if (!LocalDateTime::IsValidDate(*year, *month, *day) || *hour > 23 || *minute > 59) return std::nullopt;
  return LocalDateTime{*year, *month, *day, *hour, *minute, 0};
}

// The stored visit counts as written (any length), or nothing when absent or unreadable.
// Entries that are not counts read as 0: the record stays usable for the hours it does hold.
std::optional<std::vector<int64_t>> ReadVisitRecord(const Preferences& store) {
  if (!store.HasKey(Persistence::kVisitedTimeKey)) return std::nullopt;
  const std::string text = store.GetString(Persistence::kVisitedTimeKey);
  std::string failure;
  const nlohmann::json record =
      ReadJson(text, JsonLimits::Record(), failure).value_or(nlohmann::json::value_t::discarded);
  const auto member = record.is_object() ? record.find(kVisitedTimesMember) : record.end();
  if (!record.is_object() || member == record.end() || !member->is_array()) {
    LogWarning("VisitedTime cannot be read, visits start again from none: {0}", text);
    return std::nullopt;
  }
  std::vector<int64_t> counts;
  counts.reserve(member->size());
  bool badEntry = false;
  for (const nlohmann::json& entry : *member) {
    int64_t count = 0;
    if (entry.is_number_unsigned()) {
      count = static_cast<int64_t>(
          std::min<uint64_t>(entry.get<uint64_t>(), static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
    } else if (entry.is_number_integer() && entry.get<int64_t>() >= 0) {
      count = entry.get<int64_t>();
    } else {
      badEntry = true;
    }
    counts.push_back(count);
  }
  if (badEntry) LogWarning("VisitedTime holds entries that are not visit counts; they count as 0");
  return counts;
}

void WriteVisitRecord(Preferences& store, const std::vector<int64_t>& counts) {
  nlohmann::json record;
  record[kVisitedTimesMember] = counts;
  store.SetString(Persistence::kVisitedTimeKey, record.dump());
}

}  // namespace

Preferences* Persistence::StoreOf(const World& world) { return world.Services().Get<Preferences>(); }

std::string Persistence::FormatTime(const LocalDateTime& time) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", time.month, time.day, time.year, time.hour, time.minute);
}

void Persistence::SaveTimeToPersist(Preferences* store, std::string_view key, const LocalDateTime& time) {
  if (!HasStore(store, "SaveTimeToPersist")) return;
  if (!LocalDateTime::IsValidDate(time.year, time.month, time.day) || time.hour < 0 || time.hour > 23 ||
      time.minute < 0 || time.minute > 59) {
    LogError("SaveTimeToPersist: {0} is not a time that can be stored under {1}", time.ToIso(), key);
    return;
  }
  store->SetString(key, FormatTime(time));
}

LocalDateTime Persistence::GetTimeFromPersist(std::string_view text) {
  if (text.empty()) return kZeroDate;
  if (const auto parsed = ParseStamp(text)) return *parsed;
  LogError("Error parsing Time!");
  return kZeroDate;
}

LocalDateTime Persistence::GetTimeFromPersistByKey(const Preferences* store, std::string_view key) {
  if (!HasStore(store, "GetTimeFromPersistByKey") || !store->HasKey(key)) return kZeroDate;
  // An integer under the key reads back as this default, which is no stamp, so it is
  // reported as unreadable rather than passing silently for "never".
  return GetTimeFromPersist(store->GetString(key, "not a time stamp"));
}

bool Persistence::IsHasSavedLang(const Preferences* store) {
  return HasStore(store, "IsHasSavedLang") && store->HasKey(kLangKey);
}

int Persistence::Lang(const Preferences* store) {
  if (!HasStore(store, "Lang")) return kLangEnglish;
  const int64_t stored = store->GetInt(kLangKey, kLangEnglish);
  if (stored != kLangEnglish && stored != kLangRussian) {
    LogWarning("Lang holds {0}, which is no known language; English is used", stored);
    return kLangEnglish;
  }
  return static_cast<int>(stored);
}

void Persistence::SetLang(Preferences* store, int lang) {
  if (!HasStore(store, "SetLang")) return;
  if (lang != kLangEnglish && lang != kLangRussian) {
    LogError("SetLang: {0} is no known language, the choice is kept as it was", lang);
    return;
  }
  store->SetInt(kLangKey, lang);
}

void Persistence::AddVisitedTime(Preferences* store, const LocalDateTime& now) {
  if (!HasStore(store, "AddVisitedTime")) return;
  const LocalDateTime last = GetLastActiveTime(store);
  // Both directions: a clock set back (by the player, or a time zone change) must not stop
  // visits from being counted until it catches up again.
  if (last != kZeroDate) {
    const int64_t gap = now.ToSeconds() - last.ToSeconds();
    if (gap < kVisitGapSeconds && gap > -kVisitGapSeconds) return;
  }
  std::vector<int64_t> counts = ReadVisitRecord(*store).value_or(std::vector<int64_t>{});
  // A record of any other length is fitted to one entry per hour: a short one keeps the
  // hours it has, and no hour can index past its end.
  counts.resize(kHoursPerDay, 0);
  const size_t hour = static_cast<size_t>(std::clamp(now.hour, 0, 23));
  if (counts[hour] < std::numeric_limits<int64_t>::max()) ++counts[hour];
  WriteVisitRecord(*store, counts);
  SetLastActiveTime(store, now);
}

int Persistence::GetMostVisitedTime(const Preferences* store) {
  if (!HasStore(store, "GetMostVisitedTime")) return kDefaultVisitHour;
  const auto counts = ReadVisitRecord(*store);
  if (!counts) return kDefaultVisitHour;
  if (counts->size() < 2) return 0;
  // Entries past the last hour cannot name an hour of the day.
  const auto end = counts->begin() + static_cast<std::ptrdiff_t>(std::min(counts->size(), kHoursPerDay));
  // max_element keeps the first of equal maxima, so the lowest hour wins a tie.
  return static_cast<int>(std::max_element(counts->begin(), end) - counts->begin());
}

LocalDateTime Persistence::GetLastActiveTime(const Preferences* store) {
  return GetTimeFromPersistByKey(store, kLastActiveTimeKey);
}

void Persistence::SetLastActiveTime(Preferences* store, const LocalDateTime& now) {
  SaveTimeToPersist(store, kLastActiveTimeKey, now);
}

}  // namespace pigmenta
