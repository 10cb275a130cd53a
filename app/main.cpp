// trinket-trove: the game program.
#include <malloc.h>

#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Vitals.h"
#include "engine/host/Engine.h"

int main(int argc, char** argv) {
    tt::vitals::Mark("main");
    // Images are decoded into and freed from buffers of several megabytes. glibc's default raises
    // its mmap threshold to the size of the largest buffer freed, after which such buffers come
    // from the heap and their pages stay resident once freed; a fixed threshold keeps them mapped
    // apart and returned at once (about 17 MB less at peak over a long run).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
        tt::log::SetFile(tt::Paths::PersistentDataPath() / "trinket-trove.log");
        tt::log::Info("Trinket Trove starts; data in {}", tt::Paths::PersistentDataPath().string());

        tt::Engine engine(options.host);
        engine.Open();
        tt::GameComposition game(options);
        tt::vitals::Mark("data_loaded");
        game.Start();
        tt::vitals::Mark("game_started");
        return engine.Run();
    } catch (const std::exception& e) {
        tt::log::Error("{}", e.what());
        return 1;
    }
}
