#pragma once
// CurvePlot: the difficulty curve as a PNG for the README: per level, shots needed ÷ shots
// given (the median over seeds as a line, the spread as a bar), the level's own shells as the
// line at 1, and levels that miss the target marked in red.

#include <string>
#include <vector>

#include "LevelsSummary.h"

namespace pigmenta::levels {

/// Writes the PNG; false with a message on stderr when it cannot be written.
bool DrawCurve(const std::vector<LevelFigures>& levels, const std::string& title, const std::string& path);

}  // namespace pigmenta::levels
