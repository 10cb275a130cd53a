/*
 * Runs the whole engine host without a visible window and checks how a run ends and which pictures
 * it leaves on disk. The fixture picks the SDL video driver through the environment before an
 * engine is made and gives each test its own folder. Small components and hooks note quitting,
 * destruction and drawing, so that the tests can compare their order and frame numbers.
 */
#include "engine/host/Engine.h"

#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "engine/core/Application.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// Reads one pixel of a PNG as 0xAARRGGBB.
Uint32 PixelOf(const fs::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // Zero is fully transparent, so an unreadable file never equals the opaque colour expected.
    if (!loaded) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Pitch counts bytes and a pixel has four, so the division gives the row length in pixels.
    const Uint32 pixel = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
    SDL_FreeSurface(argb);
    return pixel;
}

// Asks for a quit during the update of one frame and journals its own destruction. A negative
// frame number never matches, which leaves only the journal entry.
class QuitAtFrame : public Component {
public:
    QuitAtFrame(std::int64_t frame, std::vector<std::string>& journal) : frame_(frame), journal_(journal) {}

protected:
    void Update() override {
        if (Time::FrameCount() == frame_) Application::Quit();
    }
    void OnDestroy() override { journal_.push_back("OnDestroy"); }

private:
    std::int64_t frame_;
    std::vector<std::string>& journal_;
};

// The parameter is the name of the SDL video driver, so each test body runs once per driver.
class Host : public EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::Reset();
        // Takes back the 16 ms step set by the base fixture, so that the step comes from the
        // options under test.
        Time::SetFixedStep(0);
        // CTest runs tests side by side: one folder for each test and driver.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, which would otherwise split the folder
        // name in two.
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
        }
        dir = fs::path(::testing::TempDir()) / ("host-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const char* previous = std::getenv("SDL_VIDEODRIVER");
        saved = previous ? previous : "";
        setenv("SDL_VIDEODRIVER", GetParam(), 1);
    }
    void TearDown() override {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        fs::remove_all(dir);
        Application::Reset();
        EngineFixture::TearDown();
    }
    HostOptions Headless() const {
        HostOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 48;
        o.fixedDtMs = 16;
        o.screenshot = dir / "last.png";
        return o;
    }

    fs::path dir;
    std::string saved;
    std::vector<std::string> journal;
};

// With five frames and a numbered picture every second one, frames 2 and 4 are numbered and frame
// 5 gives the last picture.
TEST_P(Host, RunsTheFramesAsAQuitAndWritesTheLastAndNumberedPictures) {
    HostOptions options = Headless();
    options.frames = 5;
    options.screenshotEvery = 2;
    Engine engine(options);
    engine.SetClearColor({10, 200, 30, 255});
    std::vector<std::int64_t> drawn;
    engine.AddDrawHook([&](SDL_Renderer&) { drawn.push_back(Time::FrameCount()); });
    ConnectionSet connections;
    connections.Add(Application::onQuit.Subscribe(
        [&] { journal.push_back("quit at frame " + std::to_string(Time::FrameCount())); }));
    engine.Open();
    GameObject::Create("quitter")->AddComponent<QuitAtFrame>(-1, journal);

    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"quit at frame 5", "OnDestroy"}))
        << "the quit notification comes before the scenes go";
    EXPECT_EQ(drawn, (std::vector<std::int64_t>{2, 4, 5})) << "headless draws only the frames it writes";
    // Five frames of 16 ms make 80 ms.
    EXPECT_EQ(Time::TimeSinceStart(), 0.080);
    for (const char* name : {"last.png", "last_000002.png", "last_000004.png"}) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "last.png.tmp"));
    // The bottom right pixel of the 64 by 48 picture shows that the clear colour reaches the far
    // corner.
    EXPECT_EQ(PixelOf(dir / "last.png", 63, 47), 0xff0ac81eu);
}

// No frame limit is set here, so the run ends only by the component's quit. Frame 3 is still drawn
// and saved, which makes three drawn frames.
TEST_P(Host, AQuitFromTheGameEndsThatFrameAndCapturesIt) {
    HostOptions options = Headless();
    options.renderAll = true;
    Engine engine(options);
    int drawn = 0;
    engine.AddDrawHook([&](SDL_Renderer&) { ++drawn; });
    engine.Open();
    GameObject::Create("quitter")->AddComponent<QuitAtFrame>(3, journal);
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(drawn, 3) << "--render-all draws every frame";
    EXPECT_TRUE(fs::exists(dir / "last.png"));
    EXPECT_EQ(Engine::Current(), &engine);
}

TEST_P(Host, APictureThatCannotBeWrittenFailsTheRun) {
    HostOptions options = Headless();
    options.frames = 1;
    fs::create_directories(dir);
    options.screenshot = dir / "missing" / "deeper" / "x.png";
    {
        // Because this name is taken by a plain file, the folders for the screenshot cannot be
        // created and writing it must fail.
        std::FILE* blocker = std::fopen((dir / "missing").c_str(), "w");  // a file where a folder must go
        std::fclose(blocker);
    }
    ErrorCapture capture;
    Engine engine(options);
    EXPECT_EQ(engine.Run(), 1);
    ASSERT_FALSE(capture.lines.empty());
    // The error line has to name the picture, so that a failed run can be traced to its file.
    EXPECT_NE(capture.lines[0].find("x.png"), std::string::npos) << capture.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Drivers, Host, ::testing::Values("offscreen", "dummy"));

// The frame number is padded to six digits before the extension: 300 becomes 000300, while 1234567
// is kept whole. A name without an extension gets .png.
TEST(EngineScreenshots, NumberedNamesSitBesideTheScreenshot) {
    EXPECT_EQ(Engine::NumberedScreenshot("out/shot.png", 300), fs::path("out/shot_000300.png"));
    EXPECT_EQ(Engine::NumberedScreenshot("", 7), fs::path("shots/f_000007.png"));
    EXPECT_EQ(Engine::NumberedScreenshot("a/b", 1234567), fs::path("a/b_1234567.png"));
}

}  // namespace
}  // namespace tt
