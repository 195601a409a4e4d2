#pragma once
// TargetSelector: how a script step names a component and, optionally, an object one of its
// fields holds:
//   "T"                    the first active component of type T (in scene order)
//   "T[2]"                 the third active one (0-based)
//   "T[Field=value]"       the first active one whose field or property reads `value` as the
//                          state dump shows it (a text without its quotes; other values as
//                          JSON: 3, true, 0.5)
//   any of these + ".Held" the object that component's field Held refers to
// Used by the click and wait_for steps.
#include <optional>
#include <string>
#include <string_view>

namespace pigmenta {

class Component;
class GameObject;
class World;

struct TargetSelector {
  std::string type;
  std::optional<size_t> index;
  std::string matchField;
  std::string matchValue;
  /// The field whose object is the target; empty: the component's own object.
  std::string heldField;

  /// Parses `text`; nullopt with the reason in `why` when it is not a selector.
  static std::optional<TargetSelector> Parse(std::string_view text, std::string& why);

  /// The component selected among the active ones; nullptr with the reason in `why`.
  Component* FindComponent(const World& world, std::string& why) const;
  /// The selected component's object, or the object its held field refers to; nullptr with
  /// the reason in `why`.
  GameObject* FindObject(const World& world, std::string& why) const;
};

}  // namespace pigmenta
