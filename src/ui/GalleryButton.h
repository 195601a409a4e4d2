#pragma once
// GalleryButton: the menu's button that opens the gallery.
#include "ui/OpenPanelButton.h"

namespace pigmenta {

class GalleryButton final : public OpenPanelButton {
  PG_COMPONENT(GalleryButton)
 public:
  GalleryButton();
};

}  // namespace pigmenta
