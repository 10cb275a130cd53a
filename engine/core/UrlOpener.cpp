/*
 * Judges an address by its text alone and hands accepted ones to SDL. OpenUrl runs IsWebAddress
 * first, so a refused address never reaches the platform.
 */
#include "engine/core/UrlOpener.h"

#include <SDL2/SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace tt {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // above 0x7F may have.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Rejects space, control characters and DEL anywhere in the address; bytes from 0x80 up,
        // as in UTF-8 text, pass.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    // A host must follow: not empty, not a path, a query or a fragment.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        log::Warning("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Warning("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    log::Info("Opened {}", url);
    return true;
}

}  // namespace tt
