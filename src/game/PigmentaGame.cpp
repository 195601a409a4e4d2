#include "game/PigmentaGame.h"

// The start-up sequence and the level progression are added here as those parts arrive.
