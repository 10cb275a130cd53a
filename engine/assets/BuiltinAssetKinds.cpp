/*
 * Turns file bytes into the engine's own assets. Each kind splits the work: Decode builds an
 * intermediate value without the AssetDatabase, and Create, which is handed it, makes the asset.
 * The value travels in a std::any, so the type Decode stores must be exactly the one the later
 * casts name. Kinds that build on other assets name them in Dependencies, so that Create can find
 * them. Baked PNGs take a longer path: Create makes an unfilled texture, then DecodePart and
 * AddPart fill it band by band.
 */
#include "engine/assets/BuiltinAssetKinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetKindInParts.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicClip.h"
#include "engine/core/JsonLimits.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/PngRows.h"
#include "engine/render/Texture.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace tt {

std::shared_ptr<const nlohmann::json> ParseJsonText(const std::string& text, const std::string& source) {
    // Depth is judged on the raw text, so a document nested too deeply is refused before any of it
    // is built.
    if (const std::string deep = json_limits::DepthProblem(text); !deep.empty())
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", source, deep));
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // The parser sees only text, so the source is put in front for the error to name the file.
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using SharedSurface = std::shared_ptr<SDL_Surface>;

std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A baked PNG on its way into its texture: the file's bytes and the reader of their rows.
struct PngBands {
    // The reader is given the member `bytes`, already filled, and goes on reading from it, so the
    // object is made in place behind a shared_ptr and stays at one address.
    PngBands(Bytes file, const std::string& path) : bytes(std::move(file)), rows(bytes, path) {}
    // Stays declared above `rows`: members are built in declaration order and destroyed in
    // reverse, so the reader never outlives its input.
    Bytes bytes;
    PngRows rows;  // reads `bytes`
};
using SharedPngBands = std::shared_ptr<PngBands>;

// `y` is the band's top row in the texture, `rows` the count read, and `pixels` holds four bytes a
// pixel with no padding between rows.
struct TextureBand {
    int y = 0;
    int rows = 0;
    Bytes pixels;
};

// The art baker's PNGs (8-bit RGBA) are decoded on the worker a band of rows at a time and each band
// goes into the texture on the main thread, so that a large picture never exists twice whole (decoded
// and in the driver); anything else is decoded whole on the worker.
class TextureKind : public AssetKindInParts {
public:
    // Bounds the memory of a band: a picture 2048 pixels wide needs 2048 * 4 * 64 = 524288 bytes
    // for each.
    static constexpr int kBandRows = 64;

    // The type stored decides the route: InParts and Create test for SharedPngBands to tell a
    // banded picture from a whole surface. Both are shared pointers because std::any takes only
    // copyable values, and copies must share one reader or surface.
    std::any Decode(Bytes bytes, const std::string& path) const override {
        if (PngRows::CanRead(bytes)) return std::make_shared<PngBands>(std::move(bytes), path);
        return SharedSurface(DecodeImage(bytes.data(), bytes.size(), path).release(), SDL_FreeSurface);
    }
    bool InParts(const std::any& decoded) const override {
        return std::any_cast<SharedPngBands>(&decoded) != nullptr;
    }
    // Needs a value for which InParts is true, as the cast throws on a surface. The reader keeps
    // its position between calls.
    std::any DecodePart(std::any& decoded, const std::string&) const override {
        PngRows& rows = std::any_cast<SharedPngBands&>(decoded)->rows;
        if (rows.RowsLeft() == 0) return {};
        TextureBand band;
        // Taken before Read moves the reader on. A picture of 150 rows gives bands at 150 - 150 =
        // 0, 150 - 86 = 64 and 150 - 22 = 128, the last with a buffer for 22 rows only.
        band.y = rows.Height() - rows.RowsLeft();
        band.pixels.resize(static_cast<std::size_t>(rows.Width()) * 4 *
                           static_cast<std::size_t>(std::min(kBandRows, rows.RowsLeft())));
        band.rows = rows.Read(band.pixels.data(), kBandRows);
        return band;
    }
    void AddPart(void* asset, std::any& part, const std::string& path) const override {
        const auto& band = std::any_cast<const TextureBand&>(part);
        auto* texture = static_cast<Texture*>(asset);
        // The height is the count of rows read, so a short last band does not reach past the
        // bottom edge.
        const SDL_Rect place{0, band.y, texture->Width(), band.rows};
        if (SDL_UpdateTexture(texture->Get(), &place, band.pixels.data(), texture->Width() * 4) != 0)
            throw std::runtime_error(fmt::format("{}: cannot fill the texture: {}", path, SDL_GetError()));
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase& db,
                                 const std::string& path) const override {
        // The pointer form of any_cast gives null for another type instead of throwing, so it can
        // choose between the two routes.
        if (const auto* png = std::any_cast<SharedPngBands>(&decoded)) {
            if (!db.Renderer()) throw std::runtime_error("no renderer to create the texture on");
            // RGBA bytes in memory order, as PngRows gives them; the bands fill it in.
            SDL_Texture* texture =
                SDL_CreateTexture(db.Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  (*png)->rows.Width(), (*png)->rows.Height());
            if (!texture)
                throw std::runtime_error(
                    fmt::format("{}: cannot create a texture: {}", path, SDL_GetError()));
            // SDL leaves a new texture's contents undefined, so it is not fit to draw until
            // AddPart has covered every row.
            return std::make_shared<Texture>(texture);
        }
        try {
            return Texture::FromSurface(db.Renderer(), std::any_cast<SharedSurface&>(decoded).get());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
        }
    }
};

// The match is case-sensitive, so "a.JSON" counts as an image. So does a file named just ".json",
// which has no extension to std::filesystem.
bool IsJsonPath(const std::string& path) {
    return std::filesystem::path(path).extension() == ".json";
}

// An atlas is either a description (.json beside its image) or a plain image used whole.
class AtlasKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string& path) const override {
        // For a plain image the pixels come through the Texture dependency on the same path; the
        // empty description only keeps the stored type the same for the later casts.
        if (!IsJsonPath(path)) return AtlasDescription{};
        return AtlasDescription::Parse(*ParseJsonText(AsText(bytes), path), path);
    }
    std::vector<AssetDependency> Dependencies(const std::any& decoded,
                                              const std::string& path) const override {
        return {{typeid(Texture), TexturePath(std::any_cast<const AtlasDescription&>(decoded), path)}};
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase& db,
                                 const std::string& path) const override {
        auto& description = std::any_cast<AtlasDescription&>(decoded);
        // Has to be the path that Dependencies named, which is why both use TexturePath; the
        // lookup counts on that texture being loaded by now.
        std::shared_ptr<Texture> texture = db.Find<Texture>(TexturePath(description, path));
        if (!IsJsonPath(path)) return Atlas::WholeTexture(std::move(texture));
        if (texture->Width() != description.width || texture->Height() != description.height)
            throw std::runtime_error(fmt::format("{}: the description says {}x{} but {} is {}x{}", path,
                                                 description.width, description.height, description.texture,
                                                 texture->Width(), texture->Height()));
        // Moves the sprites out, so a decoded value serves for one Create only.
        return std::make_shared<Atlas>(std::move(texture), std::move(description.sprites), path);
    }

private:
    // The image is named relative to the description's folder: "ui/icons.json" with texture
    // "icons.png" gives "ui/icons.png".
    static std::string TexturePath(const AtlasDescription& d, const std::string& path) {
        if (!IsJsonPath(path)) return path;
        return (std::filesystem::path(path).parent_path() / d.texture).generic_string();
    }
};

// The parsed document is const and shared, so Create passes the pointer on without copying the
// JSON.
class JsonKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string& path) const override {
        return ParseJsonText(AsText(bytes), path);
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string&) const override {
        return std::make_shared<JsonAsset>(std::any_cast<std::shared_ptr<const nlohmann::json>&>(decoded));
    }
};

// The bytes become text unchanged, line endings and any byte order mark included.
class TextKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string&) const override { return AsText(bytes); }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string&) const override {
        return std::make_shared<TextAsset>(std::move(std::any_cast<std::string&>(decoded)));
    }
};

// Decode only wraps the file's bytes; the Font is built from them in Create. The move there
// empties the vector for every holder of the shared pointer, so it can be done once.
class FontKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string&) const override {
        return std::make_shared<Bytes>(std::move(bytes));
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string& path) const override {
        return std::make_shared<Font>(std::move(*std::any_cast<std::shared_ptr<Bytes>&>(decoded)), path);
    }
};

// The work is all in Decode, and Create returns the same object. A shared_ptr<void> keeps the
// original deleter, so ~AudioClip still runs. A clip decoded with no device open stays silent.
class AudioClipKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string& path) const override {
        return std::shared_ptr<AudioClip>(AudioClip::Decode(bytes, path));
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string&) const override {
        return std::any_cast<std::shared_ptr<AudioClip>&>(decoded);
    }
};

// The track stays encoded: Create moves the file's bytes into the MusicClip as they were read.
class MusicClipKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string&) const override {
        return std::make_shared<Bytes>(std::move(bytes));
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string& path) const override {
        return std::make_shared<MusicClip>(std::move(*std::any_cast<std::shared_ptr<Bytes>&>(decoded)), path);
    }
};

// The JSON is needed only during Decode; the finished set passes through Create unchanged.
class AnimationSetKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string& path) const override {
        return std::make_shared<AnimationSet>(
            AnimationSet::FromJson(*ParseJsonText(AsText(bytes), path), path));
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase&, const std::string&) const override {
        return std::any_cast<std::shared_ptr<AnimationSet>&>(decoded);
    }
};

// Templates need their nested templates and the assets their fields name before they are checked.
class TemplateKind : public AssetKind {
public:
    std::any Decode(Bytes bytes, const std::string& path) const override {
        return ParseJsonText(AsText(bytes), path);
    }
    // Works on the raw JSON, since no Template exists yet, and with the same registry that Create
    // parses with.
    std::vector<AssetDependency> Dependencies(const std::any& decoded, const std::string&) const override {
        return Template::Dependencies(*std::any_cast<const std::shared_ptr<const nlohmann::json>&>(decoded),
                                      ComponentRegistry::Global());
    }
    std::shared_ptr<void> Create(std::any& decoded, AssetDatabase& db,
                                 const std::string& path) const override {
        return Template::Parse(*std::any_cast<std::shared_ptr<const nlohmann::json>&>(decoded), path, db,
                               ComponentRegistry::Global());
    }
};

}  // namespace

// Each template argument has to be the type that the kind's Create really makes: Create returns
// shared_ptr<void>, so the compiler cannot notice a mismatch.
void RegisterBuiltinAssetKinds(AssetDatabase& db) {
    db.RegisterKind<Texture>(std::make_unique<TextureKind>());
    db.RegisterKind<Atlas>(std::make_unique<AtlasKind>());
    db.RegisterKind<JsonAsset>(std::make_unique<JsonKind>());
    db.RegisterKind<TextAsset>(std::make_unique<TextKind>());
    db.RegisterKind<Font>(std::make_unique<FontKind>());
    db.RegisterKind<AudioClip>(std::make_unique<AudioClipKind>());
    db.RegisterKind<MusicClip>(std::make_unique<MusicClipKind>());
    db.RegisterKind<AnimationSet>(std::make_unique<AnimationSetKind>());
    db.RegisterKind<Template>(std::make_unique<TemplateKind>());
}

}  // namespace tt
