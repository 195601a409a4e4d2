/*
 * Keeps a list of imported pictures in step with their folders on disk. Scan rebuilds the list
 * through ReadPicture; Store and Remove change the disk first, then the list, then raise
 * OnChanged, which Scan does not. The name ties the parts together: the UID is built from it, and
 * PictureFolder gets the folder back out of the UID. Templates and meshes stay on disk and are
 * read on request, for listed UIDs only, so pictures from earlier runs are found only after a
 * Scan.
 */
#include "config/MyPictures.h"

#include <algorithm>
#include <random>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/template/Template.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInfoFile = "picture.json";
constexpr const char* kTemplateFile = "level.cbor";
constexpr const char* kMeshFile = "gallery.mesh.cbor";
// Work folders: being written, or being deleted. Hidden, and never a valid picture name.
constexpr std::string_view kIncomingPrefix = ".incoming-";
constexpr std::string_view kRemovingPrefix = ".removing-";
constexpr size_t kMaxInfoBytes = 64 * 1024;

// Two random numbers make a clash with a leftover work folder unlikely.
std::string WorkFolderName(std::string_view prefix) {
  std::random_device device;
  return std::string(prefix) + std::to_string(device()) + std::to_string(device());
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
  // Inside a work folder nobody reads yet; the folder's rename is what makes it appear.
  return WriteFileAtomically(path.string(), bytes);
}

}  // namespace

MyPictures::MyPictures(fs::path folder) : folder_(std::move(folder)) {}

// Gives a picture only if its record parses and both content files exist. The contents of those
// two are not read here, so a corrupt one shows up first in ReadTemplate or ReadGalleryMesh.
std::optional<MyPicture> MyPictures::ReadPicture(const fs::path& folder) const {
  const std::optional<std::string> text = ReadFile((folder / kInfoFile).string(), kMaxInfoBytes);
  std::string failure;
  const std::optional<nlohmann::json> info = text ? ReadJson(*text, JsonLimits::Record(), failure) : std::nullopt;
  const std::string name = folder.filename().string();
  // The recorded name must match the folder's: a folder renamed by hand from "Cat" to "Dog" still
  // says "Cat" and is refused.
  if (!info || !info->is_object() || info->value("Name", std::string()) != name) return std::nullopt;
  std::error_code error;
  if (!fs::is_regular_file(folder / kTemplateFile, error) || !fs::is_regular_file(folder / kMeshFile, error))
    return std::nullopt;
  MyPicture picture;
  picture.Name = name;
  picture.UID = UidFor(name);
  picture.Pieces = info->value("Pieces", 0);
  picture.Order = info->value("Order", int64_t{0});
  return picture;
}

void MyPictures::Scan() {
  // Cleared before the folder is looked at, so a missing folder gives an empty list. Pointers from
  // an earlier Find are invalid from here on.
  pictures_.clear();
  std::error_code error;
  if (!fs::is_directory(folder_, error)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    // Tested before the name check, which would refuse the leading dot and leave the work folder
    // lying there.
    if (name.starts_with(kIncomingPrefix) || name.starts_with(kRemovingPrefix)) {
      // Left by an import or a removal that did not finish: never a picture.
      fs::remove_all(entry.path(), error);
      continue;
    }
    if (!entry.is_directory(error)) continue;
    if (CheckPictureName(name) != PictureNameProblem::None) continue;
    if (std::optional<MyPicture> picture = ReadPicture(entry.path())) {
      pictures_.push_back(std::move(*picture));
    } else {
      LogWarning("{0} is not a complete imported picture; it is not shown", entry.path().string());
    }
  }
  // Directory iteration has no fixed order; the name settles equal Order values, so the list comes
  // out the same on each scan.
  std::sort(pictures_.begin(), pictures_.end(), [](const MyPicture& a, const MyPicture& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Name < b.Name;
  });
}

// The pointer leads into pictures_ and lasts only until the list next changes: Scan, Store or
// Remove can invalidate it.
const MyPicture* MyPictures::Find(std::string_view uid) const {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(), [uid](const MyPicture& p) { return p.UID == uid; });
  return found == pictures_.end() ? nullptr : &*found;
}

PictureNameProblem MyPictures::CheckName(std::string_view name) const {
  const PictureNameProblem problem = CheckPictureName(name);
  if (problem != PictureNameProblem::None) return problem;
  std::error_code error;
  // The folder, not only the list: a damaged picture still holds its name.
  if (Find(UidFor(name)) || fs::exists(folder_ / fs::path(std::string(name)), error)) return PictureNameProblem::Taken;
  return PictureNameProblem::None;
}

// Tries the numbers 2 to 999. When none is free it gives `base` back although it failed the check,
// so the caller still has to check the name.
std::string MyPictures::FreeName(std::string_view base) const {
  if (CheckName(base) == PictureNameProblem::None) return std::string(base);
  for (int n = 2; n < 1000; ++n) {
    // The suffix is plain ASCII, so its byte size is also its character count. With a limit of 40,
    // " 2" leaves 38 characters for the base and " 10" leaves 37. Trimming after the cut avoids a
    // double space where the cut lands just behind one.
    const std::string suffix = " " + std::to_string(n);
    const std::string name =
        TrimPictureName(CutPictureName(base, kMaxPictureNameChars - suffix.size())) + suffix;
    if (CheckName(name) == PictureNameProblem::None) return name;
  }
  return std::string(base);
}

std::optional<MyPicture> MyPictures::Store(std::string_view name, const MyPictureFiles& files) {
  if (const PictureNameProblem problem = CheckName(name); problem != PictureNameProblem::None) {
    LogError("The picture name \"{0}\" cannot be used", name);
    return std::nullopt;
  }
  std::error_code error;
  fs::create_directories(folder_, error);
  // A sibling of the target, so the rename stays within one folder and need not copy between file
  // systems.
  const fs::path work = folder_ / WorkFolderName(kIncomingPrefix);
  const fs::path target = folder_ / fs::path(std::string(name));
  MyPicture picture;
  picture.Name = std::string(name);
  picture.UID = UidFor(name);
  picture.Pieces = files.pieces;
  // One past the highest Order in the list: with 0 and 3 present the new picture gets 4, and the
  // first picture gets 0. Gaps left by removals below the highest are not filled.
  for (const MyPicture& p : pictures_) picture.Order = std::max(picture.Order, p.Order + 1);
  const nlohmann::json info = {{"Name", picture.Name}, {"Pieces", picture.Pieces}, {"Order", picture.Order},
                               {"Source", files.source}};
  // The chain stops at the first failure. create_directory also gives false when the folder
  // already exists, so a clash of work names fails here and never mixes two pictures.
  const bool written = fs::create_directory(work, error) && WriteAll(work / kTemplateFile, files.templateCbor) &&
                       WriteAll(work / kMeshFile, files.meshCbor) && WriteAll(work / kInfoFile, info.dump(2) + "\n");
  if (written) fs::rename(work, target, error);
  // `error` is set by a failed folder creation or rename; WriteAll reports only false, hence the
  // fixed text in the message.
  if (!written || error) {
    LogError("The picture \"{0}\" could not be stored in {1}: {2}", name, folder_.string(),
             error ? error.message() : "a file could not be written");
    fs::remove_all(work, error);
    return std::nullopt;
  }
  // Appending keeps the list sorted, as the new Order is the highest. Listeners are told
  // afterwards, so they already find the picture.
  pictures_.push_back(picture);
  OnChanged.Raise();
  return picture;
}

bool MyPictures::Remove(std::string_view uid) {
  const MyPicture* picture = Find(uid);
  if (!picture) {
    LogError("There is no imported picture {0} to remove", uid);
    return false;
  }
  std::error_code error;
  const fs::path away = folder_ / WorkFolderName(kRemovingPrefix);
  // The rename decides whether the removal counts. If it fails, folder and list both stay as they
  // were.
  fs::rename(PictureFolder(uid), away, error);
  if (error) {
    LogError("The picture \"{0}\" could not be removed: {1}", picture->Name, error.message());
    return false;
  }
  fs::remove_all(away, error);  // a leftover is deleted by the next scan
  std::erase_if(pictures_, [uid](const MyPicture& p) { return p.UID == uid; });
  OnChanged.Raise();
  return true;
}

// Needs a UID that starts with kUidPrefix: "mine:Cat" loses five characters and gives the folder
// "Cat". The callers look the UID up in the list first, which ensures this.
fs::path MyPictures::PictureFolder(std::string_view uid) const {
  return folder_ / fs::path(std::string(uid.substr(kUidPrefix.size())));
}

std::shared_ptr<const Template> MyPictures::ReadTemplate(std::string_view uid) const {
  std::string name(uid);
  // Turns a template name into the picture's UID: "mine:Cat_level" loses six characters and
  // becomes "mine:Cat".
  if (name.ends_with("_level")) name.resize(name.size() - 6);
  if (!Find(name)) {
    LogError("Imported picture {0} is not known", uid);
    return nullptr;
  }
  const std::optional<std::string> bytes = ReadFile((PictureFolder(name) / kTemplateFile).string());
  if (!bytes) {
    LogError("Imported picture {0} has no readable template", name);
    return nullptr;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  // The span points into `bytes`, which stays alive until the call returns.
  return Template::FromCbor(name + "_level", std::span<const uint8_t>(data, bytes->size()));
}

std::optional<nlohmann::json> MyPictures::ReadGalleryMesh(std::string_view uid) const {
  if (!Find(uid)) return std::nullopt;
  const std::optional<std::string> bytes = ReadFile((PictureFolder(uid) / kMeshFile).string());
  std::string failure;
  std::optional<nlohmann::json> mesh = bytes ? ReadCbor(*bytes, JsonLimits::Content(), failure) : std::nullopt;
  // `failure` is empty in this message when the file could not be read at all, and holds the
  // parser's reason when it was read but refused.
  if (!mesh || !mesh->is_object()) {
    LogError("Imported picture {0} has no readable gallery mesh {1}", uid, failure);
    return std::nullopt;
  }
  return mesh;
}

}  // namespace pigmenta
