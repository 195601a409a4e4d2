#pragma once
// MyPictures: the player's own pictures, baked into levels and kept in the data folder
// (never in the shipped content), one folder per picture under "<data>/pictures":
//
//   <Name>/picture.json       {"Name", "Pieces", "Order", "Source"}
//   <Name>/level.cbor         the picture template "<UID>_level", as the baker writes it
//   <Name>/gallery.mesh.cbor  the gallery mesh
//
// A picture's level identifier is kUidPrefix + its name: no configured level's identifier
// can hold a ':' (the baker allows letters, digits, '_' and '-'), so the two never collide,
// and no content bundle can be asked for one by mistake (':' is not a safe asset name).
//
// Nothing is ever half-written: a picture is written into a hidden work folder, then renamed
// into place in one step; a removal renames the folder away first. Work folders left by a
// crash are deleted at the next scan. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/PictureName.h"
#include "engine/core/Event.h"

namespace pigmenta {

class Template;

struct MyPicture {
  std::string Name;
  std::string UID;
  int32_t Pieces = 0;
  /// Import order: the gallery shows pictures in it.
  int64_t Order = 0;
};

/// What a bake produced, ready to be stored.
struct MyPictureFiles {
  std::string templateCbor;
  std::string meshCbor;
  int32_t pieces = 0;
  std::string source;  // the file the picture came from, for the player's records
};

class MyPictures {
 public:
  static constexpr std::string_view kUidPrefix = "mine:";
  static constexpr std::string_view kFolderName = "pictures";

  /// `folder` is "<data>/pictures"; it is created when the first picture is stored.
  explicit MyPictures(std::filesystem::path folder);

  /// True for a level identifier of an imported picture.
  static bool IsImportedUid(std::string_view uid) { return uid.starts_with(kUidPrefix); }
  static std::string UidFor(std::string_view name) { return std::string(kUidPrefix) + std::string(name); }

  /// Reads the folder again: every complete picture, in import order. A folder that is not a
  /// complete picture is skipped with a warning; leftover work folders are deleted.
  void Scan();
  const std::vector<MyPicture>& Pictures() const { return pictures_; }
  const MyPicture* Find(std::string_view uid) const;

  /// The name's problem, Taken included.
  PictureNameProblem CheckName(std::string_view name) const;
  /// `base`, or "base 2", "base 3", ... : the first that is free (the number fits the length).
  std::string FreeName(std::string_view base) const;

  /// Stores a picture under `name` (checked again here). The new picture, or nothing with an
  /// error line when the name cannot be used or a write failed (nothing is left behind then).
  std::optional<MyPicture> Store(std::string_view name, const MyPictureFiles& files);
  /// Deletes a picture; false (with a line) when there is no such picture or it cannot go.
  bool Remove(std::string_view uid);

  /// The picture template "<UID>_level"; nullptr with an error line when it cannot be read.
  std::shared_ptr<const Template> ReadTemplate(std::string_view uid) const;
  /// The gallery mesh document; nothing with an error line when it cannot be read.
  std::optional<nlohmann::json> ReadGalleryMesh(std::string_view uid) const;

  const std::filesystem::path& Folder() const { return folder_; }

  /// The list changed (a picture stored or removed).
  Event<> OnChanged;

 private:
  std::optional<MyPicture> ReadPicture(const std::filesystem::path& folder) const;
  std::filesystem::path PictureFolder(std::string_view uid) const;

  std::filesystem::path folder_;
  std::vector<MyPicture> pictures_;
};

}  // namespace pigmenta
