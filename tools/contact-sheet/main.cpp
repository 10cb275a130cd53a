// contact-sheet --out FILE.png --sizes WxH[,WxH...] [--cell PIXELS] DIR
// Lays the pictures DIR/<screen>@<size>.png out on one sheet: a row per screen (in name order, so a
// numbered prefix orders them), a column per size (in the order given), each picture scaled into a
// square cell with its name above the row and the size above the column. A missing picture leaves
// its cell grey with "missing". tools/contact-sheet/contact-sheet.sh takes the pictures and calls it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace {

// Builds the sheet wholly in memory on SDL software surfaces, with no window or renderer. main
// reads the options, derives the rows from the file names found in the folder, sizes the surface
// from the grid arithmetic and then fills it row by row. Cell and Label draw straight onto that
// shared surface and free what they load or render, so main owns just the sheet. Exit codes are 2
// for bad arguments, 1 for no pictures or a failed sheet, 0 once saved.
constexpr int kGap = 12;
// Height of a text strip: one at the top for the sizes, and one above each row for the screen's
// name.
constexpr int kLabel = 34;

int Usage() {
    std::fprintf(stderr, "usage: contact-sheet --out FILE.png --sizes WxH[,WxH...] [--cell PIXELS] DIR\n");
    return 2;
}

// Empty parts are dropped, so "a,,b" gives two entries and "," gives none, which main answers with
// the usage text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Draws nothing without a font or when the text cannot be rendered, so a sheet still comes out
// when labels fail.
void Label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 30, 80, 255});
    if (!rendered) return;
    SDL_Rect at{x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, sheet, &at);
    SDL_FreeSurface(rendered);
}

// The picture scaled to fit the cell at (x, y), centred; grey with "missing" when it cannot be read.
void Cell(SDL_Surface* sheet, TTF_Font* font, const std::filesystem::path& file, int x, int y, int cell) {
    SDL_Rect box{x, y, cell, cell};
    // The grey goes down first: it backs the "missing" text and stays visible as bars beside a
    // picture that isn't square.
    SDL_FillRect(sheet, &box, SDL_MapRGB(sheet->format, 200, 200, 205));
    SDL_Surface* loaded = std::filesystem::exists(file) ? IMG_Load(file.c_str()) : nullptr;
    if (!loaded) {
        Label(sheet, font, "missing", x + 10, y + cell / 2 - 12);
        return;
    }
    SDL_Surface* picture = SDL_ConvertSurface(loaded, sheet->format, 0);
    SDL_FreeSurface(loaded);
    // The smaller ratio makes both sides fit. For 720x1280 in a 360 cell it is min(0.5, 0.28125),
    // giving 202x360 placed 79 pixels in from the left. Pictures smaller than the cell are
    // enlarged the same way.
    const float scale = std::min(static_cast<float>(cell) / static_cast<float>(picture->w),
                                 static_cast<float>(cell) / static_cast<float>(picture->h));
    const int w = static_cast<int>(static_cast<float>(picture->w) * scale);
    const int h = static_cast<int>(static_cast<float>(picture->h) * scale);
    SDL_Rect to{x + (cell - w) / 2, y + (cell - h) / 2, w, h};
    SDL_BlitScaled(picture, nullptr, sheet, &to);
    SDL_FreeSurface(picture);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, dir;
    std::vector<std::string> sizes;
    int cell = 360;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch and ends in Usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--sizes" && hasValue) {
            sizes = Split(argv[++i], ',');
        } else if (arg == "--cell" && hasValue) {
            // Text that isn't a number reads as 0 and so becomes 64, the smallest cell.
            cell = std::max(64, std::atoi(argv[++i]));
        } else if (!arg.starts_with("--") && dir.empty()) {
            dir = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty() || dir.empty() || sizes.empty() || !std::filesystem::is_directory(dir)) return Usage();

    // A set, so a screen found at several sizes gets one row, and iteration is in name order.
    std::set<std::string> screens;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Splits at the last '@', so a screen name may contain one itself. The size after it isn't
        // compared with --sizes: a screen that has only other sizes still gets a row, all
        // "missing".
        const std::size_t at = name.rfind('@');
        if (entry.path().extension() == ".png" && at != std::string::npos) screens.insert(name.substr(0, at));
    }
    if (screens.empty()) {
        std::fprintf(stderr, "contact-sheet: no <screen>@<size>.png pictures in %s\n", dir.c_str());
        return 1;
    }

    TTF_Font* font = tt::FontLibrary::Instance().Open("NotoSans-Bold", 22);  // null: a sheet without labels
    const int columns = static_cast<int>(sizes.size());
    const int rows = static_cast<int>(screens.size());
    // With 360-pixel cells, two sizes and three screens: 12 + 2 * 372 = 756 wide, 34 + 3 * 406 =
    // 1252 high.
    const int width = kGap + columns * (cell + kGap);
    const int height = kLabel + rows * (kLabel + cell + kGap);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: a %dx%d sheet is too large: %s\n", width, height,
                     SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 250, 248, 255));
    for (int c = 0; c < columns; ++c)
        Label(sheet, font, sizes[static_cast<std::size_t>(c)], kGap + c * (cell + kGap), 4);
    int row = 0;
    for (const std::string& screen : screens) {
        // Top of the row's name strip; the pictures start kLabel below it. This must use the same
        // row step as height above, or the last rows run off the sheet.
        const int y = kLabel + row * (kLabel + cell + kGap);
        Label(sheet, font, screen, kGap, y + 4);
        for (int c = 0; c < columns; ++c) {
            const std::string& size = sizes[static_cast<std::size_t>(c)];
            Cell(sheet, font, std::filesystem::path(dir) / (screen + "@" + size + ".png"),
                 kGap + c * (cell + kGap), y + kLabel, cell);
        }
        ++row;
    }
    const int saved = IMG_SavePNG(sheet, out.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("contact-sheet: %d screens at %d sizes in %s\n", rows, columns, out.c_str());
    return 0;
}
