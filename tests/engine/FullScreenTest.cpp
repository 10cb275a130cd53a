// F11 on a desktop, in a real X server without a window manager (Xvfb, started here on a free
// display; the test is skipped where Xvfb is not installed): the window fills the display and every
// picture shows all of it, and a second F11 brings the window's own size back.
#include <SDL2/SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/host/Engine.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the server
// inherits the environment.
extern char** environ;

namespace tt {
namespace {

namespace fs = std::filesystem;

// Larger than the 64 by 48 window of the test, so a full-screen picture cannot be mistaken for a
// windowed one.
constexpr int kDisplayWidth = 320, kDisplayHeight = 240;

// Presses F11 at the frames given.
class PressF11 : public Component {
public:
    PressF11(std::int64_t first, std::int64_t second) : first_(first), second_(second) {}

protected:
    void Update() override {
        if (Time::FrameCount() != first_ && Time::FrameCount() != second_) return;
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&key);
    }

private:
    std::int64_t first_, second_;
};

// Runs a private X server for each test and points SDL to it through the environment. SetUp may
// stop early at a skip or a failed assertion and TearDown still runs, so the members' starting
// values must mean that there is nothing to undo.
class FullScreen : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::Reset();
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The server inherits the write end of the pipe under the same descriptor number, so the
        // number can be passed as text.
        const std::string fd = std::to_string(ready[1]);
        const std::string screen =
            std::to_string(kDisplayWidth) + "x" + std::to_string(kDisplayHeight) + "x24";
        const char* argv[] = {xvfb,           "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        ASSERT_EQ(posix_spawn(&server, xvfb, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // With the parent's copy closed, a server that dies closes the last write end, and the
        // read below ends at once instead of waiting for the timeout.
        close(ready[1]);
        // The server writes its display number once it takes connections.
        pollfd wait{ready[0], POLLIN, 0};
        // Collects the digits one byte at a time up to the newline, waiting at most ten seconds
        // for each byte.
        std::string number;
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        Remember("DISPLAY", ":" + number);
        Remember("SDL_VIDEODRIVER", "x11");
        dir = fs::path(::testing::TempDir()) / ("fullscreen-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            // An empty value stands for a variable that was not set before.
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (server > 0) {
            kill(server, SIGTERM);
            // Waits for the server to end, so that no zombie process is left behind.
            waitpid(server, nullptr, 0);
        }
        if (!dir.empty()) fs::remove_all(dir);
        Application::Reset();
        EngineFixture::TearDown();
    }
    void Remember(const std::string& name, const std::string& value) {
        const char* previous = std::getenv(name.c_str());
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv.
        saved.emplace_back(name, previous ? previous : "");
        setenv(name.c_str(), value.c_str(), 1);
    }

    // Zero means not started. TearDown must not pass it to kill, which would then signal the whole
    // process group of the test.
    pid_t server = 0;
    fs::path dir;
    std::vector<std::pair<std::string, std::string>> saved;
};

struct Picture {
    int width = 0, height = 0;
    bool allCleared = false;  // every pixel has the clear colour
};
// A file that cannot be loaded gives a zero size and allCleared false, so the expectations fail
// with readable values.
Picture Read(const fs::path& file, Uint32 clear) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    p.width = argb->w;
    p.height = argb->h;
    p.allCleared = true;
    // Rows are found by pitch, in bytes, because a surface may pad its rows beyond width times
    // four.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) p.allCleared = p.allCleared && row[x] == clear;
    }
    SDL_FreeSurface(argb);
    return p;
}

// The presses at frames 2 and 14 surround the numbered picture of frame 12, which therefore shows
// full screen. The last picture, after frame 24, shows the window again.
TEST_F(FullScreen, F11FillsTheDisplayAndThePicturesShowAllOfIt) {
    HostOptions options;
    options.width = 64;
    options.height = 48;
    options.frames = 24;
    options.fixedDtMs = 16;
    options.vsync = false;
    options.screenshot = dir / "shot.png";
    options.screenshotEvery = 12;
    Engine engine(options);
    engine.SetClearColor({10, 200, 30, 255});
    engine.Open();
    GameObject::Create("keys")->AddComponent<PressF11>(2, 14);
    EXPECT_EQ(engine.Run(), 0);
    // The clear colour as ARGB: alpha 255 is ff, red 10 is 0a, green 200 is c8 and blue 30 is 1e.
    const Uint32 clear = 0xff0ac81eu;
    const Picture full = Read(dir / "shot_000012.png", clear);
    EXPECT_EQ(full.width, kDisplayWidth);
    EXPECT_EQ(full.height, kDisplayHeight);
    EXPECT_TRUE(full.allCleared) << "the picture in full screen shows the whole display";
    const Picture back = Read(dir / "shot.png", clear);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
    EXPECT_TRUE(back.allCleared);
}

}  // namespace
}  // namespace tt
