// trinket-trove: the game program.
#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "engine/core/BrowserPage.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/Engine.h"

int main(int argc, char** argv) {
    const tt::AppOptionsResult parsed = tt::ParseAppOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "trinket-trove: %s\n%s\n", parsed.error.c_str(), tt::UsageLine().c_str());
        return 2;
    }
    const tt::AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(tt::HelpText().c_str(), stdout);
        return 0;
    }
    try {
        tt::Paths::SetDataDir(options.dataDir);
        tt::Paths::CreateFolders();
#ifndef __EMSCRIPTEN__
        // In the browser the console is the log: a file there would be copied to storage on every save.
        tt::log::SetFile(tt::Paths::PersistentDataPath() / "trinket-trove.log");
#endif
        tt::log::Info("Trinket Trove starts; data in {}", tt::Paths::PersistentDataPath().string());

        tt::Engine engine(options.host);
        engine.Open();
        tt::GameComposition game(options);
        game.Start();
        return engine.Run();
    } catch (const std::exception& e) {
        tt::log::Error("{}", e.what());
        tt::BrowserPage::ShowError(e.what());
        return 1;
    }
}
