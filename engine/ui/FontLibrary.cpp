/*
 * Turns font names into files and files into TTF_Font pointers, which the library owns until
 * Clear. Open calls Resolve, which tries the name as a path before an index of the font folders,
 * built once when first needed. OpenPath then caches the font by path, size and outline. Both
 * steps also remember failures, so a font installed while the program runs is not found under a
 * name already looked up.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <system_error>

namespace tt {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for the negative values that a plain char
    // may hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsFontFile(const std::filesystem::path& p) {
    const std::string ext = Lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Installed fonts with Chinese, Japanese and Korean characters, best first.
constexpr std::array<std::string_view, 7> kFallbackStems = {
    "notosanscjk-regular",   "notosanscjksc-regular", "notosanssc-regular", "notosansjp-regular",
    "droidsansfallbackfull", "wqy-microhei",          "wqy-zenhei",
};

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    Clear();
}

void FontLibrary::Clear() {
    // The single instance is destroyed at program exit, when the font renderer may already be shut
    // down; the pointers are then dropped without closing.
    if (TTF_WasInit())
        for (auto& [key, font] : open_) TTF_CloseFont(font);
    // Remembered open failures go too, so those files are tried again. Resolved names and the
    // folder index stay.
    open_.clear();
}

void FontLibrary::ScanSystemFonts() {
    if (scanned_) return;
    scanned_ = true;
    std::error_code ec;
    const std::array<std::filesystem::path, 4> roots = {std::filesystem::path(TT_ASSETS_DIR) / "fonts",
                                                        "/usr/share/fonts", "/usr/local/share/fonts",
                                                        "/system/fonts"};
    for (const auto& root : roots) {
        if (!std::filesystem::is_directory(root, ec)) continue;
        // The error_code overloads report an unreadable folder instead of throwing; a failed step
        // ends this root and the next one is tried.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsFontFile(it->path())) continue;
            // The first root wins: the game's own fonts before the system's.
            byStem_.emplace(Lower(it->path().stem().string()), it->path());
        }
    }
    for (std::string_view stem : kFallbackStems) {
        auto found = byStem_.find(std::string(stem));
        if (found != byStem_.end()) {
            fallback_ = found->second;
            break;
        }
    }
}

std::filesystem::path FontLibrary::Resolve(std::string_view name) {
    if (name.empty()) name = kDefaultFont;
    auto cached = resolved_.find(std::string(name));
    if (cached != resolved_.end()) return cached->second;
    std::filesystem::path result;
    std::error_code ec;
    const std::filesystem::path asPath(name);
    if (asPath.is_absolute() && std::filesystem::is_regular_file(asPath, ec)) {
        result = asPath;
    } else if (std::filesystem::is_regular_file(std::filesystem::path(TT_ASSETS_DIR) / asPath, ec)) {
        result = std::filesystem::path(TT_ASSETS_DIR) / asPath;
    } else {
        ScanSystemFonts();
        std::string stem = Lower(asPath.filename().string());
        // Only a known font extension is cut off: "NotoSans-Bold.ttf" becomes "notosans-bold",
        // while "Font.v2" stays "font.v2", because the part after its dot belongs to the name.
        if (IsFontFile(asPath)) stem = Lower(asPath.stem().string());
        auto found = byStem_.find(stem);
        if (found != byStem_.end()) result = found->second;
    }
    // An empty path is stored as well, so an unknown name is searched for once.
    resolved_[std::string(name)] = result;
    return result;
}

bool FontLibrary::HasFallback() {
    ScanSystemFonts();
    return !fallback_.empty();
}

TTF_Font* FontLibrary::OpenPath(const std::filesystem::path& path, int pixelSize, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::Error("fonts: cannot start the font renderer: {}", TTF_GetError());
        return nullptr;
    }
    // Clamping comes before the key is built, so sizes 0 and 1 share one cached font.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 100);
    const auto key = std::make_tuple(path.string(), pixelSize, outline);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font == nullptr) {
        log::Error("fonts: cannot open {}: {}", path.string(), TTF_GetError());
    } else {
        // The outline is a setting of the font object itself, so each width needs its own opened
        // font and is part of the key.
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open_[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

TTF_Font* FontLibrary::Open(std::string_view name, int pixelSize, int outline) {
    std::filesystem::path path = Resolve(name);
    if (path.empty()) {
        // Kept across calls so that each missing name is logged once, though every call still gets
        // the substitute.
        static std::set<std::string> reported;
        if (reported.insert(std::string(name)).second)
            log::Error("fonts: no font named \"{}\"; using {}", name, kDefaultFont);
        path = Resolve(kDefaultFont);
        if (path.empty()) path = Resolve("DejaVuSans");
        if (path.empty()) return nullptr;
    }
    return OpenPath(path, pixelSize, outline);
}

TTF_Font* FontLibrary::WithOutline(TTF_Font* font, int outline) {
    if (font == nullptr) return nullptr;
    // Searches by pointer to recover the path and size from the key. A font that is not in the
    // cache comes back unchanged, without the requested outline.
    for (const auto& [key, open] : open_)
        if (open == font) return OpenPath(std::get<0>(key), std::get<1>(key), outline);
    return font;
}

TTF_Font* FontLibrary::Fallback(int pixelSize, int outline) {
    if (!HasFallback()) return nullptr;
    return OpenPath(fallback_, pixelSize, outline);
}

}  // namespace tt
