#pragma once
// ShellRule: how many shells, of which kinds, a picture of a given piece count starts with.
// The configured levels follow it (a test holds every definition in content/levels to it), and
// an imported picture gets its shells from it, so a player's own picture plays as fair as a
// shipped one of the same size. From 5300 pieces on the configured levels vary which two
// special kinds they carry (three of each) for variety; the rule gives the first such pair.
//
//  - Bombs: 4 + floor(5 * log10(pieces / 150) + 0.3), at least 3: one more bomb each time the
//    piece count grows by about 58 % (150 pieces: 4 bombs, 550: 7, 2200: 10, 8000: 12).
//  - Special shells by band, a new kind joining as pictures grow: from 230 pieces 1 steel
//    ball; 400: 1 fan; 525: 2 fans; 700: 2 rockets; 850: 2 rockets and 2 shurikens; 1200: 2
//    shurikens and 2 penetration balls; 2100: 3 penetration balls and 2 rocket carriers; 3650:
//    3 rocket carriers and 2 steel balls; 5300: two kinds of three (3 rocket carriers and 3 steel
//    balls here).

#include <vector>

#include "LevelDefinition.h"

namespace pigmenta::bake {

/// The shells of a picture cut into `pieces` pieces, bombs first, as a definition lists them.
std::vector<ShellCount> ShellsForPieces(int pieces);

/// From this piece count on, a picture carries two special kinds of kVariedSpecialCount each,
/// chosen by its definition.
inline constexpr int kVariedSpecialsFrom = 5300;
inline constexpr int kVariedSpecialCount = 3;

}  // namespace pigmenta::bake
