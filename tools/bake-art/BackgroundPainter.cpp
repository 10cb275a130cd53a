/*
 * Draws room and outdoor scenes and single clouds with cairo and returns them as pixels, or writes
 * a scene as a PNG with a JSON description of its one sprite. Backdrop reads a theme's settings,
 * checks them and turns the theme's colours by the variant's hue; the drawing functions ask it for
 * what they need. A scene is painted back to front on one cairo context, so later steps cover
 * earlier ones. One random source, seeded from theme name and variant, runs through the whole
 * scene, so adding, removing or moving a random draw changes everything drawn after it.
 */
#include "tools/bake-art/BackgroundPainter.h"

#include <cairo.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tt::art {
namespace {

using Json = nlohmann::json;
constexpr double W = kBackgroundWidth;
constexpr double H = kBackgroundHeight;
constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Moves a colour toward white (amount > 0) or black (amount < 0).
Rgb Shade(Rgb c, double amount) {
    // The amount is the share of the way to white or black: 0.5 shaded by 0.2 gives 0.6, by -0.2
    // gives 0.4. Amounts beyond 1 stop at pure white or black.
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    const double target = amount > 0 ? 1.0 : 0.0;
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t};
}

// Linear blend: t 0 gives a and t 1 gives b. t is not clamped, so callers keep it between 0 and 1.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Converts to hue, saturation and lightness, moves the hue and converts back, so saturation and
// lightness stay. Pure red turned by 120 degrees has hue 1/3 and comes back as pure green.
Rgb RotateHue(Rgb c, double degrees) {
    if (degrees == 0) return c;
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const double l = (mx + mn) / 2, d = mx - mn;
    // A grey has no hue, and the divisions by d below would fail on it.
    if (d < 1e-6) return c;
    const double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    // The hue is counted in sixths of the circle, starting from the strongest channel. The added 6
    // keeps it from going negative when red is strongest and blue exceeds green.
    double h = mx == c.r   ? (c.g - c.b) / d + (c.g < c.b ? 6 : 0)
               : mx == c.g ? (c.b - c.r) / d + 2
                           : (c.r - c.g) / d + 4;
    // fmod keeps the sign of its argument, so 1 is added first. That is enough for turns down to
    // -360 degrees.
    h = std::fmod(h / 6 + degrees / 360 + 1, 1.0);
    auto channel = [&](double t) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        // The same wrap for the red and blue channels, which are read a third of the circle to
        // either side of the hue.
        t = std::fmod(t + 1, 1.0);
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

// A small deterministic random source, so a background is the same on every build.
class Rng {
public:
    // A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
    // One xorshift step. The upper 53 bits, as many as a double holds exactly, are divided by
    // 2^53, so the result is at least 0 and below 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    std::uint64_t state_;
};

// Xors in one byte at a time and multiplies, in the manner of FNV-1a. The cast to unsigned char
// gives bytes above 127 the same value whether char is signed or not. Using variant + 1 lets
// variant 0 change the hash as well.
std::uint64_t HashName(const std::string& text, int variant) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    return h ^ (static_cast<std::uint64_t>(variant + 1) * std::uint64_t{0x9e3779b97f4a7c15});
}

// The theme's backdrop settings with the variant's hue applied to every colour.
class Backdrop {
public:
    // With a list of three hues the variants 0 to 2 are accepted and 3 throws. A theme without
    // hues accepts any variant number and keeps its colours as written; the variant then changes
    // only the random seed.
    Backdrop(const CatalogueTheme& theme, int variant) : theme_(theme.name) {
        json_ = Json::parse(theme.backdropJson);
        if (json_.contains("hues")) {
            const Json& hues = json_.at("hues");
            if (variant < 0 || variant >= static_cast<int>(hues.size())) Fail("hues", "no such variant");
            hue_ = hues.at(static_cast<size_t>(variant)).get<double>();
        }
    }
    // Names the field by its full path, as in themes.NAME.backdrop.window, so the author of a
    // theme can find it. It never returns, which lets the checks below go straight on to use the
    // value.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw std::runtime_error(fmt::format("themes.{}.backdrop.{}: {}", theme_, field, what));
    }
    bool Has(const std::string& key) const { return json_.contains(key); }
    std::string Text(const std::string& key, const std::string& fallback = "") const {
        return Has(key) ? json_.at(key).get<std::string>() : fallback;
    }
    // An absent key gives the fallback, but a present key of the wrong type is an error and does
    // not fall back.
    double Number(const std::string& key, double fallback = 0) const {
        if (!Has(key)) return fallback;
        if (!json_.at(key).is_number()) Fail(key, "expected a number");
        return json_.at(key).get<double>();
    }
    bool Flag(const std::string& key) const { return Has(key) && json_.at(key).get<bool>(); }
    Rgb Color(const std::string& key) const {
        if (!Has(key)) Fail(key, "missing colour");
        return ParseColor(json_.at(key), key);
    }
    // Checks only that the list reaches index i, so longer lists are accepted.
    Rgb ColorAt(const std::string& key, size_t i) const {
        if (!Has(key) || !json_.at(key).is_array() || json_.at(key).size() <= i)
            Fail(key, "expected a list of colours");
        return ParseColor(json_.at(key).at(i), key);
    }
    // The length must match exactly, so callers can index the result without checks of their own.
    std::vector<double> Numbers(const std::string& key, size_t count) const {
        if (!Has(key) || !json_.at(key).is_array() || json_.at(key).size() != count) {
            Fail(key, fmt::format("expected a list of {} numbers", count));
        }
        std::vector<double> out;
        for (const Json& v : json_.at(key)) out.push_back(v.get<double>());
        return out;
    }
    // An absent key gives no rows, so optional furniture is simply not drawn. A row of the wrong
    // length throws.
    std::vector<std::vector<double>> Rows(const std::string& key, size_t count) const {
        std::vector<std::vector<double>> out;
        if (!Has(key)) return out;
        for (const Json& row : json_.at(key)) {
            if (!row.is_array() || row.size() != count)
                Fail(key, fmt::format("expected lists of {} numbers", count));
            std::vector<double> r;
            for (const Json& v : row) r.push_back(v.get<double>());
            out.push_back(r);
        }
        return out;
    }

private:
    Rgb ParseColor(const Json& v, const std::string& key) const {
        // Anything but a string becomes empty text and fails the length check below, so it gets
        // the same message.
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s.size() != 7 || s[0] != '#') Fail(key, "expected a colour \"#rrggbb\"");
        const unsigned long n = std::stoul(s.substr(1), nullptr, 16);
        // Two hex digits per channel: "#ff8000" gives 1, about 0.502 and 0.
        Rgb c{static_cast<double>((n >> 16) & 255) / 255.0, static_cast<double>((n >> 8) & 255) / 255.0,
              static_cast<double>(n & 255) / 255.0};
        // The hue is applied here, so theme colours reach the drawing code already turned. Colours
        // written as numbers in the code do not pass through here and stay the same in every
        // variant.
        return RotateHue(c, hue_);
    }
    std::string theme_;
    Json json_;
    // In degrees.
    double hue_ = 0;
};

void Set(cairo_t* cr, Rgb c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Fills the full width of the canvas between y0 and y1. The context keeps its own reference to the
// pattern, so destroying it here only gives up ours.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Only builds the path; the caller fills, strokes or clips with it.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, or the corner arcs would overlap: a box 20 high
    // asked for radius 30 gets 10.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the previous point to the first arc. The
    // straight sides appear by themselves, as each arc is joined to the end of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A soft dark band under a ledge, fading downwards.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// x and y are the centre of the leftmost puff, not a corner: the cloud reaches from x - 0.5 size
// to x + 1.35 size. The puffs are filled one by one, so with an alpha below 1 their overlaps are
// denser.
void Cloud(cairo_t* cr, double x, double y, double size, double alpha) {
    Set(cr, {1, 1, 1}, alpha);
    const double parts[5][3] = {
        {0, 0, 0.5}, {0.45, -0.2, 0.55}, {0.9, 0, 0.45}, {0.3, 0.15, 0.45}, {0.7, 0.18, 0.4}};
    for (const auto& p : parts) {
        cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// ---- rooms ----

void WallPattern(cairo_t* cr, const Backdrop& b, Rng& rng, double floorY) {
    // A pattern name not handled below, or none, leaves the plain wall gradient.
    const std::string pattern = b.Text("wallPattern");
    const Rgb c = b.Has("wallPatternColor") ? b.Color("wallPatternColor") : Shade(b.ColorAt("wall", 0), -0.1);
    cairo_save(cr);
    // The patterns run past the floor line and the right edge in whole tiles or planks, and the
    // clip cuts them off. The restore at the end lifts it for the steps that follow.
    cairo_rectangle(cr, 0, 0, W, floorY);
    cairo_clip(cr);
    if (pattern == "tiles") {
        const double s = 64;
        for (double y = 0; y < floorY; y += s) {
            for (double x = 0; x < W; x += s) {
                Set(cr, Shade(c, rng.Range(-0.04, 0.08)), 0.35);
                cairo_rectangle(cr, x + 3, y + 3, s - 6, s - 6);
                cairo_fill(cr);
            }
        }
        Set(cr, Shade(c, -0.15), 0.5);
        cairo_set_line_width(cr, 3);
        // All joints go into one path with one stroke, so the half-transparent lines do not get
        // darker where they cross.
        for (double y = 0; y < floorY; y += s) cairo_move_to(cr, 0, y), cairo_line_to(cr, W, y);
        for (double x = 0; x < W; x += s) cairo_move_to(cr, x, 0), cairo_line_to(cr, x, floorY);
        cairo_stroke(cr);
    } else if (pattern == "stripes") {
        // A period of 96 is a stripe of 48 and a gap of 48; the dots at x + 72 run down the middle
        // of the gap.
        for (double x = 0; x < W; x += 96) {
            Set(cr, c, 0.55);
            cairo_rectangle(cr, x, 0, 48, floorY);
            cairo_fill(cr);
            Set(cr, {1, 1, 1}, 0.25);
            for (double y = 24; y < floorY; y += 64) {
                cairo_arc(cr, x + 72, y, 6, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
    } else if (pattern == "planks") {
        for (double x = 0; x < W; x += 88) {
            Set(cr, Shade(c, rng.Range(-0.08, 0.12)), 0.4);
            cairo_rectangle(cr, x, 0, 84, floorY);
            cairo_fill(cr);
            Set(cr, Shade(c, -0.35), 0.6);
            // The dark seam fills the last 4 of each 88 pixel step, after the 84 of the plank.
            cairo_rectangle(cr, x + 84, 0, 4, floorY);
            cairo_fill(cr);
            for (int k = 0; k < 3; ++k) {
                const double ky = rng.Range(0, floorY);
                Set(cr, Shade(c, -0.3), 0.5);
                cairo_save(cr);
                cairo_translate(cr, x + rng.Range(20, 64), ky);
                // The scale stretches the circle of radius 6 into a knot 13.2 high to each side.
                // The path keeps that shape after the restore, so it can be filled then.
                cairo_scale(cr, 1, 2.2);
                cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
                cairo_restore(cr);
                cairo_fill(cr);
            }
        }
    } else if (pattern == "bricks") {
        const double bh = 44, bw = 110;
        int row = 0;
        for (double y = 0; y < floorY; y += bh, ++row) {
            // Odd rows start half a brick, 55 pixels, to the left, so the joints are staggered.
            for (double x = (row % 2) ? -bw / 2 : 0; x < W; x += bw) {
                Set(cr, Shade(c, rng.Range(-0.1, 0.1)), 0.8);
                RoundedRect(cr, x + 3, y + 3, bw - 6, bh - 6, 6);
                cairo_fill(cr);
            }
        }
    } else if (pattern == "bookcase") {
        // The whole wall is a bookcase: rows of spines between the shelves.
        Set(cr, c, 1);
        cairo_rectangle(cr, 0, 0, W, floorY);
        cairo_fill(cr);
        const Rgb spines[6] = {{0.75, 0.2, 0.2},  {0.2, 0.45, 0.7}, {0.25, 0.55, 0.3},
                               {0.85, 0.65, 0.2}, {0.5, 0.3, 0.6},  {0.9, 0.85, 0.75}};
        // A row takes 150: books up to 118 high standing on the line y + 120, a board of 14, and a
        // gap. The condition leaves out a last row whose books would not fit above the floor.
        for (double y = 40; y + 120 < floorY; y += 150) {
            for (double x = 10; x < W - 20;) {
                const double w = rng.Range(18, 34), h = rng.Range(80, 118);
                // The modulo keeps the index within the six colours.
                Set(cr, Shade(spines[static_cast<int>(rng.Range(0, 6)) % 6], rng.Range(-0.35, -0.1)), 1);
                cairo_rectangle(cr, x, y + 120 - h, w, h);
                cairo_fill(cr);
                Set(cr, {1, 1, 1}, 0.15);
                cairo_rectangle(cr, x + 3, y + 120 - h + 10, w - 6, 5);
                cairo_fill(cr);
                x += w + rng.Range(1, 4);
            }
            Set(cr, Shade(c, 0.2), 1);
            cairo_rectangle(cr, 0, y + 120, W, 14);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// The four numbers are left, top, width and height as fractions of the canvas. A theme with a
// window must also give a frame colour and two sky colours, or drawing throws.
void Window(cairo_t* cr, const Backdrop& b, Rng& rng) {
    if (!b.Has("window")) return;
    const std::vector<double> f = b.Numbers("window", 4);
    const double x = f[0] * W, y = f[1] * H, w = f[2] * W, h = f[3] * H;
    const Rgb frame = b.Color("frame");
    const bool round = b.Flag("roundWindow");
    // Builds the outline moved inwards by inset, so one shape serves for the shadow, the frame and
    // the glass. A round window is a circle as wide as the shorter side, centred in the rectangle.
    auto shape = [&](double inset) {
        if (round) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w / 2, y + h / 2, std::min(w, h) / 2 - inset, 0, 2 * kPi);
        } else {
            RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 10);
        }
    };
    Set(cr, {0, 0, 0}, 0.18);
    cairo_save(cr);
    // The shadow is the same shape moved right and down, drawn first so that the frame covers most
    // of it.
    cairo_translate(cr, 8, 10);
    shape(0);
    cairo_fill(cr);
    cairo_restore(cr);
    Set(cr, frame);
    shape(0);
    cairo_fill(cr);
    cairo_save(cr);
    // Everything up to the matching restore is cut to the glass, so sky, stars, clouds and hills
    // leave an 18 pixel rim of the frame visible.
    shape(18);
    cairo_clip(cr);
    const Rgb top = b.ColorAt("sky", 0), bottom = b.ColorAt("sky", 1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Night is decided by the sky's top colour: channels 0.1, 0.1 and 0.3 add up to 0.5 and give
    // stars and a moon, 0.4, 0.7 and 0.9 add up to 2.0 and give a day sky. The colour is already
    // turned by the variant's hue, which can change the sum, so a sky near the limit may differ
    // between variants.
    const bool night = (top.r + top.g + top.b) < 1.0;
    if (night) {
        for (int i = 0; i < 40; ++i) {
            Set(cr, {1, 1, 0.9}, rng.Range(0.5, 1));
            cairo_arc(cr, rng.Range(x, x + w), rng.Range(y, y + h), rng.Range(1, 3), 0, 2 * kPi);
            cairo_fill(cr);
        }
        Set(cr, {1, 0.97, 0.8});
        cairo_arc(cr, x + w * 0.7, y + h * 0.3, h * 0.12, 0, 2 * kPi);
        cairo_fill(cr);
    } else {
        Cloud(cr, x + w * 0.15, y + h * 0.35, h * 0.22, 0.9);
        Cloud(cr, x + w * 0.6, y + h * 0.6, h * 0.16, 0.8);
        Set(cr, Shade(bottom, -0.35), 0.5);  // a far line of hills
        cairo_move_to(cr, x, y + h);
        // The limit is slightly above 1 because the added steps may end a little over it, and the
        // last point at the right edge would then be lost.
        for (double t = 0; t <= 1.0001; t += 0.05) {
            cairo_line_to(cr, x + t * w, y + h * (0.82 - 0.08 * std::sin(t * 7 + 1)));
        }
        cairo_line_to(cr, x + w, y + h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Set(cr, frame);
    // The crossbars come after the clip is lifted and lie over the view.
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, x + w / 2, y + 12), cairo_line_to(cr, x + w / 2, y + h - 12);
    cairo_move_to(cr, x + 12, y + h / 2), cairo_line_to(cr, x + w - 12, y + h / 2);
    cairo_stroke(cr);
    Set(cr, Shade(frame, -0.2));
    cairo_rectangle(cr, x - 20, y + h - 6, w + 40, 22);  // sill
    cairo_fill(cr);
    if (!round && !night) {  // curtains
        const Rgb curtain = Shade(b.ColorAt("wall", 1), -0.25);
        for (int side = 0; side < 2; ++side) {
            // dir points from the window's edge towards its middle, so the same path draws both
            // curtains, the right one mirrored. With a width of 400 the left curtain reaches 88
            // inwards from cx at the top and narrows to 8 at the hem.
            const double cx = side ? x + w + 4 : x - 4, dir = side ? -1 : 1;
            Set(cr, curtain, 0.95);
            cairo_move_to(cr, cx - dir * 40, y - 30);
            cairo_line_to(cr, cx + dir * w * 0.22, y - 30);
            cairo_curve_to(cr, cx + dir * w * 0.08, y + h * 0.5, cx + dir * w * 0.12, y + h * 0.8,
                           cx + dir * w * 0.02, y + h + 40);
            cairo_line_to(cr, cx - dir * 40, y + h + 40);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        Set(cr, Shade(curtain, -0.3));
        cairo_rectangle(cr, x - 60, y - 42, w + 120, 14);
        cairo_fill(cr);
    }
}

// The board covers y - 6 to y + 22, a light top edge above a darker front. The shadow and the
// brackets are drawn first, so the board hides where they begin.
void Shelf(cairo_t* cr, double x0, double x1, double y, Rgb wood) {
    Shadow(cr, x0, y + 22, x1 - x0, 60, 0.28);
    Set(cr, Shade(wood, -0.3));
    // A bracket is 20 wide, so starting at x1 - 60 leaves 40 to the right end, the same as on the
    // left.
    for (double bx : {x0 + 40, x1 - 60}) {  // brackets
        cairo_move_to(cr, bx, y + 20), cairo_line_to(cr, bx + 20, y + 20), cairo_line_to(cr, bx + 20, y + 70);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    Set(cr, Shade(wood, 0.15));
    cairo_rectangle(cr, x0, y - 6, x1 - x0, 10);
    cairo_fill(cr);
    Set(cr, wood);
    cairo_rectangle(cr, x0, y + 4, x1 - x0, 18);
    cairo_fill(cr);
}

// The two numbers are the top edge and a height, as fractions of the canvas height. The worktop
// takes 0.35 of that height, and the front below it always runs down to the floor, wherever the
// height would end.
void Counter(cairo_t* cr, const Backdrop& b, double floorY) {
    if (!b.Has("counter")) return;
    const std::vector<double> f = b.Numbers("counter", 2);
    const double y = f[0] * H, h = f[1] * H;
    const Rgb wood = b.Color("counterColor");
    Set(cr, Shade(wood, -0.15));
    cairo_rectangle(cr, 0, y + h * 0.35, W, floorY - y - h * 0.35);
    cairo_fill(cr);
    const double doorW = W / 4;
    for (int i = 0; i < 4; ++i) {  // cupboard doors with knobs
        Set(cr, Shade(wood, -0.05));
        RoundedRect(cr, i * doorW + 14, y + h * 0.35 + 18, doorW - 28, floorY - y - h * 0.35 - 36, 10);
        cairo_fill(cr);
        Set(cr, Shade(wood, -0.4));
        // Even doors have the knob near their right edge and odd ones near their left, so the four
        // doors form two pairs that open from the middle.
        cairo_arc(cr, i * doorW + (i % 2 ? 34 : doorW - 34), y + h * 0.35 + (floorY - y) * 0.3, 8, 0,
                  2 * kPi);
        cairo_fill(cr);
    }
    Set(cr, Shade(wood, 0.2));
    cairo_rectangle(cr, 0, y, W, h * 0.35);
    cairo_fill(cr);
    Shadow(cr, 0, y + h * 0.35, W, 40, 0.3);
}

// Draws the floor over its whole area, then the skirting board across the joint. Room calls it
// after Counter, so the board also covers the foot of the cupboards.
void Floor(cairo_t* cr, const Backdrop& b, Rng& rng, double floorY) {
    const Rgb c = b.Color("floorColor");
    const Rgb p = b.Has("floorPatternColor") ? b.Color("floorPatternColor") : Shade(c, -0.15);
    VerticalGradient(cr, floorY, H, Shade(c, -0.15), Shade(c, 0.05));
    const std::string pattern = b.Text("floorPattern");
    cairo_save(cr);
    // The rows grow until they pass the bottom edge and begin or end outside the sides, so the
    // pattern is cut to the floor.
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    cairo_clip(cr);
    if (pattern == "checker" || pattern == "tiles") {
        // Rows grow toward the viewer for a hint of depth.
        double y = floorY, s = 70;
        for (int row = 0; y < H; ++row) {
            // Tiles are 1.2 times as wide as high. The first row is 84 by 70, and each next row is
            // 12 percent larger: 78.4 high, then about 87.8.
            const double sx = s * 1.2;
            for (int col = 0; col * sx < W + sx; ++col) {
                const bool odd = (row + col) % 2;
                // A checker floor draws only the odd squares and lets the gradient show as the
                // others, while tiles are drawn in every place.
                if (pattern == "checker" && !odd) continue;
                Set(cr, Shade(pattern == "checker" ? p : c, rng.Range(-0.06, 0.06)),
                    pattern == "checker" ? 0.8 : 0.9);
                cairo_rectangle(cr, col * sx + 2, y + 2, sx - 4, s - 4);
                cairo_fill(cr);
                if (pattern == "tiles") {  // grout between the tiles
                    Set(cr, p, 0.8);
                    cairo_set_line_width(cr, 3);
                    cairo_rectangle(cr, col * sx, y, sx, s);
                    cairo_stroke(cr);
                }
            }
            y += s;
            s *= 1.12;
        }
    } else if (pattern == "planks") {
        double y = floorY, h = 44;
        for (int row = 0; y < H; ++row) {
            // Each row starts up to 200 pixels off the left edge, so the ends of the boards do not
            // line up from row to row.
            double x = -rng.Range(0, 200);
            while (x < W) {
                const double len = rng.Range(220, 420);
                Set(cr, Shade(c, rng.Range(-0.1, 0.1)), 1);
                cairo_rectangle(cr, x + 2, y + 2, len - 4, h - 4);
                cairo_fill(cr);
                Set(cr, p, 0.35);
                cairo_set_line_width(cr, 2);
                cairo_move_to(cr, x + 20, y + h * 0.5);
                cairo_curve_to(cr, x + len * 0.3, y + h * 0.3, x + len * 0.6, y + h * 0.7, x + len - 20,
                               y + h * 0.45);
                cairo_stroke(cr);
                x += len;
            }
            y += h;
            // Board rows widen by 8 percent toward the viewer: 44, about 47.5, about 51.3.
            h *= 1.08;
        }
    } else if (pattern == "carpet") {
        Set(cr, p, 0.9);
        cairo_set_line_width(cr, 16);
        RoundedRect(cr, 40, floorY + 40, W - 80, H - floorY - 80, 30);
        cairo_stroke(cr);
        // The specks are scattered over the border as well, which ties it into the carpet.
        for (int i = 0; i < 3000; ++i) {
            Set(cr, Shade(c, rng.Range(-0.2, 0.15)), 0.25);
            cairo_rectangle(cr, rng.Range(0, W), rng.Range(floorY, H), 3, 3);
            cairo_fill(cr);
        }
    }
    // The clip has to go before the skirting board, which starts 18 pixels above the floor line
    // and would lose that part.
    cairo_restore(cr);
    // Skirting board where wall meets floor.
    const Rgb board = b.Has("counter") ? Shade(b.Color("counterColor"), -0.2) : Shade(c, -0.25);
    Set(cr, board);
    cairo_rectangle(cr, 0, floorY - 18, W, 24);
    cairo_fill(cr);
    Shadow(cr, 0, floorY + 6, W, 50, 0.25);
}

// Paints from the wall forward: pattern, roof, window, pegboard, shelves, counter, floor and rug.
// The floor line is 0.7 of the height when the theme gives none. Two wall colours and a floor
// colour are required.
void Room(cairo_t* cr, const Backdrop& b, Rng& rng) {
    const double floorY = b.Number("floor", 0.7) * H;
    VerticalGradient(cr, 0, floorY, b.ColorAt("wall", 0), b.ColorAt("wall", 1));
    WallPattern(cr, b, rng, floorY);
    if (b.Flag("beams")) {  // a sloping attic roof
        const Rgb beam = Shade(b.ColorAt("wall", 1), -0.35);
        for (int side = 0; side < 2; ++side) {
            Set(cr, beam);
            // The same mirroring as for the curtains. Each slope covers 0.42 of the width at the
            // top, which leaves 0.16 open in the middle, and comes down to 0.26 of the height at
            // the side.
            const double x = side ? W : 0, dir = side ? -1 : 1;
            cairo_move_to(cr, x, 0), cairo_line_to(cr, x + dir * W * 0.42, 0), cairo_line_to(cr, x, H * 0.26);
            cairo_close_path(cr);
            cairo_fill(cr);
            Set(cr, Shade(beam, 0.15));
            cairo_set_line_width(cr, 26);
            cairo_move_to(cr, x + dir * W * 0.42, 0), cairo_line_to(cr, x, H * 0.26);
            cairo_stroke(cr);
        }
    }
    Window(cr, b, rng);
    if (b.Has("pegboard")) {
        const std::vector<double> f = b.Numbers("pegboard", 4);
        const Rgb board{0.82, 0.66, 0.45};
        Set(cr, {0, 0, 0}, 0.2);
        RoundedRect(cr, f[0] * W + 8, f[1] * H + 10, f[2] * W, f[3] * H, 8);
        cairo_fill(cr);
        Set(cr, board);
        RoundedRect(cr, f[0] * W, f[1] * H, f[2] * W, f[3] * H, 8);
        cairo_fill(cr);
        Set(cr, Shade(board, -0.45));
        // The holes start 20 pixels inside the board, are 28 apart, and stop 10 before the far
        // edges.
        for (double y = f[1] * H + 20; y < (f[1] + f[3]) * H - 10; y += 28) {
            for (double x = f[0] * W + 20; x < (f[0] + f[2]) * W - 10; x += 28) {
                cairo_arc(cr, x, y, 4, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
    }
    // Shelves use the counter's wood even when there is no counter; without that colour they take
    // a darkened wall colour.
    const Rgb wood = b.Has("counterColor") ? b.Color("counterColor") : Shade(b.ColorAt("wall", 1), -0.3);
    for (const std::vector<double>& s : b.Rows("shelves", 3)) Shelf(cr, s[0] * W, s[1] * W, s[2] * H, wood);
    Counter(cr, b, floorY);
    Floor(cr, b, rng, floorY);
    if (b.Has("rug")) {
        const std::vector<double> f = b.Numbers("rug", 4);
        const Rgb rug = b.Color("rugColor");
        cairo_save(cr);
        cairo_translate(cr, (f[0] + f[2] / 2) * W, (f[1] + f[3] / 2) * H);
        // A unit circle under this scale becomes an ellipse that fills the rug's rectangle.
        cairo_scale(cr, f[2] * W / 2, f[3] * H / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Set(cr, rug);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, (f[0] + f[2] / 2) * W, (f[1] + f[3] / 2) * H);
        cairo_scale(cr, f[2] * W / 2 * 0.8, f[3] * H / 2 * 0.75);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restored before the stroke: the path keeps its ellipse, but the line width would
        // otherwise be stretched by the scale.
        cairo_restore(cr);
        Set(cr, Shade(rug, 0.35));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

// ---- outdoors ----

void FarLayer(cairo_t* cr, const Backdrop& b, Rng& rng, double groundY) {
    // The shapes below end a little under or at the ground line. Outdoor paints the ground
    // afterwards and covers what hangs below it, so no strip of sky shows between.
    const std::string kind = b.Text("far");
    // Read before the kind is looked at, so an outdoor theme needs a farColor even if it names no
    // far layer.
    const Rgb c = b.Color("farColor");
    if (kind == "hills") {
        for (int layer = 0; layer < 2; ++layer) {
            Set(cr, Shade(c, layer ? 0 : 0.25));
            // The back range is lighter and higher: its crest stays between 94 and 190 pixels
            // above the ground line, that of the front range between 18 and 90. The random phase
            // shifts the waves.
            const double base = groundY - (layer ? 30 : 110), amp = layer ? 60 : 80, phase = rng.Range(0, 6);
            cairo_move_to(cr, 0, groundY + 10);
            for (double x = 0; x <= W; x += 16)
                cairo_line_to(cr, x, base - amp * std::sin(x / W * 5 + phase) * 0.6 - amp * 0.4);
            cairo_line_to(cr, W, groundY + 10);
            cairo_fill(cr);
        }
    } else if (kind == "sea") {
        const double top = groundY - H * 0.14;
        VerticalGradient(cr, top, groundY + 4, Shade(c, -0.1), Shade(c, 0.35));
        Set(cr, {1, 1, 1}, 0.55);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 40; ++i) {
            // Waves lengthen from the horizon to the shore: a drawn length of 40 becomes 30
            // halfway down the water and nearly 50 close to the shore. y is drawn first because
            // the length depends on it.
            const double y = rng.Range(top + 10, groundY - 6), x = rng.Range(0, W),
                         len = rng.Range(20, 60) * (y - top) / (groundY - top) + 10;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 5, x + len * 0.7, y - 5, x + len, y);
            cairo_stroke(cr);
        }
        // Foam where the water meets the sand.
        Set(cr, {1, 1, 1}, 0.85);
        // The wavy edge swings 8 pixels around the ground line. The ground painted later hides the
        // lower part, leaving separate strips of foam above it.
        cairo_move_to(cr, 0, groundY - 6);
        for (double x = 0; x <= W; x += 24) cairo_line_to(cr, x, groundY + 8 * std::sin(x / 40));
        cairo_line_to(cr, W, groundY + 18), cairo_line_to(cr, 0, groundY + 18);
        cairo_fill(cr);
    } else if (kind == "trees") {
        for (int layer = 0; layer < 3; ++layer) {
            // Each layer is darker and shorter than the one behind it, with the last in the full
            // far colour, which gives depth.
            const Rgb tc = Shade(c, 0.3 - layer * 0.15);
            const double base = groundY + 8 - layer * 4;
            for (double x = -40 + layer * 30; x < W + 60; x += rng.Range(50, 90)) {
                const double h = rng.Range(180, 300) * (1 - layer * 0.12) * 1.0;
                Set(cr, Shade(tc, -0.4));
                cairo_rectangle(cr, x - 6, base - 30, 12, 32);
                cairo_fill(cr);
                Set(cr, tc);
                for (int tier = 0; tier < 3; ++tier) {
                    // The three tiers are 0.26 of the height apart but 0.45 high, so each overlaps
                    // the one below. Their half widths are 58, 46 and 34.
                    const double ty = base - 20 - tier * h * 0.26, tw = 58 - tier * 12;
                    cairo_move_to(cr, x - tw, ty), cairo_line_to(cr, x + tw, ty),
                        cairo_line_to(cr, x, ty - h * 0.45);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            }
        }
    } else if (kind == "mountains") {
        for (int layer = 0; layer < 2; ++layer) {
            const Rgb mc = Shade(c, layer ? -0.15 : 0.1);
            for (double x = -100 + layer * 120; x < W + 200; x += rng.Range(260, 380)) {
                const double h = rng.Range(220, 380) - layer * 60, w = h * 1.3, base = groundY + 6;
                Set(cr, mc);
                cairo_move_to(cr, x - w, base), cairo_line_to(cr, x, base - h),
                    cairo_line_to(cr, x + w, base);
                cairo_close_path(cr);
                cairo_fill(cr);
                Set(cr, {1, 1, 1}, 0.95);
                // The cap's lower corners lie exactly on the slopes: at 0.72 of the height a
                // triangle is 0.28 of its base width wide. The two points after them make the
                // ragged snow line.
                cairo_move_to(cr, x - w * 0.28, base - h * 0.72), cairo_line_to(cr, x, base - h);
                cairo_line_to(cr, x + w * 0.28, base - h * 0.72);
                cairo_line_to(cr, x + w * 0.1, base - h * 0.78),
                    cairo_line_to(cr, x - w * 0.05, base - h * 0.7);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        }
    } else if (kind == "houses") {
        double x = -20;
        while (x < W) {
            const double w = rng.Range(130, 190), h = rng.Range(170, 260), base = groundY + 4;
            // Each house turns the far colour by up to 40 degrees either way, on top of the
            // variant's hue, so a street varies but keeps to one family of colours.
            const Rgb wall = Shade(RotateHue(c, rng.Range(-40, 40)), rng.Range(-0.1, 0.25));
            Set(cr, wall);
            cairo_rectangle(cr, x, base - h, w, h);
            cairo_fill(cr);
            // Made from the far colour and not from the house's wall, so the roofs of a street
            // match.
            Set(cr, Shade(RotateHue(c, 200), -0.35));
            cairo_move_to(cr, x - 10, base - h), cairo_line_to(cr, x + w / 2, base - h - 70),
                cairo_line_to(cr, x + w + 10, base - h);
            cairo_close_path(cr);
            cairo_fill(cr);
            // A house 200 high gets two rows, 170 and 100 above its base; a third would come too
            // near the ground. Columns stop so that a pane 32 wide keeps at least 8 pixels from
            // the right wall.
            for (double wy = base - h + 30; wy < base - 70; wy += 70) {
                for (double wx = x + 22; wx < x + w - 40; wx += 56) {
                    Set(cr, {0.55, 0.78, 0.95});
                    RoundedRect(cr, wx, wy, 32, 42, 4);
                    cairo_fill(cr);
                }
            }
            x += w + rng.Range(4, 20);
        }
    }
}

// Scatters details over the ground and makes them larger from the horizon to the bottom edge. An
// unknown pattern adds nothing, but both ground colours must be present in any case.
void GroundTexture(cairo_t* cr, const Backdrop& b, Rng& rng, double groundY) {
    const std::string pattern = b.Text("groundPattern");
    const Rgb top = b.ColorAt("groundColors", 0), bottom = b.ColorAt("groundColors", 1);
    auto depth = [&](double y) { return (y - groundY) / (H - groundY); };  // 0 far, 1 near
    if (pattern == "grass") {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 4500; ++i) {
            // A blade is 6 pixels long at the horizon and 28 at the bottom edge, and takes the
            // colour the ground gradient has at its depth, varied a little.
            const double y = rng.Range(groundY, H), d = depth(y), x = rng.Range(0, W), len = 6 + 22 * d;
            Set(cr, Shade(Mix(top, bottom, d), rng.Range(-0.25, 0.2)), 0.8);
            cairo_set_line_width(cr, 1.5 + 2.5 * d);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(-len * 0.4, len * 0.4), y - len);
            cairo_stroke(cr);
        }
    } else if (pattern == "sand") {
        for (int i = 0; i < 6000; ++i) {
            const double y = rng.Range(groundY, H), d = depth(y);
            Set(cr, Shade(Mix(top, bottom, d), rng.Range(-0.25, 0.25)), 0.6);
            cairo_arc(cr, rng.Range(0, W), y, 1 + 2.5 * d * rng.Next(), 0, 2 * kPi);
            cairo_fill(cr);
        }
        Set(cr, Shade(top, -0.12), 0.5);  // ripples
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 30; ++i) {
            // Ripples keep 40 pixels away from the horizon and grow from about 60 to 180 in
            // length.
            const double y = rng.Range(groundY + 40, H), x = rng.Range(0, W), len = 60 + 120 * depth(y);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 8, x + len * 0.7, y + 8, x + len, y);
            cairo_stroke(cr);
        }
    } else if (pattern == "leaves") {
        const Rgb leaf[4] = {{0.85, 0.45, 0.15}, {0.75, 0.3, 0.12}, {0.9, 0.7, 0.2}, {0.45, 0.55, 0.2}};
        for (int i = 0; i < 1800; ++i) {
            const double y = rng.Range(groundY, H), d = depth(y), s = 4 + 10 * d;
            cairo_save(cr);
            cairo_translate(cr, rng.Range(0, W), y);
            cairo_rotate(cr, rng.Range(0, kPi));
            // Each leaf is an ellipse half as wide as it is long, turned at random. Half a turn is
            // enough, since an ellipse looks the same after it.
            cairo_scale(cr, s, s * 0.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            Set(cr, Shade(leaf[i % 4], rng.Range(-0.3, 0.05)), 0.75);
            cairo_fill(cr);
        }
    } else if (pattern == "snow") {
        for (int i = 0; i < 22; ++i) {  // drifts with blue shadows
            const double y = rng.Range(groundY, H), d = depth(y), w = 80 + 260 * d;
            cairo_save(cr);
            cairo_translate(cr, rng.Range(0, W), y);
            // Drifts are flat ellipses: halfway down the ground one reaches 210 pixels to each
            // side and about 38 up and down.
            cairo_scale(cr, w, w * 0.18);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            Set(cr, Shade(bottom, -0.06), 0.3);
            cairo_fill(cr);
        }
        for (int i = 0; i < 400; ++i) {
            Set(cr, {1, 1, 1}, rng.Range(0.5, 1));
            cairo_arc(cr, rng.Range(0, W), rng.Range(groundY, H), rng.Range(1, 2.5), 0, 2 * kPi);
            cairo_fill(cr);
        }
    } else if (pattern == "cobbles") {
        double y = groundY + 4, h = 22;
        for (int row = 0; y < H; ++row) {
            // A stone takes 1.9 times the row height in width. Odd rows start one row height to
            // the left, about half a stone, so the joints are staggered.
            for (double x = (row % 2) ? -h : 0; x < W; x += h * 1.9) {
                Set(cr, Shade(Mix(top, bottom, depth(y)), rng.Range(-0.15, 0.12)));
                RoundedRect(cr, x + 3, y + 2, h * 1.9 - 6, h - 4, h * 0.35);
                cairo_fill(cr);
            }
            y += h;
            // Rows grow by 7 percent toward the viewer, starting from 22.
            h *= 1.07;
        }
    }
}

// One closed shape, down the left edge, along the bottom and back up the right edge. It widens
// from 0.08 of the canvas width at the horizon to 0.4 at the bottom, and both edges bend the same
// way, so it reads as a winding path.
void Path(cairo_t* cr, const Backdrop& b, double groundY) {
    if (!b.Has("path")) return;
    const Rgb c = b.Color("path");
    cairo_move_to(cr, W * 0.46, groundY);
    cairo_curve_to(cr, W * 0.3, groundY + (H - groundY) * 0.3, W * 0.75, groundY + (H - groundY) * 0.6,
                   W * 0.35, H);
    cairo_line_to(cr, W * 0.75, H);
    cairo_curve_to(cr, W * 0.95, groundY + (H - groundY) * 0.6, W * 0.4, groundY + (H - groundY) * 0.3,
                   W * 0.54, groundY);
    cairo_close_path(cr);
    Set(cr, c, 0.9);
    cairo_fill(cr);
}

// The rails come first and the pickets cover them. Pickets are 28 wide and 46 apart, so the rails
// show in gaps of 18. The fence stands from 70 above the ground line to 30 below it.
void Fence(cairo_t* cr, const Backdrop& b, double groundY) {
    if (!b.Has("fence")) return;
    const Rgb c = b.Color("fence");
    const double top = groundY - 70, base = groundY + 30;
    Set(cr, Shade(c, -0.15));
    cairo_rectangle(cr, 0, top + 22, W, 12), cairo_rectangle(cr, 0, base - 30, W, 12);
    cairo_fill(cr);
    for (double x = 10; x < W; x += 46) {
        Set(cr, c);
        cairo_move_to(cr, x, base), cairo_line_to(cr, x, top + 12), cairo_line_to(cr, x + 14, top);
        cairo_line_to(cr, x + 28, top + 12), cairo_line_to(cr, x + 28, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void Flowerbeds(cairo_t* cr, const Backdrop& b, Rng& rng, double groundY) {
    if (!b.Flag("flowerbeds")) return;
    const Rgb petals[4] = {{0.95, 0.3, 0.4}, {1, 0.85, 0.2}, {0.7, 0.4, 0.9}, {1, 1, 1}};
    for (int bed = 0; bed < 2; ++bed) {
        const double cx = bed ? W * 0.8 : W * 0.2, cy = groundY + (H - groundY) * 0.1;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The soil is an ellipse of 0.2 of the width to each side and 34 up and down. The flowers
        // are scattered over a smaller box, so they stay mostly on it.
        cairo_scale(cr, W * 0.2, 34);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Set(cr, {0.45, 0.3, 0.18});
        cairo_fill(cr);
        for (int i = 0; i < 40; ++i) {
            const double x = cx + rng.Range(-W * 0.18, W * 0.18), y = cy + rng.Range(-24, 20);
            Set(cr, petals[i % 4]);
            cairo_arc(cr, x, y, rng.Range(5, 9), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// Each row gives left, top, width and height as fractions of the canvas, with the table top at the
// lower edge. The stalls alternate between two canvas colours, which are asked for only when there
// is a stall.
void Stalls(cairo_t* cr, const Backdrop& b, Rng& rng) {
    const auto stalls = b.Rows("stalls", 4);
    for (size_t i = 0; i < stalls.size(); ++i) {
        const double x = stalls[i][0] * W, y = stalls[i][1] * H, w = stalls[i][2] * W, h = stalls[i][3] * H;
        const Rgb canvas = b.ColorAt("stallColors", i % 2);
        const Rgb wood{0.55, 0.36, 0.2};
        Set(cr, Shade(wood, -0.2));
        cairo_rectangle(cr, x + 10, y, 16, h + 120), cairo_rectangle(cr, x + w - 26, y, 16, h + 120);
        cairo_fill(cr);
        // Striped awning with a scalloped edge.
        const int stripes = 8;
        // The awning is 40 wider than the stall, 20 on each side, and is divided evenly into eight
        // stripes.
        const double sw = (w + 40) / stripes, ax = x - 20;
        for (int s = 0; s < stripes; ++s) {
            Set(cr, s % 2 ? Rgb{1, 1, 1} : canvas);
            const double sx = ax + s * sw;
            // The upper corners are shifted by 4 more pixels from stripe to stripe, from -16 at
            // the left end to +16 at the right, so the awning widens toward the top. Neighbouring
            // stripes share a corner, which leaves no gap.
            cairo_move_to(cr, sx + s * 4 - stripes * 2, y - 60),
                cairo_line_to(cr, sx + sw + (s + 1) * 4 - stripes * 2, y - 60);
            cairo_line_to(cr, sx + sw, y + 40), cairo_line_to(cr, sx, y + 40);
            cairo_close_path(cr);
            cairo_fill(cr);
            // Angles from 0 to pi give the lower half of the circle, since y grows downwards: one
            // scallop for each stripe.
            cairo_arc(cr, sx + sw / 2, y + 40, sw / 2, 0, kPi);
            cairo_fill(cr);
        }
        Set(cr, Shade(canvas, -0.3));
        cairo_rectangle(cr, ax - 4, y - 68, w + 48, 10);
        cairo_fill(cr);
        // Crates under the table and the table top where goods are piled.
        Set(cr, Shade(wood, 0.05));
        cairo_rectangle(cr, x, y + h, w, 110);
        cairo_fill(cr);
        Set(cr, Shade(wood, -0.3));
        cairo_set_line_width(cr, 4);
        for (double px = x + 20; px < x + w; px += 60)
            cairo_move_to(cr, px, y + h + 20), cairo_line_to(cr, px, y + h + 110);
        cairo_stroke(cr);
        Set(cr, Shade(wood, 0.3));
        // Drawn after the crates and slightly wider, so it covers their upper edge.
        cairo_rectangle(cr, x - 10, y + h - 8, w + 20, 22);
        cairo_fill(cr);
        Shadow(cr, x, y + h + 14, w, 30, 0.3);
        (void)rng;
    }
}

// Paints the sky, then the far layer, the ground and what stands on it. The order matters: the
// ground hides the lower ends of the far shapes, and the stalls stand in front of fence and
// flowers. The horizon is at 0.35 of the height when the theme gives none.
void Outdoor(cairo_t* cr, const Backdrop& b, Rng& rng) {
    const double groundY = b.Number("ground", 0.35) * H;
    VerticalGradient(cr, 0, groundY, b.ColorAt("sky", 0), b.ColorAt("sky", 1));
    if (b.Has("sun")) {
        const std::vector<double> s = b.Numbers("sun", 2);
        const double sx = s[0] * W, sy = s[1] * H;
        // The glow fades to nothing at radius 220, and the gradient stays transparent beyond its
        // last stop, so painting the whole canvas changes only the area around the sun.
        cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 30, sx, sy, 220);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.95, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.95, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        Set(cr, {1, 0.93, 0.55});
        cairo_arc(cr, sx, sy, 64, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // A fraction is cut off, so 3.7 gives three clouds; zero or less gives none.
    const int clouds = static_cast<int>(b.Number("clouds", 0));
    for (int i = 0; i < clouds; ++i) {
        Cloud(cr, rng.Range(0, W - 150), rng.Range(H * 0.03, groundY * 0.55), rng.Range(60, 110), 0.92);
    }
    FarLayer(cr, b, rng, groundY);
    VerticalGradient(cr, groundY, H, b.ColorAt("groundColors", 0), b.ColorAt("groundColors", 1));
    Shadow(cr, 0, groundY, W, 40, 0.12);
    GroundTexture(cr, b, rng, groundY);
    Path(cr, b, groundY);
    Fence(cr, b, groundY);
    Flowerbeds(cr, b, rng, groundY);
    Stalls(cr, b, rng);
    // Flakes come last so that they fall in front of everything, stalls included.
    if (b.Flag("snowfall")) {
        for (int i = 0; i < 500; ++i) {
            Set(cr, {1, 1, 1}, rng.Range(0.4, 0.9));
            cairo_arc(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(1.5, 4), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// Darkens the picture toward its corners. The middle, up to 0.3 of the height from the centre, is
// untouched; the black then rises to 0.22 at 0.75 of the height.
void Vignette(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, H * 0.3, W / 2, H / 2, H * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.22);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Paints one variant of a theme at the full background size. The same theme and variant give the
// same random seed. Settings are read while drawing, so a bad field may be reported only when its
// step is reached.
Image PaintBackdrop(const CatalogueTheme& theme, int variant) {
    const Backdrop b(theme, variant);
    Rng rng(HashName(theme.name, variant));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBackgroundWidth, kBackgroundHeight);
    cairo_t* cr = cairo_create(surface);
    // The cairo objects are plain C handles that no destructor frees, and a wrong theme setting
    // throws from deep inside the drawing. They are released here before the error goes on.
    try {
        const std::string style = b.Text("style");
        if (style == "room") {
            Room(cr, b, rng);
        } else if (style == "outdoor") {
            Outdoor(cr, b, rng);
        } else {
            b.Fail("style", "expected \"room\" or \"outdoor\"");
        }
        Vignette(cr);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    // cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    Image image(kBackgroundWidth, kBackgroundHeight);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows can be longer in memory than their pixels, so they are found by the stride and not by
    // the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) *
                                                                            static_cast<size_t>(stride));
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            // An ARGB32 pixel is one 32-bit number with alpha in the top byte, so shifting works
            // for either byte order: 0xff336699 gives 0x33, 0x66, 0x99.
            p[0] = static_cast<std::uint8_t>(row[x] >> 16);
            p[1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[2] = static_cast<std::uint8_t>(row[x]);
            p[3] = 255;  // backgrounds are opaque
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

// Draws one of the fixed cloud shapes on a transparent picture just large enough for it. A shape
// number outside the table throws.
Image PaintCloud(int shape) {
    // Puffs (x, y, radius) in fractions of the cloud's height, along a flat base.
    struct Puff {
        double x, y, r;
    };
    static const std::vector<Puff> kShapes[kCloudShapes] = {
        {{0.55, 0.66, 0.32}, {1.05, 0.45, 0.42}, {1.6, 0.52, 0.36}, {2.05, 0.68, 0.28}, {1.3, 0.7, 0.3}},
        {{0.5, 0.64, 0.3}, {0.95, 0.42, 0.38}, {1.45, 0.62, 0.32}, {0.9, 0.72, 0.26}},
        {{0.5, 0.7, 0.26},
         {0.95, 0.5, 0.36},
         {1.5, 0.38, 0.4},
         {2.05, 0.55, 0.34},
         {2.5, 0.72, 0.24},
         {1.6, 0.74, 0.28}},
    };
    if (shape < 0 || shape >= kCloudShapes) throw std::runtime_error(fmt::format("no cloud shape {}", shape));
    const std::vector<Puff>& puffs = kShapes[shape];
    const double height = kCloudHeight;
    // The picture holds every puff whole with a clear margin of 0.05 around it.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Puff& p : puffs) {
        // Finds the box around the whole circles and not just their centres.
        left = std::min(left, p.x - p.r), right = std::max(right, p.x + p.r);
        top = std::min(top, p.y - p.r), bottom = std::max(bottom, p.y + p.r);
    }
    // These offsets move the box so that it begins at the margin. The first shape spans 0.23 to
    // 2.33 across and 0.03 to 1.0 down, so dx is -0.18, dy is 0.02, and the picture is 2.2 by 1.07
    // cloud heights.
    const double margin = 0.05, dx = margin - left, dy = margin - top;
    // Rounded up so that a part of a pixel does not cut off the edge.
    const int w = static_cast<int>(std::ceil((right - left + 2 * margin) * height));
    const int h = static_cast<int>(std::ceil((bottom - top + 2 * margin) * height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The puffs are drawn opaque into a group and laid down once, so overlaps do not darken.
    cairo_push_group(cr);
    for (const Puff& p : puffs) {
        // Every puff has its own gradient from white at its top to pale blue at its base, so the
        // puffs stay distinct where they overlap.
        cairo_pattern_t* shade =
            cairo_pattern_create_linear(0, (p.y - p.r + dy) * height, 0, (p.y + p.r + dy) * height);
        cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(shade, 0.55, 0.98, 0.99, 1);
        cairo_pattern_add_color_stop_rgb(shade, 1, 0.84, 0.89, 0.96);
        cairo_set_source(cr, shade);
        cairo_arc(cr, (p.x + dx) * height, (p.y + dy) * height, p.r * height, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    }
    cairo_pop_group_to_source(cr);
    // The group becomes the source here, and the transparency is applied once to the finished
    // cloud.
    cairo_paint_with_alpha(cr, 0.9);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Image image(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) *
                                                                            static_cast<size_t>(stride));
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = image.Pixel(x, y);
            // cairo stores colours already multiplied by alpha, and they are copied in that form:
            // white at 0.9 arrives as about 230 in all four channels.
            px[0] = static_cast<std::uint8_t>(row[x] >> 16);
            px[1] = static_cast<std::uint8_t>(row[x] >> 8);
            px[2] = static_cast<std::uint8_t>(row[x]);
            px[3] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

// Paints the scene and writes it with a description in the layout WriteAtlas uses, without
// outlines: a single sprite named back that covers the whole texture. Painting comes first, so a
// wrong theme throws before anything is written.
void PaintBackground(const CatalogueTheme& theme, int variant, const std::filesystem::path& dir,
                     const std::string& name) {
    const Image image = PaintBackdrop(theme, variant);
    std::filesystem::create_directories(dir);
    WritePng(image, dir / (name + ".png"));
    nlohmann::ordered_json doc;
    doc["texture"] = name + ".png";
    doc["width"] = image.width;
    doc["height"] = image.height;
    doc["sprites"]["back"] = {{"x", 0},
                              {"y", 0},
                              {"w", image.width},
                              {"h", image.height},
                              {"pivot", {0.5, 0.5}},
                              {"ppu", kBackgroundPixelsPerUnit}};
    std::ofstream out(dir / (name + ".json"));
    out << doc.dump(1) << '\n';
    // Also catches a file that could not be opened, since writing to it leaves the stream failed.
    if (!out) throw std::runtime_error("cannot write " + (dir / (name + ".json")).string());
}

}  // namespace tt::art
