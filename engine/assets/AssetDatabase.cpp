/*
 * Loads assets by type and path, either at once through LoadNow or in steps through StartLoad. In
 * a stepped load the decode thread reads and decodes the file, then queues a closure in results_;
 * Pump runs it on the main thread, where Decoded starts the dependencies, TryFinish creates the
 * asset once they are done, and Complete publishes the outcome and runs the callbacks. An asset
 * that comes in parts passes through PartsFiller between creation and completion. loaded_ holds
 * only weak pointers, so it never keeps an asset alive, while loading_ lets requests for the same
 * asset share one load. mutex_ guards results_ alone; the maps are used without a lock and belong
 * to the main thread.
 */
#include "engine/assets/AssetDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/assets/AssetKindInParts.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

// One decode thread for the whole process, started on first use and never joined. Decoding leaves
// thread-local state in libraries that SDL unloads when it shuts down (the video driver's among
// them); a thread that ended after that would run clean-ups in unloaded code. A thread that lives
// until the process ends never runs them.
// The web build has no threads: there the jobs wait in the queue and run on the main thread, from
// Pump (a few milliseconds of them a frame, so a frame is never held for long) and from Wait.
class DecodeWorker {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif

    static DecodeWorker& Get() {
        static DecodeWorker* worker = new DecodeWorker();  // never destroyed, like its thread
        return *worker;
    }

    // The thread is started under the lock, so two first callers cannot both start one. Where
    // there is no thread, the job just stays queued until RunOne takes it.
    void Post(const void* owner, std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({owner, std::move(job)});
            if (!started_ && kOwnThread) {
                started_ = true;
                std::thread([this] { Run(); }).detach();
            }
        }
        workCv_.notify_one();
    }

    // Drops the owner's waiting jobs and waits for its running one, so that none outlives it (and
    // drops what that one posted: a job may post the next, as filling an asset in parts does).
    void Forget(const void* owner) {
        std::unique_lock lock(mutex_);
        const auto mine = [owner](const Job& job) { return job.owner == owner; };
        std::erase_if(jobs_, mine);
        // The wait gives up mutex_ while it sleeps, which lets the running job post and lets
        // Finish clear running_.
        idleCv_.wait(lock, [&] { return running_ != owner; });
        std::erase_if(jobs_, mine);
    }

    // Runs the next job on the calling thread; false when none is waiting.
    bool RunOne() {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) return false;
            job = TakeFront();
        }
        // Runs with the mutex released, because the job may call Post, which locks the same
        // non-recursive mutex.
        Finish(job);
        return true;
    }

    // Runs jobs on the calling thread until the budget is spent (at least one when any waits).
    void RunFor(std::chrono::milliseconds budget) {
        const auto until = std::chrono::steady_clock::now() + budget;
        // The clock is read only between jobs, so a single long job can overrun the budget.
        while (RunOne() && std::chrono::steady_clock::now() < until) {
        }
    }

private:
    struct Job {
        // Only a tag to compare in Forget; it is never dereferenced.
        const void* owner;
        std::function<void()> run;
    };

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                workCv_.wait(lock, [this] { return !jobs_.empty(); });
                job = TakeFront();
            }
            Finish(job);
        }
    }

    // Under the lock.
    Job TakeFront() {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock that takes the job off the queue, so Forget sees a job either
        // waiting or running and cannot miss it in between.
        running_ = job.owner;
        return job;
    }

    void Finish(Job& job) {
        job.run();
        {
            std::lock_guard lock(mutex_);
            running_ = nullptr;
        }
        // Wakes every waiter, since more than one owner may be in Forget and each waits for a
        // different value of running_.
        idleCv_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable workCv_;
    std::condition_variable idleCv_;
    std::deque<Job> jobs_;
    const void* running_ = nullptr;
    bool started_ = false;
};

// The kind's way of filling the asset in parts, when this decoded asset has one.
const AssetKindInParts* InParts(const AssetKind& kind, const std::any& decoded) {
    // Null means that Create alone makes the whole asset: either the kind has no support for parts
    // or it declines them for this decoded data.
    const auto* parts = dynamic_cast<const AssetKindInParts*>(&kind);
    return parts && parts->InParts(decoded) ? parts : nullptr;
}

// Fills one asset in parts: the worker decodes them one after another until kAhead wait for the
// main thread, and adding one makes room and sets it going again, so only a few exist at a time.
class PartsFiller : public std::enable_shared_from_this<PartsFiller> {
public:
    static constexpr int kAhead = 2;
    struct Hooks {
        std::function<void(std::function<void()>)> toWorker;
        std::function<void(std::function<void()>)> toMain;  // run from Pump
        // Main thread, once: the filled asset, or empty and the error.
        std::function<void(std::shared_ptr<void>, std::string)> done;
    };

    PartsFiller(const AssetKindInParts& kind, std::string path, std::any decoded, std::shared_ptr<void> asset,
                Hooks hooks)
        : kind_(kind),
          path_(std::move(path)),
          decoded_(std::move(decoded)),
          asset_(std::move(asset)),
          hooks_(std::move(hooks)) {}

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the object.
    void Start() { DecodeNext(); }

private:
    void DecodeNext() {
        // The queued closures own the filler; nobody else keeps it, so it goes away when the last
        // of them is destroyed.
        hooks_.toWorker([self = shared_from_this()] { self->DecodeOnWorker(); });
    }

    void DecodeOnWorker() {
        std::any part;
        std::string error;
        try {
            part = kind_.DecodePart(decoded_, path_);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // An empty part without an error is the normal end of the asset; an error ends it too.
        // Both are sent on as the last step.
        const bool last = !part.has_value() || !error.empty();
        bool more = false;
        if (!last) {
            std::lock_guard lock(mutex_);
            // Counted before the part is queued, so Add cannot take it off the count first. With
            // kAhead at 2, the first part makes ahead_ 1 and decoding goes on; the second makes it
            // 2, so the worker stops and sets waiting_. Add then brings it down to 1 and starts
            // decoding again.
            more = ++ahead_ < kAhead;
            waiting_ = !more;
        }
        hooks_.toMain([self = shared_from_this(), part = std::move(part), error, last]() mutable {
            self->Add(part, error, last);
        });
        if (more) DecodeNext();
    }

    void Add(std::any& part, const std::string& error, bool last) {
        if (finished_) return;  // an earlier part failed; this one was decoded ahead
        if (last) return Finish(error);
        try {
            kind_.AddPart(asset_.get(), part, path_);
        } catch (const std::exception& e) {
            return Finish(e.what());
        }
        // The closure holding this part lives until Pump has run its whole batch, so the data is
        // freed here, before another part is decoded.
        part.reset();
        bool resume = false;
        {
            std::lock_guard lock(mutex_);
            --ahead_;
            // Reading and clearing the flag in one locked step means that a stop is answered by
            // one restart, not by one for each part added later.
            resume = std::exchange(waiting_, false);
        }
        if (resume) DecodeNext();
    }

    void Finish(std::string error) {
        finished_ = true;
        std::shared_ptr<void> asset = std::move(asset_);
        // A half-filled asset is dropped, so done receives either a complete asset or an error.
        if (!error.empty()) asset.reset();
        hooks_.done(std::move(asset), std::move(error));
    }

    const AssetKindInParts& kind_;
    const std::string path_;
    std::any decoded_;             // the worker's
    std::shared_ptr<void> asset_;  // the main thread's, until done
    Hooks hooks_;
    bool finished_ = false;  // main thread
    std::mutex mutex_;       // guards the two below
    int ahead_ = 0;          // parts decoded and not yet added
    bool waiting_ = false;   // the worker stopped for want of room
};

}  // namespace
namespace fs = std::filesystem;

float AssetLoad::Progress() const {
    switch (state_) {
        case State::Reading:
            return 0.0f;
        case State::Done:
        case State::Failed:
            return 1.0f;
        case State::WaitingForDependencies:
            break;
    }
    // Decoding counts for half and the dependencies share the rest: with one of two done and the
    // other still reading, 0.5 + 0.5 * 1 / 2 gives 0.75. A load being filled in parts has had its
    // list cleared and so stays at 0.5.
    if (dependencies_.empty()) return 0.5f;
    float sum = 0;
    for (const auto& dep : dependencies_) sum += dep->Progress();
    return 0.5f + 0.5f * sum / static_cast<float>(dependencies_.size());
}

AssetDatabase::AssetDatabase()
    : AssetDatabase({fs::path(TT_ASSETS_DIR), fs::path(TT_GENERATED_ASSETS_DIR)}) {}

AssetDatabase::AssetDatabase(std::vector<fs::path> roots) : roots_(std::move(roots)) {
    RegisterBuiltinAssetKinds(*this);
}

AssetDatabase::~AssetDatabase() {
    // Must come before the members are destroyed: the jobs capture this and lock mutex_. Steps
    // still in results_ are dropped without being run.
    DecodeWorker::Get().Forget(this);
}

fs::path AssetDatabase::Resolve(const std::string& path) const {
    if (path.empty()) throw std::runtime_error("empty asset path");
    fs::path asked(path);
    if (asked.is_absolute()) {
        if (fs::is_regular_file(asked)) return asked;
        throw std::runtime_error(fmt::format("{}: no such file", path));
    }
    // Compares whole path components, so "a/../b" is refused even though it would stay inside,
    // while "a..b" is an ordinary name.
    for (const auto& part : asked)
        if (part == "..")
            throw std::runtime_error(fmt::format("{}: asset paths may not leave the asset folders", path));
    for (const fs::path& root : roots_) {
        fs::path candidate = root / asked;
        if (fs::is_regular_file(candidate)) return candidate;
    }
    std::string searched;
    for (const fs::path& root : roots_) searched += (searched.empty() ? "" : ", ") + root.string();
    throw std::runtime_error(fmt::format("{}: asset not found (searched {})", path, searched));
}

bool AssetDatabase::Exists(const std::string& path) const {
    try {
        // A refused or empty path counts as not existing. File system errors do too, because
        // std::filesystem::filesystem_error derives from std::runtime_error.
        Resolve(path);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::shared_ptr<Texture> AssetDatabase::TextureFromImage(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& name) const {
    if (!renderer_) throw std::runtime_error(name + ": no renderer to make the picture on");
    SurfacePtr surface = DecodeImage(bytes.data(), bytes.size(), name);
    return Texture::FromSurface(renderer_, surface.get());
}

std::vector<std::uint8_t> AssetDatabase::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot open", file.string()));
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not an error.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(fmt::format("{}: read error", file.string()));
    return bytes;
}

const AssetKind& AssetDatabase::KindOf(std::type_index type, const std::string& path) const {
    const auto it = kinds_.find(type);
    if (it == kinds_.end()) throw std::runtime_error(fmt::format("{}: no loader for {}", path, type.name()));
    return *it->second;
}

std::shared_ptr<void> AssetDatabase::FindErased(std::type_index type, const std::string& path) const {
    const auto it = loaded_.find({type, path});
    // An entry whose asset has been freed locks to null, so callers cannot tell it from one that
    // was never loaded.
    return it == loaded_.end() ? nullptr : it->second.lock();
}

std::size_t AssetDatabase::UnloadUnusedAssets() {
    return std::erase_if(loaded_, [](const auto& entry) { return entry.second.expired(); });
}

long AssetDatabase::ReferenceCountErased(std::type_index type, const std::string& path) const {
    const auto it = loaded_.find({type, path});
    return it == loaded_.end() ? 0 : it->second.use_count();
}

std::shared_ptr<void> AssetDatabase::LoadNow(std::type_index type, const std::string& path) {
    if (auto found = FindErased(type, path)) return found;
    const Key key{type, path};
    // The key stays in the set while the dependencies load recursively, so if a needs b and b
    // needs a, the second call for a ends here instead of recursing without end.
    if (loadingNow_.contains(key)) throw std::runtime_error(fmt::format("{}: refers to itself", path));
    const AssetKind& kind = KindOf(type, path);
    loadingNow_.insert(key);
    // Removes the key on every way out. If it stayed after a throw, the next attempt at this path
    // would be reported as referring to itself.
    struct Done {
        std::set<Key>& set;
        Key key;
        ~Done() { set.erase(key); }
    } done{loadingNow_, key};

    std::any decoded = kind.Decode(ReadFile(Resolve(path)), path);
    std::vector<std::shared_ptr<void>> held;  // dependencies stay loaded while Create runs
    for (const AssetDependency& dep : kind.Dependencies(decoded, path)) {
        try {
            held.push_back(LoadNow(dep.type, dep.path));
        } catch (const std::runtime_error& e) {
            // Each level puts its own path in front, so the message reads as a chain from the
            // requested asset down to the one that failed.
            throw std::runtime_error(fmt::format("{}: needs {}: {}", path, dep.path, e.what()));
        }
    }
    std::shared_ptr<void> result = kind.Create(decoded, *this, path);
    if (const AssetKindInParts* parts = InParts(kind, decoded))
        for (std::any part = parts->DecodePart(decoded, path); part.has_value();
             part = parts->DecodePart(decoded, path))
            parts->AddPart(result.get(), part, path);
    // Recorded only after all parts are in, so a throw while filling leaves no entry behind.
    loaded_[key] = result;
    return result;
}

std::shared_ptr<AssetLoad> AssetDatabase::StartLoad(std::type_index type, const std::string& path,
                                                    std::vector<Key> ancestors) {
    auto load = std::make_shared<AssetLoad>();
    load->type_ = type;
    load->path_ = path;
    const Key key{type, path};
    if (auto found = FindErased(type, path)) {
        load->state_ = AssetLoad::State::Done;
        load->result_ = std::move(found);
        return load;
    }
    // Has to precede the look-up in loading_. If a needs b and b needs a, the inner request for a
    // arrives with ancestors a and b and fails here; joining the load in flight would make a wait
    // for itself.
    if (std::find(ancestors.begin(), ancestors.end(), key) != ancestors.end()) {
        load->state_ = AssetLoad::State::Failed;
        load->error_ = fmt::format("{}: refers to itself", path);
        return load;
    }
    if (const auto it = loading_.find(key); it != loading_.end()) return it->second;
    try {
        // Looked up on the main thread and stored, so the worker never touches kinds_.
        load->kind_ = &KindOf(type, path);
    } catch (const std::runtime_error& e) {
        load->state_ = AssetLoad::State::Failed;
        load->error_ = e.what();
        return load;
    }
    ancestors.push_back(key);
    load->ancestors_ = std::move(ancestors);
    loading_[key] = load;

    // The job only reads kind_ and path_ from the load. State, decoded data and errors are written
    // by the closure it queues, on the main thread, which is why AssetLoad needs no lock.
    PostToWorker([this, load] {
        std::any decoded;
        std::string error;
        try {
            decoded = load->kind_->Decode(ReadFile(Resolve(load->path_)), load->path_);
        } catch (const std::exception& e) {
            error = e.what();
        }
        std::lock_guard lock(mutex_);
        results_.push_back([this, load, decoded = std::move(decoded), error]() mutable {
            if (!error.empty()) return Complete(load, nullptr, error);
            load->decoded_ = std::move(decoded);
            Decoded(load);
        });
        doneCv_.notify_all();
    });
    return load;
}

void AssetDatabase::Decoded(const std::shared_ptr<AssetLoad>& load) {
    load->state_ = AssetLoad::State::WaitingForDependencies;
    std::vector<AssetDependency> deps;
    try {
        deps = load->kind_->Dependencies(load->decoded_, load->path_);
    } catch (const std::exception& e) {
        return Complete(load, nullptr, e.what());
    }
    for (const AssetDependency& dep : deps)
        load->dependencies_.push_back(StartLoad(dep.type, dep.path, load->ancestors_));
    // Only unfinished dependencies get a callback. The direct TryFinish below covers a load with
    // no dependencies or with all of them already done.
    for (const auto& dep : load->dependencies_)
        if (!dep->IsDone()) OnDone(dep, [this, load] { TryFinish(load); });
    TryFinish(load);
}

// Runs again as dependencies finish and returns early until none is pending. They are checked in
// order, so a failed one is noticed only when those before it are done.
void AssetDatabase::TryFinish(const std::shared_ptr<AssetLoad>& load) {
    // After a failure, the remaining dependencies still call back here when they finish.
    if (load->IsDone()) return;
    for (const auto& dep : load->dependencies_) {
        if (!dep->IsDone()) return;
        if (dep->Failed())
            return Complete(load, nullptr,
                            fmt::format("{}: needs {}: {}", load->path_, dep->Path(), dep->Error()));
    }
    // Another request (a synchronous load) may have made it meanwhile.
    if (auto found = FindErased(load->type_, load->path_)) return Complete(load, std::move(found), {});
    try {
        std::shared_ptr<void> result = load->kind_->Create(load->decoded_, *this, load->path_);
        if (const AssetKindInParts* parts = InParts(*load->kind_, load->decoded_)) {
            // Not done until filled: Find and the request show nothing of the asset meanwhile.
            load->dependencies_.clear();  // all loaded; they held nothing the parts need
            PartsFiller::Hooks hooks{
                [this](std::function<void()> job) { PostToWorker(std::move(job)); },
                [this](std::function<void()> step) {
                    {
                        std::lock_guard lock(mutex_);
                        results_.push_back(std::move(step));
                    }
                    doneCv_.notify_all();
                },
                [this, load](std::shared_ptr<void> asset, std::string error) {
                    if (!error.empty()) return Complete(load, nullptr, std::move(error));
                    if (auto found =
                            FindErased(load->type_, load->path_))  // a synchronous load made it meanwhile
                        asset = std::move(found);
                    else
                        loaded_[{load->type_, load->path_}] = asset;
                    Complete(load, std::move(asset), {});
                }};
            std::make_shared<PartsFiller>(*parts, load->path_, load->decoded_, std::move(result),
                                          std::move(hooks))
                ->Start();
            return;
        }
        // This entry is weak; the strong reference passes to the load through Complete and lasts
        // as long as somebody holds the load or its result.
        loaded_[{load->type_, load->path_}] = result;
        Complete(load, std::move(result), {});
    } catch (const std::exception& e) {
        Complete(load, nullptr, e.what());
    }
}

// The load leaves loading_ and takes its final state before any callback runs, so a callback sees
// it finished. Failures are not remembered: the next request for the path tries again.
void AssetDatabase::Complete(const std::shared_ptr<AssetLoad>& load, std::shared_ptr<void> result,
                             std::string error) {
    loading_.erase({load->type_, load->path_});
    load->decoded_.reset();
    // A waiting load holds its dependencies, and their callbacks hold the load. Clearing this
    // list, and swapping the callbacks out below, breaks that ring so that both can be freed.
    load->dependencies_.clear();
    if (error.empty()) {
        load->state_ = AssetLoad::State::Done;
        load->result_ = std::move(result);
    } else {
        load->state_ = AssetLoad::State::Failed;
        load->error_ = std::move(error);
    }
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(load->onDone_);
    for (auto& callback : callbacks) callback();
}

void AssetDatabase::OnDone(const std::shared_ptr<AssetLoad>& load, std::function<void()> done) {
    if (load->IsDone()) return done();
    load->onDone_.push_back(std::move(done));
}

int AssetDatabase::Pump() {
    if constexpr (!DecodeWorker::kOwnThread) DecodeWorker::Get().RunFor(std::chrono::milliseconds(6));
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets the steps run without the lock while the worker goes
        // on adding. Anything it adds meanwhile waits for the next Pump.
        ready.swap(results_);
    }
    for (auto& step : ready) step();
    // Counts steps, so an asset filled in parts adds one for each part.
    return static_cast<int>(ready.size());
}

void AssetDatabase::Wait(const std::shared_ptr<AssetLoad>& load) {
    while (!load->IsDone()) {
        if (Pump() > 0) continue;
        if constexpr (!DecodeWorker::kOwnThread) {
            if (DecodeWorker::Get().RunOne()) continue;
            // With no thread, no step and no job left, nothing could ever finish this load, and
            // looping on would hang.
            throw std::runtime_error(fmt::format("{}: the load waits for nothing", load->Path()));
        }
        std::unique_lock lock(mutex_);
        // The condition is tested under the lock, so a result queued just after Pump came back
        // empty is not slept through. A result of another load wakes this too, and the loop simply
        // checks again.
        doneCv_.wait(lock, [this] { return !results_.empty(); });
    }
}

void AssetDatabase::PostToWorker(std::function<void()> job) {
    DecodeWorker::Get().Post(this, std::move(job));
}

std::string AssetDatabase::SpriteAtlasPath(const std::string& spritePath) {
    // Without a '#', find returns npos and substr keeps the whole path.
    return spritePath.substr(0, spritePath.find('#'));
}

Sprite AssetDatabase::LoadSprite(const std::string& path) {
    const std::size_t hash = path.find('#');
    const std::string file = path.substr(0, hash);
    // A path without '#' leaves the name empty, and the atlas is asked for that empty name.
    const std::string name = hash == std::string::npos ? std::string() : path.substr(hash + 1);
    std::shared_ptr<Atlas> atlas = Load<Atlas>(file);
    Sprite sprite = atlas->Get(name);
    if (!sprite) throw std::runtime_error(fmt::format("{}: the atlas has no sprite \"{}\"", file, name));
    return sprite;
}

}  // namespace tt
