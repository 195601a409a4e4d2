/*
 * Turns a selector text into its parts and later resolves those parts against the live world.
 * Parsing looks only at the text, so a misspelt type or field shows up at lookup. Lookup starts
 * from the active components of the type, narrows them by place or by field value, and may then
 * step to an object the chosen one holds.
 */
#include "app/TargetSelector.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/reflect/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Non-text values are compared as JSON text, not as numbers: an integer 3 matches "3" but not
// "3.0". A field that cannot be read matches nothing.
bool ReadsAs(const Component& component, const std::string& field, const std::string& value) {
  const std::optional<Json> read = ReadField(component, field);
  if (!read) return false;
  return read->is_string() ? read->get<std::string>() == value : read->dump() == value;
}

}  // namespace

std::optional<TargetSelector> TargetSelector::Parse(std::string_view text, std::string& why) {
  TargetSelector selector;
  const size_t open = text.find('[');
  // The search for the dot starts at the closing bracket, so a dot inside the brackets is not
  // taken for the field separator: in "T[Speed=0.5].Held" it finds the one at 12, not the one at
  // 9.
  const size_t dot = text.find('.', open == std::string_view::npos ? 0 : text.find(']', open));
  selector.type = std::string(text.substr(0, std::min(open, dot)));
  if (dot != std::string_view::npos) selector.heldField = std::string(text.substr(dot + 1));
  if (selector.type.empty() || (dot != std::string_view::npos && selector.heldField.empty())) {
    why = fmt::format("\"{0}\" names no component", text);
    return std::nullopt;
  }
  if (open == std::string_view::npos || open > dot) return selector;
  const size_t close = text.find(']', open);
  // With "T[2]x" the bracket closes at 3 but the text has 5 characters, so it is refused. An
  // unclosed bracket ends here too.
  if (close == std::string_view::npos || (dot != std::string_view::npos && close + 1 != dot) ||
      (dot == std::string_view::npos && close + 1 != text.size())) {
    why = fmt::format("\"{0}\": a [...] must close right before the field or the end", text);
    return std::nullopt;
  }
  const std::string_view inside = text.substr(open + 1, close - open - 1);
  // Only the first '=' splits, so "A=b=c" looks for the value "b=c"; an empty value is allowed.
  if (const size_t equals = inside.find('='); equals != std::string_view::npos) {
    selector.matchField = std::string(inside.substr(0, equals));
    selector.matchValue = std::string(inside.substr(equals + 1));
    if (selector.matchField.empty()) {
      why = fmt::format("\"{0}\": no field before '='", text);
      return std::nullopt;
    }
    return selector;
  }
  size_t index = 0;
  const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
  // The number must fill the brackets: "2x" stops at the x and is refused, as is "-1", because the
  // index is unsigned.
  if (error != std::errc() || end != inside.data() + inside.size() || inside.empty()) {
    why = fmt::format("\"{0}\": [{1}] is neither a place (0, 1, ...) nor Field=value", text, inside);
    return std::nullopt;
  }
  selector.index = index;
  return selector;
}

Component* TargetSelector::FindComponent(const World& world, std::string& why) const {
  const auto found = world.FindComponentsByTypeName(type);
  if (found.empty()) {
    why = fmt::format("no active {0}", type);
    return nullptr;
  }
  if (index) {
    if (*index < found.size()) return found[*index];
    why = fmt::format("no active {0}[{1}]: {2} active", type, *index, found.size());
    return nullptr;
  }
  if (matchField.empty()) return found.front();
  for (Component* component : found) {
    if (ReadsAs(*component, matchField, matchValue)) return component;
  }
  why = fmt::format("no active {0} with {1}={2}", type, matchField, matchValue);
  return nullptr;
}

GameObject* TargetSelector::FindObject(const World& world, std::string& why) const {
  Component* component = FindComponent(world, why);
  if (!component) return nullptr;
  if (heldField.empty()) return &component->GetGameObject();
  GameObject* held = FieldObject(*component, heldField);
  if (!held) why = fmt::format("{0} holds no object in \"{1}\"", type, heldField);
  return held;
}

}  // namespace pigmenta
