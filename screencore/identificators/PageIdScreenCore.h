#pragma once
// Pages of the shared screens. Menu is the open page of every popup, MenuClose the page its close
// steps back to; the others belong to the home screen and its tabs.
#include <cstdint>

namespace tt {

enum class PageIdScreenCore : std::int32_t {
    MainScreenPage = 300,
    MainNewLevel = 301,
    Menu = 302,
    MenuClose = 303,
    MainMoveLeft = 304,
    MainMoveRight = 305,
    MainMoveLeftMax = 306,
    MainMoveRightMax = 307,
    MenuCloseMax = 308,
    MenuMax = 309,
};

}  // namespace tt
