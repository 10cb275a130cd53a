#pragma once
// Fonts by name, opened once per pixel size and outline width. Names are looked up in the game's
// assets/fonts first, then among the fonts installed on the system (Noto Sans by default). Characters
// a font lacks (Chinese, Japanese, Korean) come from a fallback font when one is installed.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace tt {

class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "NotoSans-Regular";

    static FontLibrary& Instance();
    ~FontLibrary();

    // A font by file name without extension ("NotoSans-Bold"), file name, or path; null (logged once)
    // when it cannot be found or opened.
    TTF_Font* Open(std::string_view name, int pixelSize, int outline = 0);
    // The same file and size as `font` (one this library opened), with an outline width.
    TTF_Font* WithOutline(TTF_Font* font, int outline);
    // The font for characters the chosen font lacks, or null when none is installed.
    TTF_Font* Fallback(int pixelSize, int outline = 0);
    std::filesystem::path Resolve(std::string_view name);
    bool HasFallback();
    // Closes every open font (fonts handed out before become invalid).
    void Clear();

private:
    FontLibrary() = default;
    void ScanSystemFonts();
    TTF_Font* OpenPath(const std::filesystem::path& path, int pixelSize, int outline);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
    std::map<std::string, std::filesystem::path> byStem_;  // lower-case file stem -> file
    std::map<std::string, std::filesystem::path> resolved_;
    std::filesystem::path fallback_;
    bool scanned_ = false;
};

}  // namespace tt
