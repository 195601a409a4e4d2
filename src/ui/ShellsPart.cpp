/*
 * Keeps a list of views in step with the list of waiting shells. Set pairs entry i with view i: a
 * missing view is built from the template one row below the last, and a view of another kind is
 * taken as used up and removed while the container scrolls up. Rows hold their positions inside
 * the container, so a scroll moves the container, while SetFirst reorders rows by moving the
 * views. Disable empties the column and makes Set do nothing until SetNewGame.
 */
#include "ui/ShellsPart.h"

#include <algorithm>

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "ui/GameRootAccess.h"
#include "ui/ShellUIView.h"

namespace pigmenta {

PG_REFLECT(ShellsPart, PG_FIELD(ShellUIViewTemplate), PG_FIELD(Container), PG_FIELD(StartPos), PG_FIELD(SwitchTime),
           PG_FIELD(CanSwitchShells), PG_FIELD(Disabled))
PG_EXPORT_COMPONENT(ShellsPart)

void ShellsPart::Awake() {
  if (const RectTransform* container = Container.Get()) {
    StartPos = Vec3(container->AnchoredPosition, 0.0f);
  }
}

// Drops entries whose view is gone or no longer initialized. Code here dereferences the front and
// back of ViewList unchecked, so such uses must come after a Prune.
void ShellsPart::Prune() {
  std::erase_if(ViewList, [](const Ref<ShellUIView>& view) {
    const ShellUIView* live = view.Get();
    return !live || !live->IsInitialized;
  });
}

void ShellsPart::ResetContainer() {
  if (RectTransform* container = Container.Get()) {
    // A running scroll would go on moving the container after the reset, so it is killed first.
    KillTweens(container);
    container->AnchoredPosition = Vec2(StartPos);
  }
}

// From y = 100 the first call aims at 272; a second one, made while the container has reached 180,
// aims at 272 + 172 = 444 and not at 352.
void ShellsPart::ScrollUpOneRow() {
  RectTransform* container = Container.Get();
  if (!container) return;
  // A scroll still running counts as done, so two quick ones end two rows up.
  const float target = IsTweening(container) ? scrollTargetY_ + Y_BETWEEN : container->AnchoredPosition.y + Y_BETWEEN;
  scrollTargetY_ = target;
  TweenAnchoredPositionY(container, target, kScrollSeconds);
}

void ShellsPart::SetNewGame() {
  Disabled = false;
  ResetContainer();
}

void ShellsPart::Disable(bool /*animate*/) {
  // The flag stays up until SetNewGame, so a catapult update in between builds no views.
  Disabled = true;
  for (const Ref<ShellUIView>& view : ViewList) {
    if (ShellUIView* alive = view.Get()) alive->Disable(false);
  }
  ViewList.clear();
  ResetContainer();
}

// Prunes first, so `index` counts live views. Null means there is no such row, which Set takes as
// the cue to build one.
ShellUIView* ShellsPart::ViewAt(size_t index) {
  Prune();
  return index < ViewList.size() ? ViewList[index].Get() : nullptr;
}

void ShellsPart::Set(const std::vector<StrInt>& shells) {
  if (Disabled) return;
  // Read before any view is built, since InitShellUIView copies the flag into the new view's input
  // settings.
  if (const GeneralSettings* settings = GameGeneralSettings()) CanSwitchShells = settings->CanSwitchShells;
  Prune();
  // The first view of an empty column goes to y = 0, so a container left scrolled by earlier rows
  // has to return to its start.
  if (ViewList.empty() && !shells.empty()) ResetContainer();
  if (shells.empty()) {
    if (ShellUIView* first = ViewAt(0)) HideView(first);
    return;
  }
  size_t i = 0;
  for (const StrInt& entry : shells) {
    ShellUIView* view = ViewAt(i);
    if (!view) view = InitShellUIView(entry.S, entry.I);
    // No view could be made: the entry is skipped and i stays, so the next entry takes this row.
    if (!view) continue;
    // With views A and B at y 0 and -172 and a list that now starts with B, A is hidden, B becomes
    // row 0 and the container rises by 172, which puts B where A was.
    if (view->Type() != entry.S) {
      // A single last shell replaced by another single one: hiding the view empties the list and
      // the new view starts at y = 0, so the container is reset, not scrolled.
      const bool lastOfOne = shells.size() == 1 && entry.I == 1 && view->Amount() == 1 && ViewList.size() == 1;
      if (lastOfOne) {
        ResetContainer();
      } else {
        ScrollUpOneRow();
      }
      HideView(view);
      view = ViewAt(i);
      if (!view) view = InitShellUIView(entry.S, entry.I);
      if (!view) continue;
    }
    view->Set(entry.S, entry.I, static_cast<int32_t>(i), this);
    ++i;
  }
}

ShellUIView* ShellsPart::InitShellUIView(const std::string& type, int32_t num) {
  if (type.empty() || num <= 0) return nullptr;
  RectTransform* container = Container.Get();
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!container || !library || !library->Find(ShellUIViewTemplate)) {
    LogError("{0} cannot make a shell view: no container or template {1}", GetGameObject().Name(), ShellUIViewTemplate);
    return nullptr;
  }
  GameObject* object = library->Instantiate(ShellUIViewTemplate, GetWorld(), &container->GetTransform());
  ShellUIView* view = object ? object->GetComponent<ShellUIView>() : nullptr;
  if (!view) {
    // An instance without the view component is of no use to the column and is destroyed, not left
    // under the container.
    if (object) GetWorld().Destroy(object);
    return nullptr;
  }
  view->SetType(type);
  if (CanvasGroup* group = view->ViewGroup.Get()) {
    group->Interactable = CanSwitchShells;
    group->BlocksRaycasts = CanSwitchShells;
  }
  Prune();
  float y = 0.0f;
  // The new row hangs below the last one: after views at 0 and -172 it gets -344.
  if (!ViewList.empty()) {
    const RectTransform* last = ViewList.back()->ViewRect.Get();
    y = (last ? last->AnchoredPosition.y : 0.0f) - Y_BETWEEN;
  }
  if (RectTransform* rect = view->ViewRect.Get()) rect->AnchoredPosition = Vec2(0.0f, y);
  ViewList.emplace_back(view);
  return view;
}

void ShellsPart::HideView(ShellUIView* view) {
  if (!view) return;
  // Leaves the list before it is cleared, so the following view already answers to this row when
  // Set asks again.
  std::erase_if(ViewList, [view](const Ref<ShellUIView>& entry) { return entry == view; });
  view->Set({}, 0, 0, this);
}

void ShellsPart::SetFirst(ShellUIView* view) {
  Prune();
  if (ViewList.empty() || !view) return;
  const auto found = std::find(ViewList.begin(), ViewList.end(), view);
  // A view that is not in the list counts as index 0: nothing moves, but the callback still runs.
  const int32_t oldIndex = found == ViewList.end() ? 0 : static_cast<int32_t>(found - ViewList.begin());
  if (oldIndex > 0) {
    const RectTransform* firstRect = ViewList.front()->ViewRect.Get();
    const float firstY = firstRect ? firstRect->AnchoredPosition.y : 0.0f;
    // Tapping row 2 of rows at 0, -172 and -344 sends row 0 to -172, row 1 to -344 and the tapped
    // view to 0.
    for (int32_t j = 0; j < oldIndex; ++j) {
      if (RectTransform* rect = ViewList[static_cast<size_t>(j)]->ViewRect.Get()) {
        TweenAnchoredPositionY(rect, firstY - Y_BETWEEN * static_cast<float>(j + 1), SwitchTime);
      }
    }
    if (RectTransform* rect = view->ViewRect.Get()) TweenAnchoredPositionY(rect, firstY, SwitchTime);
    ViewList.erase(found);
    ViewList.insert(ViewList.begin(), Ref<ShellUIView>(view));
  }
  if (RearrangeShellsOrderCallback) RearrangeShellsOrderCallback(view, oldIndex);
}

Transform* ShellsPart::GetNextShellTransformByID(const std::string& /*shellType*/) {
  Prune();
  if (!ViewList.empty()) {
    ShellUIView* last = ViewList.back().Get();
    if (Image* icon = last->nextShellTypeImage.Get()) return &icon->GetTransform();
    return &last->GetTransform();
  }
  LogError("ViewList is null");
  return Container ? &Container->GetTransform() : &GetTransform();
}

}  // namespace pigmenta
