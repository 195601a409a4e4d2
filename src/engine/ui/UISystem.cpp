/*
 * Turns the frame's touches and mouse into pointer callbacks on UI components, and places the
 * elements under the root canvases. OnFrameBegin feeds ProcessPointer, which keeps one FingerState
 * per finger and drives it through Press, Move and Release. A finger is raycast only when it goes
 * down; its later events go to the handlers stored then, held as Refs so that one destroyed in
 * between reads as null. OnLayout works from each canvas downwards, so a parent's rectangle is
 * settled before its children use it, and stamps the canvas list with the frame number for
 * FrameCanvases.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SpriteField.h"

namespace pigmenta {

namespace {
// Templates can build UI elements wherever the UI system runs.
[[maybe_unused]] const bool uiFieldsLinked = UIComponentFieldsRegistered();
}  // namespace
namespace {

// Preorder walk that remembers the last hit: later in draw order means on top.
void RaycastNode(GameObject& object, Vec2 world, bool blocked, Graphic*& hit) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
    // A group that ignores its parents replaces the inherited flag, so it can make its subtree
    // hittable again inside a blocked one. Otherwise the block only adds up: an inherited true
    // stays true whatever this group says.
    blocked = group->IgnoreParentGroups ? !group->BlocksRaycasts : (blocked || !group->BlocksRaycasts);
  }
  if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect && !rect->ContainsWorldPoint(world)) return;  // everything below is clipped here
  }
  if (!blocked) {
    // No early exit: when one object carries several matching graphics, the last component wins,
    // as a later sibling does.
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget && graphic->HitTest(world)) hit = graphic;
    }
  }
  // Children are visited even when blocked, because a group further down may lift the block.
  for (Transform* child : object.GetTransform().Children()) RaycastNode(child->GetGameObject(), world, blocked, hit);
}

PointerEventData MakeEvent(int finger, Vec2 position, Vec2 pressPosition, Vec2 delta, bool dragging) {
  PointerEventData event;
  event.finger = finger;
  event.position = position;
  event.pressPosition = pressPosition;
  event.delta = delta;
  event.dragging = dragging;
  return event;
}

// A dead Ref gives null and dynamic_cast passes null through, so callers need only test the
// result.
PointerHandler* AsHandler(const Ref<Component>& ref) { return dynamic_cast<PointerHandler*>(ref.Get()); }

}  // namespace

// The climb starts at the object itself and takes the first match in component order. Disabled
// handlers are passed over rather than ending the search, so an enabled one higher up can still
// answer.
Component* FindPointerHandler(GameObject& object, bool needsDrag) {
  for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler && component->IsActiveAndEnabled() && (!needsDrag || handler->AcceptsDrag())) return component.get();
    }
  }
  return nullptr;
}

Component* FindScrollHandler(GameObject& object) {
  for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler && component->IsActiveAndEnabled() && handler->AcceptsScroll()) return component.get();
    }
  }
  return nullptr;
}

void UISystem::ProcessScroll(World& world, Vec2 position, Vec2 notches) {
  if (notches == Vec2(0.0f)) return;
  Graphic* hit = Raycast(world, position);
  Component* handler = hit ? FindScrollHandler(hit->GetGameObject()) : nullptr;
  if (auto* scroller = dynamic_cast<PointerHandler*>(handler)) {
    PointerEventData event = MakeEvent(0, position, position, Vec2(0.0f), false);
    event.scroll = notches;
    scroller->OnScroll(event);
  }
}

Graphic* UISystem::Raycast(World& world, Vec2 screenPoint) const {
  // The list comes in drawing order, hence the reverse walk; the first canvas with a hit hides
  // those below it.
  const auto canvases = RootCanvases(world);
  // Highest sorting order first; within a canvas the last drawn wins.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Graphic* hit = nullptr;
    RaycastNode((*it)->GetGameObject(), screenPoint, false, hit);
    if (hit) return hit;
  }
  return nullptr;
}

void UISystem::ProcessPointer(World& world, int finger, PointerPhase phase, Vec2 position) {
  // The finger number indexes a fixed array, so only 0 to 9 get through.
  if (finger < 0 || finger >= kMaxFingers) return;
  FingerState& state = fingers_[static_cast<size_t>(finger)];
  switch (phase) {
    case PointerPhase::Down:
      // A second Down without an Up ends the old gesture first, as cancelled and at its last known
      // position: its handler gets its closing callbacks but no click.
      if (state.down) Release(state, finger, state.lastPosition, true);
      Press(world, state, finger, position);
      break;
    case PointerPhase::Move:
      if (state.down) Move(state, finger, position);
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (state.down) Release(state, finger, position, phase == PointerPhase::Cancel);
      break;
  }
}

bool UISystem::TouchStartedOnUI(int finger) const {
  // Release resets the state, so this turns false as soon as the finger's Up or Cancel has been
  // processed.
  return finger >= 0 && finger < kMaxFingers && fingers_[static_cast<size_t>(finger)].down &&
         fingers_[static_cast<size_t>(finger)].onUI;
}

void UISystem::Press(World& world, FingerState& state, int finger, Vec2 position) {
  state = FingerState{};
  state.down = true;
  state.pressPosition = state.lastPosition = position;
  Graphic* hit = Raycast(world, position);
  // Set before any handler is looked for: a plain graphic that takes raycasts claims the touch
  // even if nothing above it handles presses.
  state.onUI = hit != nullptr;
  if (!hit) return;
  Component* handler = FindPointerHandler(hit->GetGameObject(), false);
  state.press = handler;
  if (auto* pointer = dynamic_cast<PointerHandler*>(handler)) {
    pointer->OnPointerDown(MakeEvent(finger, position, position, Vec2(0.0f), false));
  }
  // Searched for separately from the press, so a button inside a draggable parent gives two
  // different handlers; one component can also fill both roles.
  state.drag = FindPointerHandler(hit->GetGameObject(), true);
}

void UISystem::Move(FingerState& state, int finger, Vec2 position) {
  // Measured from the previous event, while the threshold below is measured from the press.
  const Vec2 delta = position - state.lastPosition;
  state.lastPosition = position;
  if (!state.dragging) {
    // With the default threshold of 12, a move from (100, 100) to (100, 110) is 10 pixels and
    // stays a press; (105, 112) is 13 away and starts a drag. Without a live drag handler no drag
    // starts, however far the finger goes.
    if (glm::length(position - state.pressPosition) < DragThreshold || !AsHandler(state.drag)) {
      // Sliding off a pressed button cancels its click, as on a phone.
      Component* target = state.press.Get();
      if (auto* pressed = dynamic_cast<PointerHandler*>(target)) {
        auto* rect = target->GetGameObject().GetComponent<RectTransform>();
        if (rect && !rect->ContainsWorldPoint(position)) {
          pressed->OnPointerExit(MakeEvent(finger, position, state.pressPosition, delta, false));
          // Forgetting the handler means Release sends it neither up nor click, and sliding back
          // on does not restore the press.
          state.press.Reset();
        }
      }
      return;
    }
    state.dragging = true;
    // When one component is both press and drag handler it keeps its press: it gets no exit here,
    // and receives OnPointerUp after OnEndDrag on release.
    if (auto* pressed = AsHandler(state.press); pressed && state.press.Get() != state.drag.Get()) {
      pressed->OnPointerExit(MakeEvent(finger, position, state.pressPosition, delta, true));
      state.press.Reset();
    }
    if (auto* dragger = AsHandler(state.drag)) dragger->OnBeginDrag(MakeEvent(finger, position, state.pressPosition, delta, true));
  }
  // The move that starts a drag also reaches this line, so OnBeginDrag is followed at once by
  // OnDrag with the same delta. The handler is looked up again because OnBeginDrag may have
  // destroyed it.
  if (auto* dragger = AsHandler(state.drag)) dragger->OnDrag(MakeEvent(finger, position, state.pressPosition, delta, true));
}

void UISystem::Release(FingerState& state, int finger, Vec2 position, bool cancelled) {
  const PointerEventData event = MakeEvent(finger, position, state.pressPosition, position - state.lastPosition,
                                           state.dragging);
  if (state.dragging) {
    // Sent for a cancelled touch too, so a begun drag is closed while its handler lives.
    if (auto* dragger = AsHandler(state.drag)) dragger->OnEndDrag(event);
  }
  if (auto* pressed = AsHandler(state.press)) {
    pressed->OnPointerUp(event);
    // Still alive and still under the finger: a click.
    Component* target = state.press.Get();
    auto* rect = target ? target->GetGameObject().GetComponent<RectTransform>() : nullptr;
    const bool inside = rect && rect->ContainsWorldPoint(position);
    // If OnPointerUp destroyed the component, target is null and inside is false, which keeps the
    // stale pressed pointer from being called. A handler without a RectTransform gets no click
    // either.
    if (!cancelled && !state.dragging && inside) pressed->OnPointerClick(event);
  }
  state = FingerState{};
}

void UISystem::OnFrameBegin(World& world) {
  const InputSystem* input = world.GetSystem<InputSystem>();
  if (!input) return;
  for (int i = 0; i < input->TouchCount(); ++i) {
    const Touch& touch = input->GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began: ProcessPointer(world, touch.fingerId, PointerPhase::Down, touch.position); break;
      case TouchPhase::Moved: ProcessPointer(world, touch.fingerId, PointerPhase::Move, touch.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: ProcessPointer(world, touch.fingerId, PointerPhase::Up, touch.position); break;
      case TouchPhase::Canceled: ProcessPointer(world, touch.fingerId, PointerPhase::Cancel, touch.position); break;
    }
  }
  ProcessScroll(world, input->MousePosition(), input->MouseWheel());
  // The mouse shares slot 0 with the first finger, so it is left out while touches are present.
  if (input->TouchCount() > 0) return;
  const Vec2 mouse = input->MousePosition();
  if (input->GetMouseButtonDown(0)) ProcessPointer(world, 0, PointerPhase::Down, mouse);
  // Down, Move, Up in this order lets a press and release within one frame still click. After a
  // Down, lastPosition already equals the mouse, so no extra Move follows.
  if (fingers_[0].down && mouse != fingers_[0].lastPosition) ProcessPointer(world, 0, PointerPhase::Move, mouse);
  if (input->GetMouseButtonUp(0)) ProcessPointer(world, 0, PointerPhase::Up, mouse);
}

void UISystem::OnLayout(World& world) {
  const std::vector<Canvas*> canvases = RootCanvases(world);
  frameCanvases_.assign(canvases.begin(), canvases.end());
  // The stamp limits the list to this frame; in a later one FrameCanvases scans again until layout
  // has run.
  canvasesFrame_ = world.Time().frameCount;
  for (Canvas* canvas : canvases) LayoutCanvas(*canvas);
}

std::vector<Canvas*> UISystem::FrameCanvases(World& world) {
  if (canvasesFrame_ != world.Time().frameCount) return RootCanvases(world);
  std::vector<Canvas*> canvases;
  canvases.reserve(frameCanvases_.size());
  for (const Ref<Canvas>& ref : frameCanvases_) {
    if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
  }
  return canvases;
}

void UISystem::LayoutCanvas(Canvas& canvas) {
  // Fitted before the root's PivotRect is read, since the children are placed inside that
  // rectangle.
  canvas.FitToScreen(screen_, insets_);
  auto* root = canvas.GetGameObject().GetComponent<RectTransform>();
  if (!root) return;
  for (Transform* child : canvas.GetTransform().Children()) {
    // A child without a RectTransform is skipped together with everything below it.
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) LayoutNode(*rect, root->PivotRect());
  }
}

void UISystem::LayoutNode(RectTransform& rect, const Rect& parentPivotRect) {
  GameObject& object = rect.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  if (auto* safe = object.GetComponent<SafeArea>()) {
    // Looks for the nearest canvas strictly above the object, and does so before ApplyLayout reads
    // the rect.
    for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
      if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) {
        safe->Apply(*canvas);
        break;
      }
    }
  }
  rect.ApplyLayout(parentPivotRect);
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
    const Vec2 before = rect.SizeDelta;
    group->Arrange(rect);
    // Repeated once at most, not until the size settles, so the cost per group stays bounded.
    if (rect.SizeDelta != before) {
      rect.ApplyLayout(parentPivotRect);  // the group resized itself: place it and its children again
      group->Arrange(rect);
    }
  } else {
    // With no enabled group here, children are released from whatever a since disabled or removed
    // group held, before their own layout runs.
    for (Transform* child : object.GetTransform().Children()) {
      if (auto* childRect = child->GetGameObject().GetComponent<RectTransform>()) childRect->ClearDriven();
    }
  }
  for (Transform* child : object.GetTransform().Children()) {
    if (auto* childRect = child->GetGameObject().GetComponent<RectTransform>()) LayoutNode(*childRect, rect.PivotRect());
  }
}

}  // namespace pigmenta
