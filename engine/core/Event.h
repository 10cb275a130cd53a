#pragma once
// A multicast event and the connections that end its subscriptions.
//
//   ScopedConnection c = button.onClick.Subscribe([this] { Press(); });   // ends when c goes
//   Connections().Add(level.onWin.Subscribe([this] { Show(); }));        // ends with the component
//
// Subscribe returns a move-only ScopedConnection; the handler stays subscribed exactly as long as that
// connection (or the ConnectionSet it was added to) lives and has not been released. Dropping the
// returned connection unsubscribes at once, so the result may not be discarded.
//
// Raising: Invoke calls the handlers in the order they subscribed. The handler list is immutable and
// replaced as a whole (copy, then compare-and-swap), so a handler may subscribe or release while the
// event is being raised: a handler subscribed during a raise first runs in the next raise, and a
// handler released during a raise (by itself or by an earlier handler) is not called again, not even
// later in that same raise. A raise on another thread that is already inside a handler when it is
// released finishes that call.
//
// Lifetimes: either side may go first. A connection outliving its event is harmless (releasing it does
// nothing), and an event dying first simply drops its handlers.
//
// ConnectionSet holds many connections and ends them together; every Component has one
// (Component::Connections()), released right after its OnDestroy. ConnectionSet::Guard wraps a
// callback handed to something that may call it late (an advertisement closing, an answer posted
// back), so that it does nothing once the set has been released.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AtomicSharedPtr.h"

namespace tt {

namespace detail {
// The part of an event a connection points at; it outlives the Event while connections refer to it.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(ScopedConnection&& other) noexcept
        : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    // Releases the subscription held so far, then takes the other's.
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Release();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Release(); }

    // Unsubscribes now; releasing twice, or after the event is gone, does nothing.
    void Release() {
        if (const std::shared_ptr<detail::EventCore> core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    // True until released (by hand, by a move, or because the event is gone).
    bool Connected() const { return id_ != 0 && !core_.expired(); }

private:
    template <typename... Args>
    friend class Event;
    ScopedConnection(std::weak_ptr<detail::EventCore> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ScopedConnection Subscribe(Handler handler) {
        const std::uint64_t id = core_->nextId.fetch_add(1) + 1;
        auto slot = std::make_shared<Slot>(id, std::move(handler));
        core_->Replace([&](List& list) { list.push_back(slot); });
        return ScopedConnection(core_, id);
    }

    // Drops every handler (the event's owner resetting itself); their connections then do nothing.
    void Clear() {
        core_->Replace([](List& list) {
            Core::Kill(list);
            list.clear();
        });
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = core_->handlers.load();
        for (const std::shared_ptr<Slot>& slot : *snapshot) {
            if (slot->live.load(std::memory_order_acquire)) slot->handler(args...);
        }
    }

    std::size_t Count() const { return core_->handlers.load()->size(); }

private:
    struct Slot {
        Slot(std::uint64_t i, Handler h) : id(i), handler(std::move(h)) {}
        std::uint64_t id;
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Slot>>;

    struct Core final : detail::EventCore {
        Core() : handlers(std::make_shared<const List>()) {}

        void Remove(std::uint64_t id) override {
            Replace([id](List& list) {
                std::erase_if(list, [id](const std::shared_ptr<Slot>& slot) {
                    if (slot->id != id) return false;
                    slot->live.store(false, std::memory_order_release);
                    return true;
                });
            });
        }

        static void Kill(const List& list) {
            for (const std::shared_ptr<Slot>& slot : list) slot->live.store(false, std::memory_order_release);
        }

        template <typename Edit>
        void Replace(Edit edit) {
            std::shared_ptr<const List> current = handlers.load();
            for (;;) {
                auto next = std::make_shared<List>(*current);
                edit(*next);
                std::shared_ptr<const List> frozen = std::move(next);
                if (handlers.compare_exchange_weak(current, frozen)) return;
            }
        }

        AtomicSharedPtr<const List> handlers;
        std::atomic<std::uint64_t> nextId{0};
    };

    std::shared_ptr<Core> core_;
};

// Connections (and guarded callbacks) ended together: by Release, or when the set is destroyed. Used
// on the owner's thread.
class ConnectionSet {
public:
    ConnectionSet() = default;
    ConnectionSet(const ConnectionSet&) = delete;
    ConnectionSet& operator=(const ConnectionSet&) = delete;
    ~ConnectionSet() { Release(); }

    void Add(ScopedConnection connection) { connections_.push_back(std::move(connection)); }

    // A callback that runs the given one only while this set has not been released since Guard was
    // called. The callback returns nothing.
    template <typename Callback>
    auto Guard(Callback callback) {
        if (!token_) token_ = std::make_shared<const bool>(true);
        return [token = std::weak_ptr<const bool>(token_),
                callback = std::move(callback)](auto&&... args) -> void {
            if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

    // Ends every connection and every guarded callback given out so far; the set may be used again.
    void Release() {
        std::vector<ScopedConnection> ending = std::move(connections_);
        connections_.clear();
        token_.reset();
        ending.clear();
    }

private:
    std::vector<ScopedConnection> connections_;
    std::shared_ptr<const bool> token_;
};

}  // namespace tt
