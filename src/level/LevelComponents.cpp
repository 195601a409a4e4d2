/*
 * Makes the level's component types known to the engine, one registration call for each type,
 * without creating any object. The function keeps no state of its own and has to run before a
 * template naming one of these types is loaded. A new component needs both its include and its own
 * call here. EntryLink has no call because it is abstract: only a component derived from it can be
 * created.
 */
#include "level/LevelComponents.h"

#include "engine/reflect/Reflect.h"
#include "level/CameraMoveInOut.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/LevelEntries.h"
#include "level/LevelEntry.h"
#include "level/PackedPieces.h"
#include "level/PolyArtLevel.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "level/RandomBlink.h"
#include "level/TutorHand.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/CatapultPathLine.h"
#include "level/catapult/CatapultSnot.h"
#include "level/catapult/CatapultVisuals.h"
#include "level/catapult/SetCatapultColor.h"
#include "level/catapult/TouchLaunch.h"
#include "level/damage/Damage.h"
#include "level/entries/Bonus.h"
#include "level/entries/BounceBar.h"
#include "level/entries/C4.h"
#include "level/entries/ChargeLine.h"
#include "level/entries/Glue.h"
#include "level/entries/Portal.h"
#include "level/shells/Bomb.h"
#include "level/shells/PenetrationBall.h"
#include "level/shells/PenetrationBallHelper.h"
#include "level/shells/Rocket.h"
#include "level/shells/Shell.h"
#include "level/shells/ShellCarrier.h"
#include "level/shells/ShellDestroyTrigger.h"
#include "level/shells/ShellFan.h"
#include "level/shells/ShellRockets.h"
#include "level/shells/ShellTrail.h"
#include "level/shells/Shuriken.h"
#include "level/shells/SteelBall.h"

namespace pigmenta {

void RegisterLevelComponents() {
  RegisterFloorComponent<CameraMoveInOut>();
  // Picture templates carry this on their root, with its fields filled from the template.
  RegisterFloorComponent<FLevelInfo>();
  // Level needs LevelEntries on its object before its own Awake; Level::AddTo sees to that order,
  // not the order of these calls.
  RegisterFloorComponent<Level>();
  RegisterFloorComponent<LevelEntries>();
  RegisterFloorComponent<LevelEntry>();
  RegisterFloorComponent<PolyArtLevel>();
  RegisterFloorComponent<PackedPieces>();
  RegisterFloorComponent<PolyMeshBreakable>();
  RegisterFloorComponent<PolyPiece>();
  // Level::Init also adds this one in code when the level object lacks it.
  RegisterFloorComponent<RandomBlink>();
  // LevelCTR::InitTutorHand looks this component up on the object made from the hand's template;
  // if it were not there, the hand would never be shown.
  RegisterFloorComponent<TutorHand>();
  RegisterFloorComponent<Catapult>();
  RegisterFloorComponent<CatapultPathLine>();
  RegisterFloorComponent<CatapultSnot>();
  RegisterFloorComponent<CatapultVisuals>();
  RegisterFloorComponent<SetCatapultColor>();
  RegisterFloorComponent<TouchLaunch>();
  RegisterFloorComponent<Damage>();
  RegisterFloorComponent<Bonus>();
  RegisterFloorComponent<BounceBar>();
  RegisterFloorComponent<C4>();
  RegisterFloorComponent<ChargeLine>();
  RegisterFloorComponent<Glue>();
  RegisterFloorComponent<Portal>();
  RegisterFloorComponent<Bomb>();
  RegisterFloorComponent<PenetrationBall>();
  RegisterFloorComponent<PenetrationBallHelper>();
  RegisterFloorComponent<Rocket>();
  RegisterFloorComponent<Shell>();
  RegisterFloorComponent<ShellCarrier>();
  RegisterFloorComponent<ShellDestroyTrigger>();
  RegisterFloorComponent<ShellFan>();
  RegisterFloorComponent<ShellRockets>();
  RegisterFloorComponent<ShellTrail>();
  RegisterFloorComponent<Shuriken>();
  RegisterFloorComponent<SteelBall>();
}

}  // namespace pigmenta
