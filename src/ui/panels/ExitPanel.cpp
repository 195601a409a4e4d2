/*
 * Registers the quit question as a component and lists its inherited fields for reflection.
 */
#include "ui/panels/ExitPanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(ExitPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(YesButton), PG_FIELD(NoButton))
PG_EXPORT_COMPONENT(ExitPanel)

}  // namespace pigmenta
