/*
 * Runs an AssetDatabase against real files in a temporary folder. The fixture writes a source and
 * a generated folder, makes a software renderer for textures and hands both to the database. The
 * tests load through it directly or by request, and look at sharing, reference counts,
 * dependencies, sprites and error texts. A made-up asset kind, FilledKind, counts its own work so
 * that the tests can watch an asset being filled part by part between a worker and the main
 * thread, which has to pump the database for requests to complete.
 */
#include "engine/assets/AssetDatabase.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/AssetKindInParts.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh folder tree, renderer and database, so no loaded asset or reference count
// carries over from one test to the next.
class AssetDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder. Whatever an earlier run left under the same name is removed before
        // anything is written.
        root_ = fs::temp_directory_path() / ("tt-assets-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        generated_ = root_ / "generated";
        fs::remove_all(root_);
        fs::create_directories(root_ / "source" / "atlases");
        // WritePng, unlike Write, does not create folders, so this one must exist before the image
        // is saved.
        fs::create_directories(generated_ / "atlases");
        Write("source/data/a.json", R"({"value": 1})");
        Write("source/data/b.txt", "hello");
        // Cut off after the colon, so the file can be read but not parsed.
        Write("source/data/broken.json", R"({"value": )");
        Write("generated/data/a.json", R"({"value": 2})");  // hidden by the source folder's
        Write("generated/data/only.json", R"({"value": 3})");
        WritePng("generated/atlases/objects.png", 64, 32);
        Write("generated/atlases/objects.json", R"({"texture": "objects.png", "width": 64, "height": 32,
            "sprites": {"apple": {"x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0], "ppu": 32,
                                  "outline": [[0, 0], [32, 0], [16, 32]]},
                        "pear": {"x": 32, "y": 0, "w": 32, "h": 32}}})");
        // The sprite ends at x = 40 + 32 = 72, past the texture's width of 64, which makes this
        // atlas invalid.
        Write("generated/atlases/oversized.json", R"({"texture": "objects.png", "width": 64, "height": 32,
            "sprites": {"big": {"x": 40, "y": 0, "w": 32, "h": 32}}})");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        // Drawing into a small surface in memory gives the database a renderer to make textures
        // with, and needs no window.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        db_ = std::make_unique<AssetDatabase>(std::vector<fs::path>{root_ / "source", generated_});
        db_->SetRenderer(renderer_);
    }
    void TearDown() override {
        // The database goes before the renderer it was given, and the renderer before the surface
        // it draws into. Turning this order round would leave one of them using something already
        // freed.
        db_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight after.
        std::ofstream(root_ / path) << text;
    }
    void WritePng(const std::string& path, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root_ / path).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    int Value(const std::shared_ptr<JsonAsset>& asset) { return asset->Json()["value"].get<int>(); }

    fs::path root_, generated_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<AssetDatabase> db_;
};

TEST_F(AssetDatabaseTest, SourceFolderComesBeforeGeneratedOne) {
    EXPECT_EQ(Value(db_->Load<JsonAsset>("data/a.json")), 1);
    // Found only in the second folder, so the search goes on when the first one has no such file.
    EXPECT_EQ(Value(db_->Load<JsonAsset>("data/only.json")), 3);
    EXPECT_THROW(db_->Load<JsonAsset>("data/missing.json"), std::runtime_error);
    // A path that climbs out of the folders is refused with an exception.
    EXPECT_THROW(db_->Load<TextAsset>("../outside.txt"), std::runtime_error);
}

TEST_F(AssetDatabaseTest, SharedWhileHeldUnloadedAfterLastReleaseAndReleaseTwiceIsHarmless) {
    auto first = db_->Load<TextAsset>("data/b.txt");
    auto second = db_->Load<TextAsset>("data/b.txt");
    EXPECT_EQ(first, second);
    EXPECT_EQ(db_->ReferenceCount<TextAsset>("data/b.txt"), 2);
    first.reset();
    EXPECT_EQ(db_->ReferenceCount<TextAsset>("data/b.txt"), 1);

    AssetRequest<TextAsset> request = db_->LoadAsync<TextAsset>("data/b.txt");
    EXPECT_TRUE(request.IsDone());  // already loaded: done at once, same object
    // The request holds a reference of its own, which is why the count is still 1 after second is
    // reset.
    EXPECT_EQ(request.Result(), second);
    second.reset();
    EXPECT_EQ(db_->ReferenceCount<TextAsset>("data/b.txt"), 1);
    request.Release();
    // The second release must not count down again; the count ends at 0 and the asset can no
    // longer be found.
    request.Release();
    EXPECT_EQ(db_->ReferenceCount<TextAsset>("data/b.txt"), 0);
    EXPECT_EQ(db_->Find<TextAsset>("data/b.txt"), nullptr);
    EXPECT_EQ(db_->Load<TextAsset>("data/b.txt")->Text(), "hello");  // loads again
}

TEST_F(AssetDatabaseTest, AsyncLoadCompletesOnTheMainThreadWithDependencies) {
    AssetRequest<Atlas> atlas = db_->LoadAsync<Atlas>("atlases/objects.json");
    AssetRequest<Atlas> again = db_->LoadAsync<Atlas>("atlases/objects.json");
    EXPECT_FALSE(atlas.IsDone());           // nothing completes before the main thread pumps
    EXPECT_EQ(atlas.Load(), again.Load());  // one load for both requests
    int callbacks = 0;
    // The callback is registered while the load is still running and has been called exactly once
    // by the time Wait returns.
    db_->OnDone(atlas.Load(), [&] { ++callbacks; });
    db_->Wait(atlas.Load());
    ASSERT_FALSE(atlas.Failed()) << atlas.Error();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(atlas.Progress(), 1.0f);
    // The texture came along as a dependency and is shared with direct requests.
    EXPECT_EQ(&atlas.Result()->GetTexture(), db_->Load<Texture>("atlases/objects.png").get());
    const Sprite apple = atlas.Result()->Get("apple");
    ASSERT_TRUE(apple);
    // 32 pixels at 32 pixels per unit make a sprite of 1 by 1 units.
    EXPECT_EQ(apple.Frame().SizeUnits(), (Vec2{1, 1}));
    // Outline from sprite pixels (y down) to local units around the pivot (bottom centre).
    const std::vector<Vec2> outline = apple.Frame().OutlineLocal();
    // Pixel (0, 0) is the top left corner: (0 - 16) / 32 = -0.5 across, and 32 / 32 = 1 above the
    // bottom. Pixel (16, 32) is the pivot itself and becomes (0, 0).
    EXPECT_EQ(outline[0], (Vec2{-0.5f, 1}));
    EXPECT_EQ(outline[2], (Vec2{0, 0}));
    // A sprite keeps its atlas alive.
    atlas.Release();
    again.Release();
    // Both requests are released, so the one reference left is that of the sprite apple.
    EXPECT_EQ(db_->ReferenceCount<Atlas>("atlases/objects.json"), 1);
    // The description of "pear" gives no pivot, so it falls back to the centre.
    EXPECT_EQ(db_->LoadSprite("atlases/objects.json#pear").Frame().pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_THROW(db_->LoadSprite("atlases/objects.json#plum"), std::runtime_error);
}

TEST_F(AssetDatabaseTest, FailuresAreReportedWithThePath) {
    struct Case {
        std::string path;
        std::string mentions;
    };
    const Case cases[] = {
        {"data/missing.json", "data/missing.json"},
        {"data/broken.json", "data/broken.json"},
        {"atlases/oversized.json", "sprites.big"},
    };
    for (const Case& c : cases) {
        // The asset type is a template argument and must be chosen here, by folder. Both branches
        // yield the same AssetLoad, so the checks below serve all cases.
        std::shared_ptr<AssetLoad> load = c.path.find("atlases") == 0
                                              ? db_->LoadAsync<Atlas>(c.path).Load()
                                              : db_->LoadAsync<JsonAsset>(c.path).Load();
        db_->Wait(load);
        EXPECT_TRUE(load->Failed()) << c.path;
        EXPECT_NE(load->Error().find(c.mentions), std::string::npos) << load->Error();
    }
    // A failed load must leave the queue too, otherwise it would count as pending for ever.
    EXPECT_EQ(db_->Pending(), 0u);
}

// An asset filled in parts after it is made: its file says how many parts, and at which one (if
// any) decoding fails. It counts the parts decoded and the assets alive.
struct Filled {
    // The counter belongs to the kind and is held by reference, so an asset has to be gone before
    // its kind is: the destructor still writes to it.
    explicit Filled(int& alive) : alive_(alive) { ++alive_; }
    ~Filled() { --alive_; }
    std::vector<int> parts;
    int& alive_;
};

// Its counters follow the threads: what DecodePart changes is atomic because a worker runs it,
// while alive and addedParts are plain integers and must stay with the main thread.
class FilledKind : public AssetKindInParts {
public:
    struct Source {
        int count = 0;
        // Part numbers start at 0, so -1 matches none of them and nothing fails.
        int failAt = -1;
        int next = 0;
    };
    // A file holding "10" sets only the count and leaves failAt at -1, while "10 6" sets both. The
    // bytes go through a string because sscanf needs a terminating zero. The result holds a shared
    // pointer, so every DecodePart call moves on the same cursor.
    std::any Decode(std::vector<std::uint8_t> bytes, const std::string&) const override {
        auto source = std::make_shared<Source>();
        std::sscanf(std::string(bytes.begin(), bytes.end()).c_str(), "%d %d", &source->count,
                    &source->failAt);
        return source;
    }
    std::shared_ptr<void> Create(std::any&, AssetDatabase&, const std::string&) const override {
        return std::make_shared<Filled>(alive);
    }
    bool InParts(const std::any&) const override { return true; }
    std::any DecodePart(std::any& decoded, const std::string& path) const override {
        Source& source = *std::any_cast<std::shared_ptr<Source>&>(decoded);
        // An empty result says that there are no more parts. This is tested before failAt, so a
        // failing number equal to the count would never be reached.
        if (source.next == source.count) return {};
        if (source.next == source.failAt)
            throw std::runtime_error(path + ": part " + std::to_string(source.next) + " is damaged");
        if (gone) ++decodedAfterGone;
        // Tells the test that a worker is inside the first part and keeps it there for 100 ms,
        // time enough to destroy the database meanwhile.
        if (slowFirst && source.next == 0) {
            inFirst = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ++decodedParts;
        return source.next++;
    }
    void AddPart(void* asset, std::any& part, const std::string&) const override {
        // The cast must name the exact type DecodePart put in, an int; another type would throw
        // bad_any_cast.
        static_cast<Filled*>(asset)->parts.push_back(std::any_cast<int>(part));
        ++addedParts;
    }

    ~FilledKind() override { gone = true; }

    mutable int alive = 0;
    bool slowFirst = false;
    mutable std::atomic<bool> inFirst = false;
    // Outlive the kind: a part decoded after the database (and its kinds) went is a fault.
    static inline std::atomic<bool> gone = false;
    static inline std::atomic<int> decodedAfterGone = 0;
    mutable std::atomic<int> decodedParts = 0;
    mutable int addedParts = 0;
};

TEST_F(AssetDatabaseTest, AnAssetFilledInPartsIsLoadedOnlyOnceItsLastPartIsIn) {
    auto owned = std::make_unique<FilledKind>();
    // Ownership moves to the database in the next line. The object itself stays where it is on the
    // heap, so this reference holds as long as the database keeps the kind.
    FilledKind& kind = *owned;
    db_->RegisterKind<Filled>(std::move(owned));
    Write("source/data/ten.parts", "10");
    AssetRequest<Filled> request = db_->LoadAsync<Filled>("data/ten.parts");
    bool seenInPart = false;
    while (!request.IsDone()) {
        db_->Pump();
        // The worker decodes at most two parts ahead of the main thread.
        EXPECT_LE(kind.decodedParts.load(), kind.addedParts + 2);
        // The Pump above may have finished the load, and the checks below hold only for an
        // unfinished one.
        if (request.IsDone()) break;
        EXPECT_EQ(request.Result(), nullptr);
        EXPECT_EQ(db_->Find<Filled>("data/ten.parts"), nullptr);
        // Shows that the loop really met an asset with some parts in and others missing. Without
        // it the test could pass on a load that finished in one go.
        if (kind.addedParts > 0) seenInPart = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(seenInPart);
    ASSERT_FALSE(request.Failed()) << request.Error();
    EXPECT_EQ(request.Result()->parts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(db_->Find<Filled>("data/ten.parts"), request.Result());
    // A synchronous load fills the asset whole before it returns.
    Write("source/data/three.parts", "3");
    EXPECT_EQ(db_->Load<Filled>("data/three.parts")->parts, (std::vector<int>{0, 1, 2}));
}

TEST_F(AssetDatabaseTest, ADatabaseThatGoesWhileAPartIsDecodedLeavesNoPartToDecode) {
    auto owned = std::make_unique<FilledKind>();
    FilledKind& kind = *owned;
    kind.slowFirst = true;
    // Static values last from test to test in one process, and the destructor of any earlier
    // FilledKind has set gone, so both are reset before this kind goes to work.
    FilledKind::gone = false;
    FilledKind::decodedAfterGone = 0;
    db_->RegisterKind<Filled>(std::move(owned));
    Write("source/data/ten.parts", "10");
    AssetRequest<Filled> request = db_->LoadAsync<Filled>("data/ten.parts");
    while (!kind.inFirst) {
        db_->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Given up before the database goes, because a Filled counts itself out through a reference
    // into the kind, which is destroyed along with the database.
    request.Release();
    db_.reset();  // waits for the first part, which would have the next one decoded
    // Longer than the 100 ms of the slow part, so that a part decoded too late would have time to
    // show in the counter. From here on kind refers to a destroyed object; only the static members
    // may be read.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(FilledKind::gone);
    EXPECT_EQ(FilledKind::decodedAfterGone, 0);
}

TEST_F(AssetDatabaseTest, APartThatFailsFailsTheLoadAndDropsWhatWasFilled) {
    auto owned = std::make_unique<FilledKind>();
    FilledKind& kind = *owned;
    db_->RegisterKind<Filled>(std::move(owned));
    // Ten parts of which number 6 fails, so parts 0 to 5 can be decoded before the error.
    Write("source/data/damaged.parts", "10 6");
    AssetRequest<Filled> request = db_->LoadAsync<Filled>("data/damaged.parts");
    db_->Wait(request.Load());
    EXPECT_TRUE(request.Failed());
    EXPECT_EQ(request.Error(), "data/damaged.parts: part 6 is damaged");
    EXPECT_EQ(request.Result(), nullptr);
    EXPECT_EQ(db_->Find<Filled>("data/damaged.parts"), nullptr);
    // The partly filled asset must have been destroyed, not merely hidden from Find.
    EXPECT_EQ(kind.alive, 0);
    EXPECT_EQ(db_->Pending(), 0u);
    // Asking again reports the failure again, this time as an exception, since a synchronous load
    // has no request to carry the error.
    EXPECT_THROW(db_->Load<Filled>("data/damaged.parts"), std::runtime_error);
}

TEST_F(AssetDatabaseTest, ImagesLoadAsWholeSprites) {
    // Without a "#name" the path means the image itself: one sprite of the full 64 pixels, with
    // its pivot in the centre.
    const Sprite whole = db_->LoadSprite("atlases/objects.png");
    EXPECT_EQ(whole.Frame().rect.w, 64);
    EXPECT_EQ(whole.Frame().pivot, (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace tt
