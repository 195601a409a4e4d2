/*
 * Hands the shared open-panel button the panel manager's method to call, here the gallery's.
 */
#include "ui/GalleryButton.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(GalleryButton)
PG_EXPORT_COMPONENT(GalleryButton)

GalleryButton::GalleryButton() : OpenPanelButton(&UIManager::ShowGalleryPanel) {}

}  // namespace pigmenta
