// The effort curve as a picture: a careful player's expected seconds per level through the whole
// game, the time each level gives, the spike limit over the running average, the marked hard
// levels and the worlds' borders.
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "tools/locgen/World.h"

namespace tt::locgen {

// Cairo paints later shapes over earlier ones, so the order is grid, borders, curves, hard-level
// dots, then title and legend. An empty curve is refused before any cairo object exists, so
// nothing needs freeing on that path.
void DrawCurve(const std::vector<CurvePoint>& curve, const std::filesystem::path& file) {
    if (curve.empty()) throw std::runtime_error("no levels to draw");
    constexpr int kWidth = 1600, kHeight = 800;
    constexpr double kLeft = 80, kRight = 30, kTop = 60, kBottom = 70;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    float top = 0;
    for (const CurvePoint& p : curve) top = std::max({top, p.effort, static_cast<float>(p.time)});
    // The scale ends on a whole minute so that the top grid line meets the plot's edge: a largest
    // value of 130 s gives 180.
    top = std::ceil(top / 60) * 60;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const double count = static_cast<double>(curve.size());
    // Each level sits in the middle of its own slot, so x(n - 0.5) is the left edge of level n's
    // slot, which is where the world borders go.
    auto x = [&](double number) { return kLeft + (number - 0.5) / count * plotW; };
    // Cairo's y grows downward, hence the subtraction: with a plot height of 670, zero seconds
    // lands at 730 and `top` at 60.
    auto y = [&](double seconds) { return kTop + plotH - seconds / top * plotH; };

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    // Grid every minute, with labels.
    for (float s = 0; s <= top; s += 60) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, kLeft, y(s));
        cairo_line_to(cr, kLeft + plotW, y(s));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_move_to(cr, 12, y(s) + 5);
        cairo_show_text(cr, fmt::format("{:.0f} s", s).c_str());
    }
    // World borders and level numbers every ten.
    for (const CurvePoint& p : curve) {
        // Level numbers start at 1, so index number - 2 is the previous level. This relies on the
        // curve holding every level in order from level 1.
        if (p.number > 1 && p.world != curve[static_cast<size_t>(p.number - 2)].world) {
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.7);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x(p.number - 0.5), kTop);
            cairo_line_to(cr, x(p.number - 0.5), kTop + plotH);
            cairo_stroke(cr);
        }
        if (p.number % 10 == 0 || p.number == 1) {
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
            cairo_move_to(cr, x(p.number) - 10, kTop + plotH + 22);
            cairo_show_text(cr, std::to_string(p.number).c_str());
        }
    }
    // Draws one polyline through value(p) for each point. Points with a value of zero or less are
    // skipped, and the line joins the neighbours on either side of them.
    auto line = [&](auto value, double r, double g, double b, double width, bool dashed) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_set_line_width(cr, width);
        const double dash[] = {6, 4};
        cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
        bool first = true;
        for (const CurvePoint& p : curve) {
            const double v = value(p);
            if (v <= 0) continue;
            if (first)
                cairo_move_to(cr, x(p.number), y(v));
            else
                cairo_line_to(cr, x(p.number), y(v));
            first = false;
        }
        cairo_stroke(cr);
        // The dash pattern is state of the context and would carry over to later strokes; a count
        // of 0 turns it off.
        cairo_set_dash(cr, dash, 0, 0);
    };
    line([](const CurvePoint& p) { return static_cast<double>(p.time); }, 0.45, 0.7, 0.45, 2, false);
    line([](const CurvePoint& p) { return static_cast<double>(p.runningAverage * kSpikeRatio); }, 0.9, 0.6,
         0.2, 1.5, true);
    // Drawn last of the three so that the effort stays on top where the lines cross.
    line([](const CurvePoint& p) { return static_cast<double>(p.effort); }, 0.15, 0.35, 0.8, 2.5, false);
    for (const CurvePoint& p : curve) {
        if (!p.isHard) continue;
        cairo_set_source_rgb(cr, 0.85, 0.15, 0.15);
        // The angle runs just past a full turn, which closes the disc. cairo_fill then clears the
        // path, so the next disc is not joined to this one.
        cairo_arc(cr, x(p.number), y(p.effort), 5, 0, 6.2832);
        cairo_fill(cr);
    }
    // Title and legend.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 20);
    cairo_move_to(cr, kLeft, 34);
    cairo_show_text(
        cr, fmt::format("Effort curve: {} levels, careful player's expected seconds", curve.size()).c_str());
    cairo_set_font_size(cr, 15);
    // These colours repeat those passed to the line calls and the dots above, so change them
    // together. The spike text also spells out its ratio, while the line itself uses kSpikeRatio.
    const struct {
        const char* text;
        double r, g, b;
    } legend[] = {{"expected time", 0.15, 0.35, 0.8},
                  {"level time", 0.45, 0.7, 0.45},
                  {"spike limit (1.5 x average of ten before)", 0.9, 0.6, 0.2},
                  {"marked hard level", 0.85, 0.15, 0.15}};
    double lx = kLeft;
    for (const auto& l : legend) {
        cairo_set_source_rgb(cr, l.r, l.g, l.b);
        cairo_rectangle(cr, lx, kHeight - 30, 18, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, lx + 24, kHeight - 20);
        cairo_show_text(cr, l.text);
        cairo_text_extents_t e;
        cairo_text_extents(cr, l.text, &e);
        // The next entry starts after the 24 pixels from swatch to text, the text's own advance
        // and a gap of 30.
        lx += 24 + e.x_advance + 30;
    }
    cairo_destroy(cr);
    // The status is kept so that the surface can be released before a failure is thrown.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
}

}  // namespace tt::locgen
