#pragma once
// A TrueType font file kept in memory; faces at given pixel sizes are opened on first use.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tt {

class Font {
public:
    Font(std::vector<std::uint8_t> bytes, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face at `pixelSize` (main thread); null when SDL_ttf cannot open it (logged once).
    TTF_Font* At(int pixelSize) const;
    const std::string& Name() const { return name_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::string name_;
    mutable std::map<int, TTF_Font*> faces_;
};

}  // namespace tt
