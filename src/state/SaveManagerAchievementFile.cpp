// SaveManager's achievement file. The file lives beside the store, so a claimed reward (in
// the profile) and the claim (in the file) cannot share a commit by themselves. Inside a
// transaction the file's new bytes go into the store instead, in the same commit as the
// wallet; the file is replaced once that commit is on disk and the copy dropped after. A
// kill in between leaves the copy, which the next read puts in place: the claim and its
// gems are both kept, or neither.

#include <string>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "state/BinarySerializer.h"
#include "state/SaveLoadFileUtils.h"
#include "state/SaveManager.h"

namespace pigmenta {
namespace {

std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool SaveManager::WriteAchievementFile(std::span<const uint8_t> bytes) const {
  const std::string folder = DataFolderPath();
  return !folder.empty() && SaveLoadFileUtils::SaveBytesToFile(kAchievementFileName, folder, bytes);
}

void SaveManager::EndTransaction(Preferences& store) {
  const bool committed = store.EndBatch();
  // Only once the commit is on disk may the file run ahead of the store; while it failed the
  // copy stays, in memory, until a later save writes the file.
  if (--transactionDepth_ > 0 || !committed || !store.HasKey(kPendingAchievementFileKey)) return;
  const std::optional<std::string> bytes = DecodeBase64(store.GetString(kPendingAchievementFileKey));
  if (bytes && WriteAchievementFile(AsBytes(*bytes))) store.DeleteKey(kPendingAchievementFileKey);
}

std::optional<AchievementProgressData> SaveManager::TakePendingAchievementProgress() {
  Preferences* store = GetWorld().Services().Get<Preferences>();
  if (!store || !store->HasKey(kPendingAchievementFileKey)) return std::nullopt;
  const std::optional<std::string> bytes = DecodeBase64(store->GetString(kPendingAchievementFileKey));
  std::string failure = "it is not Base64 text";
  std::optional<AchievementProgressData> data;
  if (bytes) data = BinarySerializer::FromByteArray<AchievementProgressData>(AsBytes(*bytes), failure);
  if (!data) {
    LogError("the achievement progress of an interrupted save is unreadable ({0}); the file is read instead", failure);
    store->DeleteKey(kPendingAchievementFileKey);
    return std::nullopt;
  }
  LogWarning("the achievement progress of an interrupted save was put in place");
  if (WriteAchievementFile(AsBytes(*bytes))) store->DeleteKey(kPendingAchievementFileKey);
  return data;
}

std::optional<AchievementProgressData> SaveManager::GetAchievementProgressData() {
  if (std::optional<AchievementProgressData> pending = TakePendingAchievementProgress()) return pending;
  const std::string folder = DataFolderPath();
  if (folder.empty()) return std::nullopt;
  // Measured first so that an oversized file gets the same line as a damaged one.
  const std::optional<uintmax_t> size = SaveLoadFileUtils::FileSize(kAchievementFileName, folder);
  if (size && *size > BinarySerializer::kMaxBytes) {
    LogError("Failed to deserialize. Reason: {0} bytes is more than the {1} allowed", *size,
             BinarySerializer::kMaxBytes);
    return std::nullopt;
  }
  const std::optional<Bytes> bytes =
      SaveLoadFileUtils::LoadBytesFromFile(kAchievementFileName, folder, BinarySerializer::kMaxBytes);
  if (!bytes || bytes->empty()) return std::nullopt;
  std::string failure;
  std::optional<AchievementProgressData> data = BinarySerializer::FromByteArray<AchievementProgressData>(*bytes, failure);
  if (!data) LogError("Failed to deserialize. Reason: {0}", failure);
  return data;
}

bool SaveManager::SetAchievementProgressData(const AchievementProgressData* data) {
  if (!data) return false;
  const Bytes bytes = BinarySerializer::ToByteArray(*data);
  Preferences* store = GetWorld().Services().Get<Preferences>();
  if (transactionDepth_ > 0 && store) return store->SetString(kPendingAchievementFileKey, EncodeBase64(bytes));
  if (!WriteAchievementFile(bytes)) return false;
  // A copy an earlier transaction could not write is older than these bytes.
  if (store && store->HasKey(kPendingAchievementFileKey)) store->DeleteKey(kPendingAchievementFileKey);
  return true;
}

}  // namespace pigmenta
