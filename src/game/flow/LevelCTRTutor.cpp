// The tutorial hand's hooks: it shows at once in the player's very first play, otherwise 5 s
// after play starts or after a launch, and hides when the player aims the right way.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/TutorHand.h"
#include "level/catapult/Catapult.h"
#include "state/SaveManager.h"

namespace pigmenta {
namespace {
constexpr float kHandTimerSeconds = 5.0f;
constexpr float kFirstShowDelay = 1.0f;
// The gesture starts 0.2 s after the 0.4 s grow-in.
constexpr float kGestureAfterShow = 0.6f;
const Vec3 kHandLocalPosition{0.0f, -0.5f, 0.0f};
}  // namespace

// True while the hand exists, is switched off and has been made ready by InitTutorHand;
// OnCatapultUpdateE then treats any update as a reason to start the timer.
bool LevelCTR::TutorHandWaiting() const {
  const ::pigmenta::TutorHand* hand = TutorHand.Get();
  return hand && !hand->GetGameObject().ActiveSelf() && hand->IsReady;
}

void LevelCTR::InitTutorHand() {
  Catapult* catapult = LevelCatapult.Get();
  // The hand is made once, as a child of the catapult; later calls only make it ready again. A
  // missing library or template leaves the reference empty, and the other hand methods then do
  // nothing with it.
  if (!TutorHand && catapult) {
    auto* library = GetWorld().Services().Get<TemplateLibrary>();
    GameObject* object = library && library->Find(TutorHandPrefab)
                             ? library->Instantiate(TutorHandPrefab, GetWorld(), &catapult->GetTransform())
                             : nullptr;
    if (object) {
      TutorHand = object->GetComponent<::pigmenta::TutorHand>();
      object->SetActive(false);
    }
  }
  if (::pigmenta::TutorHand* hand = TutorHand.Get()) hand->IsReady = true;
}

bool LevelCTR::ShowTutorHandFirstTimeIfNeed() {
  SaveManager* save = PigmentaGame::Exist() ? PigmentaGame::I()->SaveManager.Get() : nullptr;
  if (!save || save->IsHandShown()) return false;
  // Recorded in the save before showing, so later calls return false.
  save->SetIsHandShown(true);
  ShowTutorHand(kFirstShowDelay);
  return true;
}

Routine LevelCTR::TutorHandTimer() {
  co_await Seconds(kHandTimerSeconds);
  ShowTutorHand(kFirstShowDelay);
}

void LevelCTR::ShowTutorHand(float Delay) {
  Catapult* catapult = LevelCatapult.Get();
  ::pigmenta::TutorHand* hand = TutorHand.Get();
  // The catapult may have been hidden while the timer ran, so this is tested at the moment of
  // showing.
  if (!catapult || !catapult->GetGameObject().ActiveInHierarchy() || !hand) return;
  hand->GetTransform().SetLocalPosition(kHandLocalPosition);
  hand->Show(Delay);
  // With a delay of 1 the gesture is started with 1.6.
  hand->StartAnim(Delay + kGestureAfterShow);
}

void LevelCTR::StopShowTutorHand(bool IsCatapultHidden) {
  if (!tutorHandCor_.IsEmpty()) StopRoutine(tutorHandCor_);
  // An empty handle is what lets OnCatapultUpdateE start the next timer.
  tutorHandCor_ = {};
  if (::pigmenta::TutorHand* hand = TutorHand.Get()) hand->Hide(false, !IsCatapultHidden);
}

}  // namespace pigmenta
