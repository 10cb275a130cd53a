#pragma once
// What the game tells the page it runs in (the web build's index.html); nothing on the desktop.
#include <string>

namespace tt::BrowserPage {

// The game cannot start: the page shows the reason in place of the game.
void ShowError(const std::string& text);

}  // namespace tt::BrowserPage
