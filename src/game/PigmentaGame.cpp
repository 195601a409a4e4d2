// The game root's members are plain data today; this unit keeps its header compiling on
// its own and gives the start-up sequence its home.
#include "game/PigmentaGame.h"
