/*
 * Takes a picture file through naming, baking and storing, and turns each way it can fail into an
 * ImportProblem with a message. ImportPicture runs the three steps in a row; a caller that bakes
 * on another thread uses ImportName, BakePlayerPicture and StoreBakedPicture separately. The name
 * has to be settled before the bake, since the level's UID is made from it and goes into the bake.
 * A failed bake travels inside BakedPicture, and StoreBakedPicture passes it on without touching
 * the store.
 */
#include "config/PictureImport.h"

#include <fmt/format.h>

#include "BakeFiles.h"
#include "Baker.h"
#include "PictureChoices.h"
#include "PlayerPicture.h"

namespace pigmenta {
namespace {

// One row of the message table: the key for the game's language table beside the English text for
// the same problem.
struct ProblemText {
  ImportProblem problem;
  std::string_view key;
  std::string_view english;
};

// Each ImportProblem has a row. A new one needs its own too, because TextOf falls back to the
// first row, which reports success. The limits quoted in the texts are plain words, so a changed
// limit, such as kMaxPictureNameChars, has to be changed here by hand.
constexpr ProblemText kTexts[] = {
    {ImportProblem::None, "SID_IMPORT_DONE", "The picture is in your gallery."},
    {ImportProblem::Unreadable, "SID_IMPORT_UNREADABLE", "The file cannot be read."},
    {ImportProblem::FileTooLarge, "SID_IMPORT_FILE_TOO_LARGE", "The file is larger than 50 MB."},
    {ImportProblem::NotAnImage, "SID_IMPORT_NOT_IMAGE", "This is not a PNG, JPEG or SVG picture."},
    {ImportProblem::TooSmall, "SID_IMPORT_TOO_SMALL", "The picture is too small: each side needs at least 64 pixels."},
    {ImportProblem::TooLarge, "SID_IMPORT_TOO_LARGE", "The picture is too large: no side may exceed 8000 pixels."},
    {ImportProblem::ExternalReference, "SID_IMPORT_EXTERNAL",
     "The SVG refers to files or addresses outside itself; only self-contained SVG can be used."},
    {ImportProblem::NoContrast, "SID_IMPORT_NO_CONTRAST", "The picture is almost one flat colour; there is nothing to colour in."},
    {ImportProblem::NameEmpty, "SID_IMPORT_NAME_EMPTY", "The name is empty."},
    {ImportProblem::NameTooLong, "SID_IMPORT_NAME_TOO_LONG", "The name is too long: at most 40 characters."},
    {ImportProblem::NameUnsafe, "SID_IMPORT_NAME_UNSAFE",
     "The name cannot hold / \\ < > : \" | ? * or control characters, nor start with a dot."},
    {ImportProblem::NameTaken, "SID_IMPORT_NAME_TAKEN", "One of your pictures already has this name."},
    {ImportProblem::BakeFailed, "SID_IMPORT_BAKE_FAILED", "The picture could not be cut into pieces."},
    {ImportProblem::StoreFailed, "SID_IMPORT_STORE_FAILED", "The picture could not be saved."},
};

const ProblemText& TextOf(ImportProblem problem) {
  for (const ProblemText& text : kTexts)
    if (text.problem == problem) return text;
  return kTexts[0];
}

// Maps the baker's problems one to one. There is no default label, so a compiler that warns about
// unhandled enumerators can point out a new one; the return after the switch catches values
// outside the enum.
ImportProblem FromPictureProblem(bake::PictureProblem problem) {
  switch (problem) {
    case bake::PictureProblem::None: return ImportProblem::None;
    case bake::PictureProblem::Unreadable: return ImportProblem::Unreadable;
    case bake::PictureProblem::FileTooLarge: return ImportProblem::FileTooLarge;
    case bake::PictureProblem::NotAnImage: return ImportProblem::NotAnImage;
    case bake::PictureProblem::TooSmall: return ImportProblem::TooSmall;
    case bake::PictureProblem::TooLarge: return ImportProblem::TooLarge;
    case bake::PictureProblem::ExternalReference: return ImportProblem::ExternalReference;
    case bake::PictureProblem::NoContrast: return ImportProblem::NoContrast;
  }
  return ImportProblem::NotAnImage;
}

}  // namespace

std::string_view ImportProblemKey(ImportProblem problem) { return TextOf(problem).key; }
std::string_view ImportProblemText(ImportProblem problem) { return TextOf(problem).english; }

// Taken is mapped as well, since the problems passed in come from MyPictures::CheckName, which
// adds it to those of CheckPictureName.
ImportProblem FromNameProblem(PictureNameProblem problem) {
  switch (problem) {
    case PictureNameProblem::None: return ImportProblem::None;
    case PictureNameProblem::Empty: return ImportProblem::NameEmpty;
    case PictureNameProblem::TooLong: return ImportProblem::NameTooLong;
    case PictureNameProblem::Unsafe: return ImportProblem::NameUnsafe;
    case PictureNameProblem::Taken: return ImportProblem::NameTaken;
  }
  return ImportProblem::NameUnsafe;
}

// On failure only `problem` and `detail` are filled and `files` stays empty. Progress is reported
// on the calling thread or wherever the baker calls back, so the callback must suit a worker
// thread. It may be empty, hence the test before each call.
BakedPicture BakePlayerPicture(const std::string& path, const std::string& uid, const ImportProgressFn& progress) {
  BakedPicture baked;
  // Reading and checking is the first tenth of the way; the cut's trials are the rest.
  if (progress) progress(0.0f);
  const bake::PlayerPicture picture = bake::ReadPlayerPicture(path);
  if (!picture.Ok()) {
    baked.problem = FromPictureProblem(picture.problem);
    baked.detail = picture.detail;
    return baked;
  }
  if (progress) progress(0.1f);
  const bake::LevelDefinition level = bake::ImportedDefinition(uid, picture.image, picture.width, picture.height, path);
  // Spreads the baker's steps over 0.1 to 1.0: step 5 of 10 gives 0.1 + 0.9 * 0.5 = 0.55. The test
  // of `steps` prevents a division by zero.
  const std::optional<bake::BakeResult> result = bake::BakeImage(level, picture.image, [&progress](int step, int steps) {
    if (progress && steps > 0) progress(0.1f + 0.9f * static_cast<float>(step) / static_cast<float>(steps));
  });
  // A bake that ends without a single triangle counts as failed too, as such a level would have no
  // pieces.
  if (!result || result->report.triangles <= 0) {
    baked.problem = ImportProblem::BakeFailed;
    baked.detail = fmt::format("{0} could not be cut into pieces", path);
    return baked;
  }
  baked.files.templateCbor = bake::ToCborBytes(result->pictureTemplate);
  baked.files.meshCbor = bake::ToCborBytes(result->galleryMesh);
  baked.files.pieces = result->report.triangles;
  // Only the file's own name is recorded, not the folders that lead to it.
  baked.files.source = std::filesystem::path(path).filename().string();
  if (progress) progress(1.0f);
  return baked;
}

// An asked name is not swapped for a free one, so a clash reaches the player as NameTaken. A name
// of spaces only is trimmed to nothing and later refused as NameEmpty; it does not fall back to
// the file's name.
std::string ImportName(const MyPictures& store, const std::string& path, const std::string& asked) {
  if (!asked.empty()) return TrimPictureName(asked);
  return store.FreeName(PictureNameFromFile(path));
}

// `name` must be the one whose UID was given to the bake, or the stored template would carry
// another picture's identifier.
ImportResult StoreBakedPicture(MyPictures& store, const std::string& name, BakedPicture baked) {
  ImportResult result;
  // A bake problem is reported ahead of a name problem, and its detail is passed on unchanged.
  if (baked.problem != ImportProblem::None) {
    result.problem = baked.problem;
    result.detail = std::move(baked.detail);
    return result;
  }
  // Store checks the name as well but answers only with nothing, which would be reported as
  // StoreFailed; asking here keeps the exact reason.
  if (const PictureNameProblem problem = store.CheckName(name); problem != PictureNameProblem::None) {
    result.problem = FromNameProblem(problem);
    result.detail = fmt::format("\"{0}\": {1}", name, ImportProblemText(result.problem));
    return result;
  }
  std::optional<MyPicture> stored = store.Store(name, baked.files);
  if (!stored) {
    result.problem = ImportProblem::StoreFailed;
    result.detail = fmt::format("\"{0}\" could not be written to {1}", name, store.Folder().string());
    return result;
  }
  // `problem` is still None here, which is what makes Ok() true.
  result.picture = std::move(*stored);
  return result;
}

ImportResult ImportPicture(MyPictures& store, const std::string& path, const std::string& askedName,
                           const ImportProgressFn& progress) {
  const std::string name = ImportName(store, path, askedName);
  // The name first: a refused name costs no bake.
  if (const PictureNameProblem problem = store.CheckName(name); problem != PictureNameProblem::None) {
    ImportResult result;
    result.problem = FromNameProblem(problem);
    result.detail = fmt::format("\"{0}\": {1}", name, ImportProblemText(result.problem));
    return result;
  }
  // The same `name` gives both the UID for the bake and the folder for the store, so the two
  // agree.
  return StoreBakedPicture(store, name, BakePlayerPicture(path, MyPictures::UidFor(name), progress));
}

}  // namespace pigmenta
