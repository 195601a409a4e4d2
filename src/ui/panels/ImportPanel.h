#pragma once
// ImportPanel: a picture dropped onto the window becoming one of the player's own levels. It
// names the picture after its file (a free name), bakes it on a worker (PictureImportJob) with
// a progress bar, stores it, closes and hands the new level's identifier on (the gallery
// shows the new tile). A refused picture shows why, with an OK button; nothing is stored then.
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class PictureImportJob;

class ImportPanel final : public BasePanel {
  PG_COMPONENT(ImportPanel)
 public:
  using ImportedCallback = std::function<void(const std::string& uid)>;

  /// "Cutting it into pieces...", then the reason of a refusal.
  Ref<Label> StatusLabel;
  /// The bar and its fill (a horizontally filled image).
  Ref<GameObject> ProgressBar;
  Ref<Image> ProgressFill;
  /// Shown with a refusal only (it is the panel's close button).
  Ref<GameObject> OkButton;
  std::string PicturePath;
  std::string PictureName;
  bool IsBaking = false;

  ImportPanel();
  ~ImportPanel() override;

  void Init(std::string path, ImportedCallback imported);
  void Update() override;

 private:
  void Finish();
  void ShowProblem(std::string_view key);

  std::unique_ptr<PictureImportJob> job_;
  ImportedCallback imported_;
  std::string importedUid_;  // stored, waiting for the panel to close
  Connection okConnection_;
};

}  // namespace pigmenta
