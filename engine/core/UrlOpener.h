#pragma once
// Opening an address outside the game: the platform's browser or store. Only web addresses are
// opened: an address from data could otherwise name a local file or start another program
// through its scheme.
#include <string>
#include <string_view>

namespace tt {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was refused or the platform could not open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// "http://" or "https://" (any case) followed by a host, with no spaces or control characters.
bool IsWebAddress(std::string_view url);

// The platform's opener (SDL_OpenURL: the default browser on the desktop, a new tab in the browser).
class SdlUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override;
};

}  // namespace tt
