/*
 * Keeps channels and notifications in two maps, by id, and mirrors them to a JSON file. The
 * constructor loads the file once; after that the maps are the truth, and a method that changes
 * them rewrites the whole file through Write. The free functions convert entries in both
 * directions, and reading is strict about the fields that decide identity and timing but lenient
 * about plain texts. Channels come before notifications everywhere, because a notification is
 * accepted only if its channel is known.
 */
#include "platform/desktop/DesktopNotificationPlatform.h"

#include <nlohmann/json.hpp>

#include <optional>

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/AtomicFile.h"

namespace pigmenta {
namespace {

using nlohmann::json;

// A schedule holds a handful of entries; anything far larger is not our file.
constexpr std::size_t kMaxScheduleBytes = std::size_t{1} << 20;

// Red 255, green 128, blue 0 and alpha 255 give "#FF8000FF", the form ReadAccent takes back.
std::string AccentText(const LocalNotification& n) {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", n.AccentRed, n.AccentGreen, n.AccentBlue, n.AccentAlpha);
}

// "#RRGGBBAA" into the notification's accent; false when it is not that form.
bool ReadAccent(const std::string& text, LocalNotification& n) {
  if (text.size() != 9 || text[0] != '#') return false;
  uint8_t parts[4] = {};
  for (int i = 0; i < 4; ++i) {
    unsigned value = 0;
    for (int k = 0; k < 2; ++k) {
      // Channel i takes the two characters from 1 + i * 2: for i = 1 these are characters 3 and 4.
      // A pair "8A" builds up as 8, then 8 * 16 + 10 = 138.
      const char c = text[static_cast<size_t>(1 + i * 2 + k)];
      const int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    parts[i] = static_cast<uint8_t>(value);
  }
  // The notification is touched only after all eight digits proved valid, so a bad text leaves its
  // accent as it was.
  n.AccentRed = parts[0];
  n.AccentGreen = parts[1];
  n.AccentBlue = parts[2];
  n.AccentAlpha = parts[3];
  return true;
}

// Importance is stored as a word; on reading, anything other than "high", including a missing
// member, gives a channel without high importance.
json ToJson(const NotificationChannel& c) {
  return {{"id", c.Id}, {"name", c.Name}, {"description", c.Description},
          {"importance", c.HighImportance ? "high" : "default"}};
}

json ToJson(const LocalNotification& n) {
  return {{"id", n.Id},
          {"title", n.Title},
          {"body", n.Body},
          {"delivery", n.DeliveryTime.ToIso()},
          {"smallIcon", n.SmallIcon},
          {"largeIcon", n.LargeIcon},
          {"accentColor", AccentText(n)},
          {"channel", n.ChannelId}};
}

// A missing member and one of the wrong type both give an empty string, so a hand-edited file
// cannot make the conversion throw here.
std::string StringOr(const json& object, const char* member) {
  const auto it = object.find(member);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<NotificationChannel> ChannelFromJson(const json& entry) {
  // The id is the map key, and RegisterChannel refuses an empty one too; an absent name or
  // description is tolerated.
  if (!entry.is_object() || StringOr(entry, "id").empty()) return std::nullopt;
  return NotificationChannel{StringOr(entry, "id"), StringOr(entry, "name"), StringOr(entry, "description"),
                             StringOr(entry, "importance") == "high"};
}

std::optional<LocalNotification> NotificationFromJson(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.find("id");
  // A missing delivery reaches ParseIso as an empty string, so absent and malformed times are both
  // handled by the one test of the result below.
  const auto delivery = LocalDateTime::ParseIso(StringOr(entry, "delivery"));
  if (id == entry.end() || !id->is_number_integer() || !delivery) return std::nullopt;
  const int64_t idValue = id->get<int64_t>();
  // The range is checked before narrowing: 3000000000 does not fit an int, and a wrapped value
  // could take the place of another notification.
  if (idValue < INT32_MIN || idValue > INT32_MAX) return std::nullopt;
  LocalNotification n;
  n.Id = static_cast<int>(idValue);
  n.Title = StringOr(entry, "title");
  n.Body = StringOr(entry, "body");
  n.DeliveryTime = *delivery;
  n.SmallIcon = StringOr(entry, "smallIcon");
  n.LargeIcon = StringOr(entry, "largeIcon");
  n.ChannelId = StringOr(entry, "channel");
  // Unlike the titles and icons, a missing or malformed accent rejects the whole entry.
  if (!ReadAccent(StringOr(entry, "accentColor"), n)) return std::nullopt;
  return n;
}

}  // namespace

DesktopNotificationPlatform::DesktopNotificationPlatform(AppFolders& folders, const WallClock& clock)
    : clock_(clock), path_(folders.DataPath(kScheduleFileName)) {
  Load();
}

void DesktopNotificationPlatform::Load() {
  // Without a usable path the platform works in memory alone; Write has the same guard.
  if (path_.empty()) return;
  const std::optional<std::string> text = ReadFile(path_, kMaxScheduleBytes);
  // A file that cannot be read, as on a first run, leaves the schedule empty with no warning from
  // here.
  if (!text) return;
  std::string failure;
  // A parse failure becomes a discarded value, which is not an object, so broken JSON and a wrong
  // top-level type share the warning below.
  const json schedule = ReadJson(*text, JsonLimits::Document(), failure).value_or(json::value_t::discarded);
  if (!schedule.is_object()) {
    LogWarning("{0} is not a notification schedule; it is replaced at the next change", path_);
    return;
  }
  int dropped = 0;
  if (const auto channels = schedule.find("channels"); channels != schedule.end() && channels->is_array()) {
    for (const json& entry : *channels) {
      if (auto channel = ChannelFromJson(entry)) {
        // Of two entries with the same id the later one wins, here and for the notifications.
        channels_[channel->Id] = std::move(*channel);
      } else {
        ++dropped;
      }
    }
  }
  if (const auto list = schedule.find("scheduled"); list != schedule.end() && list->is_array()) {
    for (const json& entry : *list) {
      auto notification = NotificationFromJson(entry);
      // This needs the channels loaded above: an entry whose channel is unknown or was itself
      // dropped is dropped and counted as well.
      if (notification && channels_.count(notification->ChannelId) != 0) {
        scheduled_[notification->Id] = std::move(*notification);
      } else {
        ++dropped;
      }
    }
  }
  if (dropped > 0) LogWarning("{0}: {1} unreadable entries dropped", path_, dropped);
}

void DesktopNotificationPlatform::Write() const {
  if (path_.empty()) return;
  json channels = json::array();
  for (const auto& [id, channel] : channels_) channels.push_back(ToJson(channel));
  json scheduled = json::array();
  for (const auto& [id, notification] : scheduled_) scheduled.push_back(ToJson(notification));
  // Load does not read appInForeground back; each run starts in the foreground.
  const json schedule = {
      {"appInForeground", inForeground_}, {"channels", std::move(channels)}, {"scheduled", std::move(scheduled)}};
  // A failed write has logged its line; the schedule stays right in memory and the next
  // change tries again.
  WriteFileAtomically(path_, schedule.dump(2) + "\n");
}

bool DesktopNotificationPlatform::IsDelivered(const LocalNotification& notification) const {
  // Delivery is worked out from the clock on each call and not stored, so a notification due at
  // this very second is already delivered, and setting the clock back makes it pending again.
  return notification.DeliveryTime.ToSeconds() <= clock_.NowSeconds();
}

void DesktopNotificationPlatform::RegisterChannel(const NotificationChannel& channel) {
  if (channel.Id.empty()) {
    LogError("a notification channel needs an id; \"{0}\" is not registered", channel.Name);
    return;
  }
  auto [it, added] = channels_.try_emplace(channel.Id, channel);
  if (!added) {
    // Registering an unchanged channel, as a game may do at every start, leaves the file alone.
    if (it->second == channel) return;
    it->second = channel;
  }
  Write();
}

void DesktopNotificationPlatform::Schedule(const LocalNotification& notification) {
  // An entry without its channel would not survive a restart, since Load drops it.
  if (channels_.count(notification.ChannelId) == 0) {
    LogError("notification {0} names the unregistered channel \"{1}\"; it is not scheduled", notification.Id,
             notification.ChannelId);
    return;
  }
  const LocalDateTime& t = notification.DeliveryTime;
  // The fields can be filled in freely, so each is checked before it is stored: hour 24 or second
  // 60 is refused, and an earlier notification with the same id then stays.
  if (!LocalDateTime::IsValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59) {
    LogError("notification {0} has no valid delivery time; it is not scheduled", notification.Id);
    return;
  }
  // Assignment by id replaces a pending or delivered entry alike. The file is written even when
  // nothing differs.
  scheduled_[notification.Id] = notification;
  Write();
}

void DesktopNotificationPlatform::Cancel(int id) {
  // An unknown id erases nothing and so costs no write.
  if (scheduled_.erase(id) != 0) Write();
}

void DesktopNotificationPlatform::CancelAll() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Write();
}

void DesktopNotificationPlatform::Dismiss(int id) {
  const auto it = scheduled_.find(id);
  // A pending notification is left in place; Cancel is the call that removes it regardless of
  // time.
  if (it == scheduled_.end() || !IsDelivered(it->second)) return;
  scheduled_.erase(it);
  Write();
}

void DesktopNotificationPlatform::DismissAll() {
  // The size is compared afterwards so that the file is rewritten only if something delivered was
  // removed.
  const size_t before = scheduled_.size();
  std::erase_if(scheduled_, [this](const auto& entry) { return IsDelivered(entry.second); });
  if (scheduled_.size() != before) Write();
}

void DesktopNotificationPlatform::OnBackground() {
  // A repeated call changes nothing and skips the write; OnForeground mirrors this.
  if (!inForeground_) return;
  inForeground_ = false;
  Write();
}

void DesktopNotificationPlatform::OnForeground() {
  if (inForeground_) return;
  inForeground_ = true;
  Write();
}

// Returns copies in ascending id order, the map's order, with delivered ones still included until
// they are dismissed or cancelled.
std::vector<LocalNotification> DesktopNotificationPlatform::Scheduled() const {
  std::vector<LocalNotification> all;
  all.reserve(scheduled_.size());
  for (const auto& [id, notification] : scheduled_) all.push_back(notification);
  return all;
}

std::vector<NotificationChannel> DesktopNotificationPlatform::Channels() const {
  std::vector<NotificationChannel> all;
  all.reserve(channels_.size());
  for (const auto& [id, channel] : channels_) all.push_back(channel);
  return all;
}

}  // namespace pigmenta
