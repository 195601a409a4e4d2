/*
 * Imports a picture with a background job and shows its progress. Init picks the name and starts
 * the job, Update polls it every frame, and Finish stores the baked result. On success the new
 * identifier waits in importedUid_ until the panel may close, and then the caller is told. On
 * failure ShowProblem puts a message in place of the progress bar and leaves the panel open.
 */
#include "ui/panels/ImportPanel.h"

#include "config/MyPictures.h"
#include "config/PictureImport.h"
#include "config/PictureImportJob.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "config/UIText.h"

namespace pigmenta {
namespace {
constexpr std::string_view kBakingText = "SID_IMPORT_BAKING";
}  // namespace

PG_REFLECT(ImportPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(StatusLabel), PG_FIELD(ProgressBar), PG_FIELD(ProgressFill), PG_FIELD(OkButton),
           PG_FIELD(PicturePath), PG_FIELD(PictureName), PG_FIELD(IsBaking))
PG_EXPORT_COMPONENT(ImportPanel)

ImportPanel::ImportPanel() = default;
// Defined here because deleting the job needs the full PictureImportJob type, which this file
// includes.
ImportPanel::~ImportPanel() = default;

void ImportPanel::Init(std::string path, ImportedCallback imported) {
  PicturePath = std::move(path);
  imported_ = std::move(imported);
  if (Button* ok = CloseButton.Get()) okConnection_ = ok->OnClick.Connect([this] { Close(); });
  if (GameObject* ok = OkButton.Get()) ok->SetActive(false);
  if (Image* fill = ProgressFill.Get()) fill->FillAmount = 0.0f;
  if (Label* status = StatusLabel.Get()) status->SetText(LocalizedText(kBakingText));
  MyPictures* store = GetWorld().Services().Get<MyPictures>();
  if (!store) {
    LogError("{0} cannot import {1}: there is no place for imported pictures", GetGameObject().Name(), PicturePath);
    ShowProblem(ImportProblemKey(ImportProblem::StoreFailed));
    return;
  }
  // The name must be settled before the job starts, since the picture's identifier is derived from
  // it; Finish stores the result under the same name.
  PictureName = ImportName(*store, PicturePath, {});
  LogInfo("importing {0} as \"{1}\"", PicturePath, PictureName);
  job_ = std::make_unique<PictureImportJob>(PicturePath, MyPictures::UidFor(PictureName));
  IsBaking = true;
}

void ImportPanel::Update() {
  // A small picture is baked before the panel has finished appearing; it closes once it can.
  if (!importedUid_.empty() && CanClose()) {
    // Callback and identifier are moved out first, so nothing after Close reads the panel's
    // members. Emptying importedUid_ also keeps this branch from running twice.
    ImportedCallback imported = std::move(imported_);
    const std::string uid = std::exchange(importedUid_, {});
    Close();
    if (imported) imported(uid);
    return;
  }
  if (!job_) return;
  if (Image* fill = ProgressFill.Get()) fill->FillAmount = job_->Progress();
  if (job_->IsDone()) Finish();
}

void ImportPanel::Finish() {
  IsBaking = false;
  // The result has to be taken before the job is released, and clearing job_ stops Update from
  // polling it again.
  BakedPicture baked = job_->TakeResult();
  job_.reset();
  MyPictures* store = GetWorld().Services().Get<MyPictures>();
  // Without a store the empty result only keeps the log line below valid; the problem reported is
  // StoreFailed.
  const ImportResult result = store ? StoreBakedPicture(*store, PictureName, std::move(baked)) : ImportResult{};
  if (!store || !result.Ok()) {
    const ImportProblem problem = store ? result.problem : ImportProblem::StoreFailed;
    LogWarning("{0} was not imported: {1} ({2})", PicturePath, ImportProblemText(problem), result.detail);
    ShowProblem(ImportProblemKey(problem));
    return;
  }
  LogInfo("imported {0} as \"{1}\" ({2} pieces)", PicturePath, result.picture.Name, result.picture.Pieces);
  // Setting this is what makes a later Update close the panel, once CanClose allows it.
  importedUid_ = result.picture.UID;
}

void ImportPanel::ShowProblem(std::string_view key) {
  if (Label* status = StatusLabel.Get()) status->SetText(LocalizedText(key));
  if (GameObject* bar = ProgressBar.Get()) bar->SetActive(false);
  if (GameObject* ok = OkButton.Get()) ok->SetActive(true);
}

}  // namespace pigmenta
