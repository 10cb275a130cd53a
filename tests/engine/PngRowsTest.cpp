// Large pictures go to the driver a band of rows at a time, read straight from the PNG: the rows
// are the image decoder's to the byte (the baked atlases and backgrounds use every row filter),
// the texture loaded band by band holds the same pixels as one uploaded whole, and damaged files
// name the file and the place.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/PngRows.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Baked(const std::string& path) {
    return AssetDatabase::ReadFile(fs::path(TT_GENERATED_ASSETS_DIR) / path);
}

// Every row as PngRows gives it, read `band` rows at a time.
Bytes AllRows(const Bytes& png, int band) {
    PngRows rows(png, "picture.png");
    Bytes out(static_cast<std::size_t>(rows.Width()) * 4 * static_cast<std::size_t>(rows.Height()));
    std::size_t at = 0;
    while (const int n = rows.Read(out.data() + at, band))
        at += static_cast<std::size_t>(n * rows.Width() * 4);
    EXPECT_EQ(at, out.size());
    return out;
}

// The surface's pixels without its row padding.
Bytes Packed(const SDL_Surface& s) {
    Bytes out;
    for (int y = 0; y < s.h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
        out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(s.w) * 4);
    }
    return out;
}

// The filter byte of every row, from the inflated pixel data.
std::vector<int> FiltersUsed(const Bytes& png) {
    Bytes packed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    PngRows rows(png, "x");
    uLongf size = static_cast<uLongf>(rows.Height()) * static_cast<uLongf>(rows.Width() * 4 + 1);
    Bytes raw(size);
    EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
    std::vector<int> used(5, 0);
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows.Height()); ++row)
        ++used.at(raw[row * static_cast<std::size_t>(rows.Width() * 4 + 1)]);
    return used;
}

TEST(PngRowsTest, TheBakedPicturesReadAsTheImageDecoderReadsThem) {
    std::vector<int> filters(5, 0);
    for (const std::string path :
         {"atlases/ui_large.png", "atlases/kitchen.png", "backgrounds/garden_0.png"}) {
        SCOPED_TRACE(path);
        const Bytes png = Baked(path);
        ASSERT_TRUE(PngRows::CanRead(png));
        SurfacePtr whole = DecodeImage(png.data(), png.size(), path);
        const Bytes expected = Packed(*whole);
        // Bands that end inside the picture and one that takes it all.
        EXPECT_TRUE(AllRows(png, 7) == expected);
        EXPECT_TRUE(AllRows(png, whole->h + 5) == expected);
        const std::vector<int> used = FiltersUsed(png);
        for (std::size_t f = 0; f < used.size(); ++f) filters[f] += used[f];
    }
    for (std::size_t f = 0; f < filters.size(); ++f) EXPECT_GT(filters[f], 0) << "rows with filter " << f;
}

TEST(PngRowsTest, OnlyNonInterlacedRgbaPngsAreReadInRows) {
    const Bytes png = Baked("atlases/ui_large.png");
    const auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes b = png;
        b[at] = value;
        return b;
    };
    // Header bytes after the signature, length and type: width 16, height 20, depth 24, colour 25,
    // interlace 28.
    EXPECT_TRUE(PngRows::CanRead(png));
    EXPECT_FALSE(PngRows::CanRead(patched(24, 16))) << "16 bits a channel";
    EXPECT_FALSE(PngRows::CanRead(patched(25, 2))) << "RGB without alpha";
    EXPECT_FALSE(PngRows::CanRead(patched(25, 3))) << "a palette";
    EXPECT_FALSE(PngRows::CanRead(patched(28, 1))) << "interlaced";
    EXPECT_FALSE(PngRows::CanRead(Bytes(png.begin(), png.begin() + 20))) << "cut in its header";
    EXPECT_FALSE(PngRows::CanRead(Bytes{0xff, 0xd8, 0xff, 0xe0})) << "a JPEG";
    EXPECT_FALSE(PngRows::CanRead({}));
}

TEST(PngRowsTest, DamagedPicturesNameTheFileAndThePlace) {
    const Bytes png = Baked("atlases/ui_large.png");
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    Bytes flipped = png;
    flipped[png.size() / 2] ^= 0x55;
    Bytes badHeaderCrc = png;
    badHeaderCrc[8 + 8 + 13] ^= 1;
    Bytes hugeLength = png;
    hugeLength[33] = 0x7f;  // the length of the chunk after the header
    const std::vector<Case> cases = {
        {"cut in its pixels", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
         "picture.png: "},
        {"a byte changed", flipped, "(CRC)"},
        {"a damaged header", badHeaderCrc, "picture.png: the chunk at byte 8 is damaged (CRC)"},
        {"a chunk longer than the file", hugeLength, "runs past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AllRows(c.bytes, 64);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("picture.png: ", 0), 0u) << e.what();
        }
    }
}

// The texture filled band by band holds what one filled at once holds.
TEST(PngRowsTest, ATextureFilledInBandsHoldsTheWholePicture) {
    const Bytes png = Baked("atlases/ui_large.png");
    SurfacePtr whole = DecodeImage(png.data(), png.size(), "ui_large.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, whole->w, whole->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const auto drawn = [&](const Texture& texture) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture.Get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture.Get(), nullptr, nullptr);
        SDL_RenderFlush(renderer);
        return Packed(*target);
    };
    {
        std::shared_ptr<Texture> banded = Texture::FromPngRows(renderer, png, "ui_large.png");
        std::shared_ptr<Texture> atOnce = Texture::FromSurface(renderer, whole.get());
        EXPECT_EQ(banded->Width(), whole->w);
        EXPECT_EQ(banded->Height(), whole->h);
        EXPECT_TRUE(drawn(*banded) == drawn(*atOnce));
        EXPECT_TRUE(drawn(*banded) == Packed(*whole));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A baked picture loaded as a texture is filled band by band (on the worker for a load in the
// background, at once for a synchronous one) and holds what one filled at once holds; a damaged one
// fails its load naming the file, and no texture is left in use.
TEST(PngRowsTest, ATextureLoadedInBandsHoldsTheWholePictureOrFails) {
    const Bytes png = Baked("atlases/ui_large.png");
    SurfacePtr whole = DecodeImage(png.data(), png.size(), "ui_large.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, whole->w, whole->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const auto drawn = [&](const Texture& texture) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture.Get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture.Get(), nullptr, nullptr);
        SDL_RenderFlush(renderer);
        return Packed(*target);
    };
    const fs::path damaged = fs::temp_directory_path() / fmt::format("tt-png-bands-{}", ::getpid());
    fs::create_directories(damaged / "atlases");
    Bytes flipped = png;
    flipped[flipped.size() * 3 / 4] ^= 0x55;  // deep in the pixels: the first bands are sound
    std::ofstream(damaged / "atlases" / "damaged.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(flipped.data()), static_cast<std::streamsize>(flipped.size()));
    {
        AssetDatabase db({damaged, fs::path(TT_GENERATED_ASSETS_DIR)});
        db.SetRenderer(renderer);
        AssetRequest<Texture> request = db.LoadAsync<Texture>("atlases/ui_large.png");
        db.Wait(request.Load());
        ASSERT_FALSE(request.Failed()) << request.Error();
        std::shared_ptr<Texture> atOnce = Texture::FromSurface(renderer, whole.get());
        EXPECT_EQ(request.Result()->Width(), whole->w);
        EXPECT_EQ(request.Result()->Height(), whole->h);
        EXPECT_TRUE(drawn(*request.Result()) == drawn(*atOnce));
        EXPECT_TRUE(drawn(*request.Result()) == Packed(*whole));
        request.Release();
        db.UnloadUnusedAssets();
        EXPECT_TRUE(drawn(*db.Load<Texture>("atlases/ui_large.png")) == Packed(*whole));

        AssetRequest<Texture> bad = db.LoadAsync<Texture>("atlases/damaged.png");
        db.Wait(bad.Load());
        EXPECT_TRUE(bad.Failed());
        EXPECT_EQ(bad.Error().rfind("atlases/damaged.png: ", 0), 0u) << bad.Error();
        EXPECT_EQ(bad.Result(), nullptr);
        EXPECT_EQ(db.Find<Texture>("atlases/damaged.png"), nullptr);
        EXPECT_EQ(db.Pending(), 0u);
        EXPECT_THROW(db.Load<Texture>("atlases/damaged.png"), std::runtime_error);
    }
    fs::remove_all(damaged);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tt
