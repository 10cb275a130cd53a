#include "engine/core/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tt::BrowserPage {

void ShowError([[maybe_unused]] const std::string& text) {
#ifdef __EMSCRIPTEN__
    // web/index.html shows it in place of the canvas.
    EM_ASM(if (Module.ttShowError) Module.ttShowError(UTF8ToString($0)), text.c_str());
#endif
}

}  // namespace tt::BrowserPage
