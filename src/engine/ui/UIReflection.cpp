// The reflected fields of the UI components, so panel templates can build whole windows:
// rectangles, images (sprites by name), labels, buttons, canvas groups, canvases and the
// safe area. Only authored settings are listed; state a component computes stays out.
// Field names are the members' names, except an image's sprite, which templates call "Sprite".
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/PulseAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteField.h"
#include "engine/ui/UIAssets.h"

namespace pigmenta {

// Turns a sprite name into a loaded sprite through the world's UIAssets. Only a value of the wrong
// type returns false; a name that finds no sprite still succeeds and leaves out null, so a missing
// picture does not count as a read error.
bool FieldTraits<std::shared_ptr<Sprite>>::Read(const Json& value, std::shared_ptr<Sprite>& out,
                                                ReadContext& context) {
  // Null and an empty name both mean no sprite, and they clear out instead of keeping what it
  // held. get_ref may only be used on a string, hence the is_string test in front of it.
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    out.reset();
    return true;
  }
  if (!value.is_string()) {
    context.Mismatch("a sprite name", value);
    return false;
  }
  World* world = context.GetWorld();
  UIAssets* assets = world ? world->Services().Get<UIAssets>() : nullptr;
  // Without a world or a UIAssets service the name is accepted but not looked up, and out keeps
  // its value.
  if (!assets) return true;
  out = assets->GetSprite(value.get_ref<const std::string&>());
  return true;
}

// Stores the sprite's name, the form Read takes back. The field holds just the pointer, so a name
// that found nothing when read is written as null.
Json FieldTraits<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& value, WriteContext&) {
  return value ? Json(value->name) : Json(nullptr);
}

// The enumerators are written out by hand, FillMethod and TextAnchor in the order their headers
// declare them, so a value added to an enum needs adding here as well. MaterialAsset, which
// UIRenderer reads from Image and MeshImage, is in neither of their field lists below, so a
// template cannot set it through them.
PG_ENUM(ImageType, Simple, Sliced, Filled)
PG_ENUM(FillMethod, Horizontal, Vertical, Radial360)
PG_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

PG_REFLECT(RectTransform, PG_FIELD(AnchorMin), PG_FIELD(AnchorMax), PG_FIELD(Pivot), PG_FIELD(AnchoredPosition),
           PG_FIELD(SizeDelta))
PG_REFLECT(Canvas, PG_FIELD(SortingOrder))
PG_REGISTER_COMPONENT(SafeArea)
PG_REFLECT(CanvasGroup, PG_FIELD(Alpha), PG_FIELD(Interactable), PG_FIELD(BlocksRaycasts),
           PG_FIELD(IgnoreParentGroups))
PG_REFLECT(Image, PG_FIELD(Color), PG_FIELD(RaycastTarget), ::pigmenta::detail::FieldDesc<&Image::SpriteAsset>{"Sprite"}, PG_FIELD(Type), PG_FIELD(FillMethod),
           PG_FIELD(FillAmount), PG_FIELD(PreserveAspect), PG_FIELD(BorderScale))
PG_REFLECT(Label, PG_FIELD(Color), PG_FIELD(RaycastTarget), PG_FIELD(Text), PG_FIELD(FontName), PG_FIELD(FontSize), PG_FIELD(Alignment),
           PG_FIELD(Wrap), PG_FIELD(ShrinkToFit), PG_FIELD(MinFontSize), PG_FIELD(LineSpacing),
           PG_FIELD(ShadowColor), PG_FIELD(ShadowOffset), PG_FIELD(OutlineColor), PG_FIELD(OutlineWidth))
PG_REFLECT(Button, PG_FIELD(Interactable), PG_FIELD(TargetGraphic), PG_FIELD(NormalColor), PG_FIELD(PressedColor),
           PG_FIELD(DisabledColor), PG_FIELD(FadeDuration))
PG_REFLECT(PulseAnimation, PG_FIELD(Amplitude), PG_FIELD(Period))
PG_REFLECT(Slider, PG_FIELD(MinValue), PG_FIELD(MaxValue), PG_FIELD(Interactable), PG_FIELD(FillRect),
           PG_FIELD(HandleRect))
PG_ENUM(ChildAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)
PG_REFLECT(Padding, PG_FIELD(left), PG_FIELD(right), PG_FIELD(top), PG_FIELD(bottom))
PG_REFLECT(VerticalLayoutGroup, PG_FIELD(Padding), PG_FIELD(Spacing), PG_FIELD(Alignment), PG_FIELD(FitContent),
           PG_FIELD(ControlWidth))
PG_REFLECT(HorizontalLayoutGroup, PG_FIELD(Padding), PG_FIELD(Spacing), PG_FIELD(Alignment), PG_FIELD(FitContent),
           PG_FIELD(ControlHeight))
PG_REFLECT(ScrollRect, PG_FIELD(Content), PG_FIELD(Viewport), PG_FIELD(Horizontal), PG_FIELD(Vertical),
           PG_FIELD(DecelerationRate), PG_FIELD(WheelStep))
PG_REFLECT(MeshImage, PG_FIELD(Color), PG_FIELD(RaycastTarget))
PG_REFLECT(GridLayoutGroup, PG_FIELD(Padding), PG_FIELD(Alignment), PG_FIELD(FitContent), PG_FIELD(CellSize),
           PG_FIELD(CellSpacing), PG_FIELD(ColumnCount))
PG_REGISTER_COMPONENT(LayoutIgnore)
PG_REGISTER_COMPONENT(RectMask)

}  // namespace pigmenta

namespace pigmenta {
// Looks up Image as a sample for all the registrations above, so it does not vouch for the other
// components one by one. If the engine is linked as a static library, a call to this function also
// makes the linker take in this object file.
bool UIComponentFieldsRegistered() { return ComponentRegistry::Find("Image") != nullptr; }
}  // namespace pigmenta
