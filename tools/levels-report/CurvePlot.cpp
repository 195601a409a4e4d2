/*
 * Paints the curve in layers onto an in-memory cairo image, then writes it out as a PNG. Two
 * lambdas map level numbers and ratios to pixels; the grid, bars, line and points share them and
 * so stay aligned. Later layers cover earlier ones, which is why the grid comes first and the
 * median points near the end. Levels must arrive in ascending order with their ratios sorted, as
 * Summarise leaves them.
 */
#include "CurvePlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

namespace pigmenta::levels {
namespace {
constexpr int kWidth = 1400;
constexpr int kHeight = 560;
constexpr double kLeft = 70, kRight = 24, kTop = 56, kBottom = 56;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.20, 0.20, 0.25};
constexpr Rgb kGrid{0.90, 0.90, 0.92};
constexpr Rgb kSpread{0.62, 0.75, 0.95};
constexpr Rgb kMedian{0.16, 0.36, 0.75};
constexpr Rgb kGiven{0.93, 0.55, 0.20};
constexpr Rgb kMiss{0.85, 0.15, 0.20};

void Colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// alignX is the share of the text's width that lies left of x: 0 starts there, 0.5 centres, 1 ends
// there. Subtracting x_bearing lines up the ink itself, and y is the baseline.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, double alignX) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - alignX * extents.width - extents.x_bearing, y);
  cairo_show_text(cr, text.c_str());
}
}  // namespace

bool DrawCurve(const std::vector<LevelFigures>& levels, const std::string& title, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

  const int lastLevel = levels.empty() ? 1 : std::max(1, levels.back().level);
  double top = 1.5;
  for (const LevelFigures& l : levels) {
    if (!l.ratios.empty()) top = std::max(top, l.ratios.back());
  }
  // Rounding up to a quarter puts the last grid line on the plot's upper edge: a highest ratio of
  // 2.1 gives 2.25.
  top = std::ceil(std::min(top, kRatioCeiling) * 4.0) / 4.0;
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // Each level owns an equal slot and is drawn at its centre. With 50 levels a slot is 1306 / 50 =
  // 26.12 pixels wide, so level 1 sits at 70 + 13.06.
  auto X = [&](double level) { return kLeft + plotW * (level - 0.5) / lastLevel; };
  // Pixels grow downwards, so the ratio is flipped. Ratios above top are held at the upper edge
  // instead of leaving the plot.
  auto Y = [&](double ratio) { return kTop + plotH * (1.0 - std::min(ratio, top) / top); };

  // Grid and axes.
  cairo_set_line_width(cr, 1.0);
  for (double r = 0; r <= top + 1e-9; r += 0.25) {
    Colour(cr, kGrid);
    cairo_move_to(cr, kLeft, Y(r));
    cairo_line_to(cr, kWidth - kRight, Y(r));
    cairo_stroke(cr);
    Colour(cr, kInk);
    Text(cr, kLeft - 8, Y(r) + 4, fmt::format("{0:.2f}", r), 12, 1.0);
  }
  for (int level = 1; level <= lastLevel; ++level) {
    if (level != 1 && level % 10 != 0) continue;
    Colour(cr, kInk);
    Text(cr, X(level), kHeight - kBottom + 18, std::to_string(level), 12, 0.5);
  }
  Text(cr, kLeft + plotW / 2, kHeight - 12, "level", 13, 0.5);
  Text(cr, kLeft, 24, title, 15, 0.0);

  // The level's own shells.
  Colour(cr, kGiven);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, kLeft, Y(1.0));
  cairo_line_to(cr, kWidth - kRight, Y(1.0));
  cairo_stroke(cr);
  Text(cr, kWidth - kRight - 4, Y(1.0) - 6, "all of the level's own shells", 12, 1.0);

  // Spread over seeds, then the median line and its points.
  const double barW = std::max(2.0, 0.6 * plotW / lastLevel);
  Colour(cr, kSpread);
  for (const LevelFigures& l : levels) {
    if (l.ratios.empty()) continue;
    const double y0 = Y(l.ratios.back()), y1 = Y(l.ratios.front());
    // The minimum height keeps a bar visible when all seeds gave the same ratio.
    cairo_rectangle(cr, X(l.level) - barW / 2, y0, barW, std::max(1.5, y1 - y0));
  }
  cairo_fill(cr);
  Colour(cr, kMedian);
  cairo_set_line_width(cr, 1.8);
  bool first = true;
  for (const LevelFigures& l : levels) {
    // A level without runs gets no point, and the line joins its neighbours directly.
    if (l.ratios.empty()) continue;
    if (first) cairo_move_to(cr, X(l.level), Y(l.Median()));
    else cairo_line_to(cr, X(l.level), Y(l.Median()));
    first = false;
  }
  cairo_stroke(cr);
  for (const LevelFigures& l : levels) {
    if (l.ratios.empty()) continue;
    Colour(cr, l.MeetsTarget() && !l.spike ? kMedian : kMiss);
    cairo_arc(cr, X(l.level), Y(l.Median()), l.MeetsTarget() && !l.spike ? 3.0 : 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  Colour(cr, kMiss);
  Text(cr, kLeft + 8, kTop - 10,
       fmt::format("red: solved with its own shells in under {0:.0f} % of runs, or much harder than the next {1} levels",
                   100.0 * kTargetSolveShare, kSpikeWindow),
       12, 0.0);

  cairo_destroy(cr);
  // The surface outlives the context and also carries errors from its creation, so this one status
  // covers a failed image as well as a failed write.
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace pigmenta::levels
