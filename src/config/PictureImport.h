#pragma once
// PictureImport: a player's own picture (PNG, JPEG or SVG) becomes a level: checked, baked with
// the baker's own cut (tools/bake: the same pieces, colliders and gallery mesh as the shipped
// pictures; piece count, shells and gradient chosen from the picture, see PictureChoices.h),
// then stored among MyPictures. Every refusal has its own message, in English here for the
// console and under a "SID_IMPORT_..." key for the game, and leaves the data folder as it was.
//
// BakePlayerPicture touches nothing but the file it reads, so it may run on a worker thread
// (PictureImportJob does); the store is written on the main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "config/MyPictures.h"

namespace pigmenta {

enum class ImportProblem {
  None,
  Unreadable,
  FileTooLarge,
  NotAnImage,
  TooSmall,
  TooLarge,
  ExternalReference,
  NoContrast,
  NameEmpty,
  NameTooLong,
  NameUnsafe,
  NameTaken,
  BakeFailed,
  StoreFailed,
};

/// The language table key of the player's message ("SID_IMPORT_NOT_IMAGE", ...).
std::string_view ImportProblemKey(ImportProblem problem);
/// The same message in English.
std::string_view ImportProblemText(ImportProblem problem);
ImportProblem FromNameProblem(PictureNameProblem problem);

/// Progress of a bake, 0..1.
using ImportProgressFn = std::function<void(float fraction)>;

struct BakedPicture {
  ImportProblem problem = ImportProblem::None;
  std::string detail;  // English, for the console and the log
  MyPictureFiles files;
};

/// Reads, checks and bakes the picture at `path` as the level `uid`. Thread-safe.
BakedPicture BakePlayerPicture(const std::string& path, const std::string& uid, const ImportProgressFn& progress = {});

struct ImportResult {
  ImportProblem problem = ImportProblem::None;
  std::string detail;
  MyPicture picture;  // the stored picture when there was no problem

  bool Ok() const { return problem == ImportProblem::None; }
};

/// The name an import goes by: `asked` trimmed when given (a name already taken is refused
/// then), else a free name made from the file's name.
std::string ImportName(const MyPictures& store, const std::string& path, const std::string& asked);

/// Stores a baked picture under `name`: the name is checked again (the list may have changed
/// while it baked).
ImportResult StoreBakedPicture(MyPictures& store, const std::string& name, BakedPicture baked);

/// The whole import on this thread: name, bake, store.
ImportResult ImportPicture(MyPictures& store, const std::string& path, const std::string& askedName,
                           const ImportProgressFn& progress = {});

}  // namespace pigmenta
