#pragma once
// The asset database: every asset the game loads (textures, atlases, sprites, fonts, sounds, music,
// JSON, text, templates) addressed by a path relative to the asset folders. Relative paths are looked
// up in the source assets folder first, then in the build's generated assets folder; absolute paths
// are used as they are.
//
// Assets are shared and reference counted: loading the same path twice gives the same object, and
// it is unloaded when the last std::shared_ptr to it goes away. Dropping a handle (or calling
// Release on an AssetRequest) twice does nothing the second time.
//
// Asynchronous loads read and decode the file on a worker thread; the main-thread part (creating
// textures, resolving dependencies) runs in Pump(), which the engine calls once per frame.
// Everything except the worker's own jobs runs on the main thread.
#include <any>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/render/SdlTypes.h"

namespace tt {

class Texture;

class AssetDatabase;
class Sprite;

struct AssetDependency {
    std::type_index type;
    std::string path;
};

// How one type of asset is read. Decode runs on the worker (or the caller, for synchronous loads);
// Dependencies and Create run on the main thread. Errors are thrown as std::runtime_error.
class AssetKind {
public:
    virtual ~AssetKind() = default;
    virtual std::any Decode(std::vector<std::uint8_t> bytes, const std::string& path) const = 0;
    virtual std::vector<AssetDependency> Dependencies(const std::any&, const std::string&) const {
        return {};
    }
    // Every dependency is loaded when this runs (AssetDatabase::Find gives it).
    virtual std::shared_ptr<void> Create(std::any& decoded, AssetDatabase& db,
                                         const std::string& path) const = 0;
};

// One load in flight or finished; shared by every request for the same asset.
class AssetLoad {
public:
    bool IsDone() const { return state_ == State::Done || state_ == State::Failed; }
    bool Failed() const { return state_ == State::Failed; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }
    // 0 while reading, 0.5 once decoded and waiting for what it needs, 1 when done.
    float Progress() const;
    // The asset once done; empty while loading and after a failure.
    std::shared_ptr<void> ResultErased() const { return state_ == State::Done ? result_ : nullptr; }

private:
    friend class AssetDatabase;
    enum class State { Reading, WaitingForDependencies, Done, Failed };
    std::type_index type_ = typeid(void);
    std::string path_;
    const AssetKind* kind_ = nullptr;
    State state_ = State::Reading;
    std::any decoded_;
    std::vector<std::shared_ptr<AssetLoad>> dependencies_;
    std::vector<std::pair<std::type_index, std::string>> ancestors_;  // to refuse cycles
    std::shared_ptr<void> result_;
    std::string error_;
    std::vector<std::function<void()>> onDone_;
};

// A typed view of an AssetLoad; holding it keeps the loaded asset alive.
template <typename T>
class AssetRequest {
public:
    AssetRequest() = default;
    explicit AssetRequest(std::shared_ptr<AssetLoad> load) : load_(std::move(load)) {}

    bool IsDone() const { return !load_ || load_->IsDone(); }
    bool Failed() const { return load_ && load_->Failed(); }
    std::string Error() const { return load_ ? load_->Error() : std::string(); }
    float Progress() const { return load_ ? load_->Progress() : 1.0f; }
    // Empty until done, and when the load failed or was released.
    std::shared_ptr<T> Result() const;
    // Forgets the load; the asset goes when nothing else holds it. Harmless when repeated.
    void Release() { load_.reset(); }
    explicit operator bool() const { return load_ != nullptr; }
    const std::shared_ptr<AssetLoad>& Load() const { return load_; }

private:
    std::shared_ptr<AssetLoad> load_;
};

class AssetDatabase {
public:
    // Default search folders: the source assets folder, then the build's generated assets.
    AssetDatabase();
    explicit AssetDatabase(std::vector<std::filesystem::path> roots);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Textures are created on this renderer (main thread). Without one, texture loads fail.
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool CanMakeTextures() const { return renderer_ != nullptr; }
    // A texture of a whole encoded picture (PNG, JPEG, ...) made now on the renderer (main thread);
    // throws std::runtime_error naming `name` when the bytes are no picture or there is no renderer.
    std::shared_ptr<Texture> TextureFromImage(const std::vector<std::uint8_t>& bytes,
                                              const std::string& name) const;

    template <typename T>
    void RegisterKind(std::unique_ptr<AssetKind> kind) {
        kinds_[typeid(T)] = std::move(kind);
    }

    // Loads now on the calling (main) thread; throws std::runtime_error "path: reason".
    template <typename T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadNow(typeid(T), path));
    }
    // Starts (or joins) an asynchronous load. A loaded asset gives a request that is already done.
    template <typename T>
    AssetRequest<T> LoadAsync(const std::string& path) {
        return AssetRequest<T>(StartLoad(typeid(T), path, {}));
    }
    // The asset if it is loaded and still held somewhere, else empty. Never loads.
    template <typename T>
    std::shared_ptr<T> Find(const std::string& path) const {
        return std::static_pointer_cast<T>(FindErased(typeid(T), path));
    }
    // How many owners share the loaded asset (0 when not loaded).
    template <typename T>
    long ReferenceCount(const std::string& path) const {
        return ReferenceCountErased(typeid(T), path);
    }

    // "atlases/objects.json#apple" names a sprite of an atlas; "textures/back.png" a whole image.
    // Throws when the atlas or the sprite does not exist.
    Sprite LoadSprite(const std::string& path);
    // The file part of a sprite path: "atlases/objects.json#apple" -> "atlases/objects.json".
    static std::string SpriteAtlasPath(const std::string& spritePath);

    // Runs `done` on the main thread (from Pump) when the load finishes, or at once when it has.
    void OnDone(const std::shared_ptr<AssetLoad>& load, std::function<void()> done);

    // Main thread, once per frame: finishes what the worker decoded. Returns how many loads moved on.
    int Pump();
    // Pumps until the load is done, sleeping on the worker's results in between.
    void Wait(const std::shared_ptr<AssetLoad>& load);
    // Loads still in flight.
    std::size_t Pending() const { return loading_.size(); }
    // Forgets the assets nothing holds any more (after a scene with its own assets went); returns
    // how many. Assets are freed with their last owner; this drops what is left of their entries.
    std::size_t UnloadUnusedAssets();

    // The file a relative path names (first folder that has it); throws when none has it.
    std::filesystem::path Resolve(const std::string& path) const;
    bool Exists(const std::string& path) const;
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }
    // Reads a whole file (any thread).
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);

private:
    using Key = std::pair<std::type_index, std::string>;

    std::shared_ptr<void> LoadNow(std::type_index type, const std::string& path);
    std::shared_ptr<AssetLoad> StartLoad(std::type_index type, const std::string& path,
                                         std::vector<Key> ancestors);
    std::shared_ptr<void> FindErased(std::type_index type, const std::string& path) const;
    long ReferenceCountErased(std::type_index type, const std::string& path) const;
    const AssetKind& KindOf(std::type_index type, const std::string& path) const;
    void Decoded(const std::shared_ptr<AssetLoad>& load);
    void TryFinish(const std::shared_ptr<AssetLoad>& load);
    void Complete(const std::shared_ptr<AssetLoad>& load, std::shared_ptr<void> result, std::string error);
    void PostToWorker(std::function<void()> job);

    std::vector<std::filesystem::path> roots_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::type_index, std::unique_ptr<AssetKind>> kinds_;
    std::map<Key, std::weak_ptr<void>> loaded_;
    std::map<Key, std::shared_ptr<AssetLoad>> loading_;
    std::set<Key> loadingNow_;  // synchronous loads in progress, to refuse cycles

    // Results the decode worker hands back to the main thread.
    std::mutex mutex_;
    std::condition_variable doneCv_;
    std::deque<std::function<void()>> results_;
};

template <typename T>
std::shared_ptr<T> AssetRequest<T>::Result() const {
    return load_ ? std::static_pointer_cast<T>(load_->ResultErased()) : nullptr;
}

}  // namespace tt
