/*
 * Renders the path of the value being read into warning lines, and gives written references and
 * floats their JSON form. Mismatch and Warn build the path when called, from the Member and
 * Element guards still alive, so call them before those guards end. Neither touches the field;
 * keeping its value is up to the caller.
 */
#include "engine/reflect/ReadContext.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

constexpr size_t kMaxShownValue = 60;

std::string ShortDump(const Json& value) {
  // The replace handler substitutes invalid UTF-8; the default one would throw while a warning is
  // being logged.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kMaxShownValue) {
    text.resize(kMaxShownValue);
    text += "...";
  }
  return text;
}

}  // namespace

ReadContext::ReadContext(std::string_view record, std::string_view prefix, ReferenceResolver* references)
    : record_(record), prefix_(prefix), references_(references) {}

std::string ReadContext::Path() const {
  std::string path;
  if (!prefix_.empty()) {
    path.append(prefix_);
    path.append(": ");
  }
  path.append(record_);
  for (const Segment& segment : path_) {
    // Members are pushed with index -1, so element 0 still renders as "[0]".
    if (segment.index >= 0) {
      path += fmt::format("[{0}]", segment.index);
    } else {
      path += '.';
      path.append(segment.name);
    }
  }
  return path;
}

void ReadContext::Mismatch(std::string_view expected, const Json& value) {
  ++warnings_;
  LogWarning("{0}: expected {1}, got {2}; the default is kept", Path(), expected, ShortDump(value));
}

void ReadContext::Warn(std::string_view message) {
  ++warnings_;
  LogWarning("{0}: {1}", Path(), message);
}

Json WriteContext::Reference(const Object* target) {
  if (references_) return references_->WriteReference(target);
  if (!target) return nullptr;
  if (const auto* object = dynamic_cast<const GameObject*>(target)) return object->Path();
  if (const auto* component = dynamic_cast<const Component*>(target)) return component->GetGameObject().Path();
  return nullptr;
}

Json FloatToJson(float value) {
  if (value == 0.0f) return 0.0;  // -0 reads back the same and is noise in dumps
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // Widening 0.1f directly gives 0.10000000149; parsing its shortest text "0.1" as a double gives
  // 0.1.
  double shortest = value;
  std::from_chars(buffer, result.ptr, shortest);
  return shortest;
}

}  // namespace pigmenta
