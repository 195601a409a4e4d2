#pragma once
// ShellRule: how many shells, of which kinds, a picture of a given piece count starts with.
// The configured levels follow it (a test holds every definition in content/levels to it), and
// an imported picture gets its shells from it, so a player's own picture plays as fair as a
// shipped one of the same size. From 5300 pieces on the configured levels vary which two
// special kinds they carry (three of each) for variety; the rule gives the first such pair.
//
// The shells were measured, not guessed: the built-in player needs about 4 shots on the small
// early pictures and 6 to 9 on the large ones, with its specials. So the total grows only from
// 9 to 12 shells up to 850 pieces, and then stays at 12 while stronger special kinds take the
// bombs' places: a larger picture asks for a larger share of its shells, and the difficulty
// rises with the picture instead of falling behind it.
//
//   pieces  bombs  specials                                  total
//        0      9  -                                            9
//      230      8  1 steel ball                                 9
//      380      9  1 steel ball                                10
//      400      9  1 fan                                       10
//      550      9  2 fans                                      11
//      700      9  2 rockets                                   11
//      850      8  2 rockets, 2 shurikens                      12
//     1200      8  2 shurikens, 2 penetration balls            12
//     2100      7  3 penetration balls, 2 rocket carriers      12
//     3650      7  3 rocket carriers, 2 steel balls            12
//     5300      6  two kinds of three (3 rocket carriers and   12
//                  3 steel balls here)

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
