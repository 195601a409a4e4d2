#pragma once
// ExclamationVFX: a word of praise ("Great!", "Wow!") that pops up over the picture when the
// player breaks much of it quickly, rises, fades and goes back to its pool.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class CanvasGroup;
class Label;
class RectTransform;

class ExclamationVFX final : public Component {
  PG_COMPONENT(ExclamationVFX)
 public:
  /// The localised list of words, comma separated.
  static constexpr std::string_view kTextKey = "SID_UI_EXCLAMATION";
  /// Only the first this many words are ever shown.
  static constexpr int kMaxVariants = 6;

  Ref<::pigmenta::Label> Label;
  /// The words, read from the texts on first use.
  std::vector<std::string> TextVariants;
  /// Fades the whole effect.
  Ref<CanvasGroup> Group;

  /// Picks a word and plays the pop, rise and fade; the effect returns to its pool after.
  void OnEnable() override;

  /// The words of a comma-separated text, trimmed, empty ones left out; none for a text
  /// the table lacks (it comes back as its "SID_" key).
  static std::vector<std::string> SplitWords(std::string_view text);

 private:
  void ChooseWord();
  std::optional<float> restY_;
};

PG_REFLECT(ExclamationVFX, PG_FIELD(Label), PG_FIELD(TextVariants), PG_FIELD(Group))

}  // namespace pigmenta
