/*
 * Turns text with colour tags into positioned runs that each have one font and one colour. The
 * steps go in order: ParseSpans cuts the text by colour, MakePieces cuts spans into words, spaces,
 * newlines and ideographs with a font and a width, BreakLines gathers pieces into lines, and
 * LayoutAt aligns the lines in the box. Make runs this once for a fixed size, or repeatedly to
 * search for the largest size that fits. Sizes and positions are in pixels, with y growing
 * downwards.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tt {
namespace {

struct Span {
    std::string text;
    SDL_Color color;
};

// Decides where a line may break. Letters join into one Word that stays whole if it fits a line,
// while each Ideograph is a piece of its own, so lines can break between any two.
enum class Kind { Word, Space, Newline, Ideograph };

// The smallest unit that BreakLines moves. The font is borrowed from FontLibrary, and MakePieces
// fills in the width only after the text is complete.
struct Piece {
    Kind kind;
    std::string text;
    SDL_Color color;
    TTF_Font* font;
    int width = 0;
};

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes come out as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up the rest and yields one replacement
    // character.
    if (i + extra >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it. In E2 41 42 the E2 gives U+FFFD
            // and decoding resumes at 41, so the "A" survives.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsIdeograph(char32_t cp) {
    // Ranges whose characters may be separated by a line break without a space, such as Chinese
    // characters, kana, Hangul syllables and full-width forms.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FA1F);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char matters, because std::tolower is undefined for negative values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseTagColor(std::string_view v, SDL_Color& out) {
    // Quotes are stripped only as a matching pair. Names are compared exactly, so "Red" is not
    // recognised.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        SDL_Color color;
    };
    static constexpr Named kNamed[] = {
        {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},    {"blue", {0, 0, 255, 255}},      {"yellow", {255, 235, 4, 255}},
        {"orange", {255, 165, 0, 255}}, {"purple", {128, 0, 128, 255}},  {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},
    };
    for (const Named& n : kNamed)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    if (v.empty() || v.front() != '#') return false;
    v.remove_prefix(1);
    int d[8];
    // Reads at most 8 digits, the size of d. Longer values are then refused by the switch on the
    // length.
    for (std::size_t k = 0; k < v.size() && k < 8; ++k)
        if ((d[k] = HexDigit(v[k])) < 0) return false;
    switch (v.size()) {
        case 3:
        case 4:
            // A short form doubles each digit: f is 15 * 17 = 255 and 8 is 8 * 17 = 136, the same
            // as "88". Alpha is 255 when no digits are given for it.
            out = {static_cast<Uint8>(d[0] * 17), static_cast<Uint8>(d[1] * 17),
                   static_cast<Uint8>(d[2] * 17), static_cast<Uint8>(v.size() == 4 ? d[3] * 17 : 255)};
            return true;
        case 6:
        case 8:
            out = {static_cast<Uint8>(d[0] * 16 + d[1]), static_cast<Uint8>(d[2] * 16 + d[3]),
                   static_cast<Uint8>(d[4] * 16 + d[5]),
                   static_cast<Uint8>(v.size() == 8 ? d[6] * 16 + d[7] : 255)};
            return true;
        default:
            return false;
    }
}

// Splits the text at its colour tags; malformed or unknown tags stay as text.
std::vector<Span> ParseSpans(std::string_view text, SDL_Color base, bool rich) {
    std::vector<Span> spans;
    // The bottom entry is the base colour. A closing tag pops only when there is more than one
    // entry, so stack.back() is valid throughout.
    std::vector<SDL_Color> stack{base};
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) spans.push_back({std::move(current), stack.back()});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                SDL_Color color;
                if (tag.starts_with("color=") && ParseTagColor(tag.substr(6), color)) {
                    // The text so far must be flushed before the stack changes, because flush
                    // gives it the colour on top. "a<color=red>b</color>c" yields three spans:
                    // base, red, base.
                    flush();
                    stack.push_back(color);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one byte is taken, so after a stray "<" the next one is tried as a tag in its own
        // turn. A tag left open colours the text to its end.
        current.push_back(text[i++]);
    }
    flush();
    return spans;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // A missing font, empty text or a failed measurement counts as width 0.
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<Piece> MakePieces(const std::vector<Span>& spans, TTF_Font* primary, TTF_Font* fallback) {
    std::vector<Piece> pieces;
    for (const Span& span : spans) {
        for (std::size_t i = 0; i < span.text.size();) {
            const std::size_t start = i;
            const char32_t cp = NextCodepoint(span.text, i);
            const std::string_view bytes(span.text.data() + start, i - start);
            Kind kind = Kind::Word;
            if (cp == '\n')
                kind = Kind::Newline;
            else if (cp == ' ' || cp == '\t')
                kind = Kind::Space;
            else if (IsIdeograph(cp))
                kind = Kind::Ideograph;
            // Dropping the carriage return makes "\r\n" a single line break.
            if (cp == '\r') continue;
            TTF_Font* font = primary;
            // The fallback font is used only if the primary lacks the glyph and the fallback has
            // it; otherwise the primary stays. ASCII skips the lookup.
            if (fallback != nullptr && cp > 0x7F && cp <= 0xFFFF && !TTF_GlyphIsProvided32(primary, cp) &&
                TTF_GlyphIsProvided32(fallback, cp))
                font = fallback;
            // A tab is shown as one ordinary space.
            const std::string_view shown = kind == Kind::Space ? std::string_view(" ") : bytes;
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // Neighbours join only with the same kind, font and colour. Newlines and ideographs
            // stay single.
            const bool joins = last != nullptr && (kind == Kind::Word || kind == Kind::Space) &&
                               last->kind == kind && last->font == font && SameColor(last->color, span.color);
            if (joins)
                last->text.append(shown);
            else
                pieces.push_back({kind, std::string(shown), span.color, font});
        }
    }
    // Measured once joining is over, since the width of a string can differ from the sum of its
    // characters because of kerning.
    for (Piece& p : pieces) p.width = p.kind == Kind::Newline ? 0 : Measure(p.font, p.text);
    return pieces;
}

// Breaks a word wider than the line into chunks that fit (at least one character each).
std::vector<Piece> SplitWord(const Piece& word, int maxWidth) {
    std::vector<Piece> parts;
    Piece part{word.kind, {}, word.color, word.font};
    for (std::size_t i = 0; i < word.text.size();) {
        const std::size_t start = i;
        NextCodepoint(word.text, i);
        std::string longer = part.text + word.text.substr(start, i - start);
        const int w = Measure(word.font, longer);
        // With 10 pixels per character and maxWidth 25, "abcde" becomes "ab", "cd" and "e". A
        // single character wider than the line is kept whole, so the loop always moves on.
        if (w > maxWidth && !part.text.empty()) {
            part.width = Measure(word.font, part.text);
            parts.push_back(part);
            part.text = word.text.substr(start, i - start);
        } else {
            part.text = std::move(longer);
        }
    }
    if (!part.text.empty()) {
        part.width = Measure(word.font, part.text);
        parts.push_back(part);
    }
    return parts;
}

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // without trailing spaces
};

std::vector<Line> BreakLines(const std::vector<Piece>& pieces, bool wrap, int maxWidth) {
    // Starts with one line, so empty text still has a line count of 1.
    std::vector<Line> lines(1);
    int runningWidth = 0;
    bool wrapped = false;  // the current line began at an automatic break
    const auto finish = [&] {
        Line& line = lines.back();
        while (!line.pieces.empty() && line.pieces.back().kind == Kind::Space) line.pieces.pop_back();
        line.width = 0;
        for (const Piece& p : line.pieces) line.width += p.width;
    };
    const auto newLine = [&](bool automatic) {
        finish();
        lines.emplace_back();
        runningWidth = 0;
        wrapped = automatic;
    };
    const auto place = [&](const Piece& p) {
        const bool hasContent = std::any_of(lines.back().pieces.begin(), lines.back().pieces.end(),
                                            [](const Piece& q) { return q.kind != Kind::Space; });
        // A line holding nothing but spaces is not broken, so a piece too wide for any line adds
        // no blank lines. With maxWidth 100, a word of 40, a space of 5 and a word of 60 make 105,
        // so the second word wraps and the first line ends up 40 wide.
        if (wrap && hasContent && runningWidth + p.width > maxWidth) newLine(true);
        lines.back().pieces.push_back(p);
        runningWidth += p.width;
    };
    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Kind::Newline:
                newLine(false);
                break;
            // Spaces do not cause a wrap themselves. They may run past maxWidth, and finish drops
            // them if they end the line.
            case Kind::Space:
                if (wrapped && lines.back().pieces.empty()) break;  // no leading space after a wrap
                lines.back().pieces.push_back(p);
                runningWidth += p.width;
                break;
            case Kind::Word:
            case Kind::Ideograph:
                if (wrap && p.width > maxWidth) {
                    for (const Piece& part : SplitWord(p, maxWidth)) place(part);
                } else {
                    place(p);
                }
                break;
        }
    }
    finish();
    return lines;
}

bool SameRun(const Piece& a, const TextRun& r) {
    return a.font == r.font && SameColor(a.color, r.color);
}

TextLayout LayoutAt(const std::vector<Span>& spans, const TextStyle& style, int size, int boxW, int boxH) {
    TextLayout out;
    out.size = size;
    FontLibrary& fonts = FontLibrary::Instance();
    TTF_Font* primary = fonts.Open(style.font, size);
    // Without a font nothing can be measured, so the result carries only the size and has no runs.
    if (primary == nullptr) return out;
    TTF_Font* fallback = fonts.Fallback(size);
    // The outline is drawn around the glyphs, so its width is kept free on every side of the box.
    const int inset = std::max(0, style.outline);
    const int availW = std::max(1, boxW - 2 * inset);
    const int availH = std::max(1, boxH - 2 * inset);
    const std::vector<Line> lines = BreakLines(MakePieces(spans, primary, fallback), style.wrap, availW);

    out.lineHeight = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(primary)) * style.lineSpacing)));
    out.lineCount = static_cast<int>(lines.size());
    // The spacing applies between lines only, and the last line counts with the font's full
    // height. Three lines at lineHeight 40 with a font height of 36 make 116.
    out.height = out.lineHeight * (out.lineCount - 1) + TTF_FontHeight(primary);
    for (const Line& line : lines) out.width = std::max(out.width, line.width);
    out.fits = out.width <= availW && out.height <= availH;

    // Relies on TextAnchor counting left, centre, right within a row, and rows from top to bottom.
    // Column 0 adds no spare room, 1 adds half and 2 adds all: with availW 200 and a line of 80, x
    // starts 0, 60 or 120 past the inset. A line that is too wide makes the spare room negative
    // and sticks out to the left when right-aligned.
    const int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    const int top = inset + (availH - out.height) * row / 2;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        int x = inset + (availW - lines[n].width) * column / 2;
        const int y = top + static_cast<int>(n) * out.lineHeight;
        std::size_t first = out.runs.size();
        for (const Piece& p : lines[n].pieces) {
            // `first` marks where this line's runs begin, so a piece is not merged into the
            // previous line's last run, which has another y.
            if (out.runs.size() > first && SameRun(p, out.runs.back())) {
                out.runs.back().text += p.text;
            } else {
                out.runs.push_back({p.font, p.text, p.color, 0, y, 0});
                first = std::min(first, out.runs.size() - 1);
            }
        }
        // Measure whole runs so kerning inside a run matches what is drawn.
        for (std::size_t r = first; r < out.runs.size(); ++r) {
            out.runs[r].x = x;
            out.runs[r].width = Measure(out.runs[r].font, out.runs[r].text);
            x += out.runs[r].width;
        }
    }
    return out;
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
    const std::vector<Span> spans = ParseSpans(text, style.color, style.richText);
    // Spans do not depend on the font size, so they are parsed once and shared by every layout
    // below.
    if (!style.bestFit) return LayoutAt(spans, style, std::max(1, style.size), boxWidth, boxHeight);
    int lo = std::max(1, std::min(style.minSize, style.maxSize));
    int hi = std::max(lo, style.maxSize);
    // Used when even the smallest size does not fit.
    int best = lo;
    // Binary search, which assumes that if one size fits, smaller ones do too. From 10 to 40 with
    // 30 as the largest that fits, it tries 25, 33, 29, 31 and 30, so five layouts stand in for up
    // to 31.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (LayoutAt(spans, style, mid, boxWidth, boxHeight).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return LayoutAt(spans, style, best, boxWidth, boxHeight);
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    // Uses the same parser as the layout, so exactly the tags that would colour text are removed.
    // The base colour plays no part in the result.
    for (const Span& span : ParseSpans(text, SDL_Color{}, true)) out += span.text;
    return out;
}

}  // namespace tt
