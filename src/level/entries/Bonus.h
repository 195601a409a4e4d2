#pragma once
// Bonus: a placed reward the player collects by hitting it, with a shell or a damage area.
// It gives Info.AdditionalInt shells of Info.ShellType, or, for ShellType NONE, that much
// of the resource Info.ResType. It sits on the pieces' layer so that whatever breaks pieces
// collects it; LevelEntries passes the collection on to the level controller, which grants
// the reward. A bonus worth two or more shows its amount on a small UI label beside it.

#include <optional>
#include <string>

#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PulseAnimation.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class Bonus final : public LevelEntry {
  PG_COMPONENT(Bonus)

 public:
  using EventOnBonusCollect = Event<Bonus*>;

  /// Canvas units the amount label stands up and to the right of the bonus on screen.
  static constexpr float kLabelOffset = 64.0f;
  /// The smallest amount that shows a label.
  static constexpr int32_t kMinLabelAmount = 2;
  /// Share of the bonus's size the inner icon fills.
  static constexpr float kInnerShare = 0.6f;

  /// Raised with this bonus when it is collected, before it hides.
  EventOnBonusCollect OnBonusCollectEvent;
  /// The icon inside the bonus (a child's sprite renderer; may be empty).
  Ref<SpriteRenderer> InnerImage;
  /// Name of the UI template of the amount label (a text label somewhere below its root).
  std::string AmountLabel = "BonusAmountLabel";
  /// Pulses the bonus while its label shows (may be empty).
  Ref<PulseAnimation> Animator;
  /// Width and height of the main canvas in canvas units; measured on first use.
  Vec3 ScreenSize{0.0f};

  /// The label instance, once one was made; it lives under the UI's safe area.
  GameObject* BonusLabel() const { return bonusLabel_.Get(); }
  /// What a resource bonus gives; empty for a shell bonus (and before InitInner).
  const std::optional<Resource>& BonusResource() const { return bonusResource_; }

  /// Fits the circle collider and the inner icon to the designed size before the base
  /// moves that size out of the scale.
  void Awake() override;
  /// Shows what the bonus gives: the shell's icon, or the resource (and its icon). Needs the
  /// game root and InnerImage; does nothing otherwise. Called when the entries register it.
  void InitInner();
  /// Shows the amount label (amounts of kMinLabelAmount or more).
  void OnAppeared() override;
  /// Puts the bonus on the pieces' layer.
  void OnBeginPlay() override;
  /// The base behaviour, then the label goes.
  void OnEndPlay() override;
  /// Anything entering collects the bonus: OnBonusCollectEvent, then the bonus hides.
  void OnTriggerEnter2D(const TriggerReport& report) override;

 private:
  void PlaceLabel(GameObject& label);
  void DestroyLabel();

  Ref<GameObject> bonusLabel_;
  std::optional<Resource> bonusResource_;
};

PG_REFLECT(Bonus, PG_BASE(LevelEntry), PG_FIELD(InnerImage), PG_FIELD(AmountLabel), PG_FIELD(Animator),
           PG_FIELD(ScreenSize))

}  // namespace pigmenta
