#pragma once
// A multicast event. The handler list is immutable and replaced as a whole (copy, then
// compare-and-swap), so a handler may subscribe or unsubscribe while the event is being raised:
// the raise in progress keeps walking the list it started with.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AtomicSharedPtr.h"

namespace tt {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id that Unsubscribe takes.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId_.fetch_add(1) + 1;
        Replace([&](List& list) { list.push_back({id, handler}); });
        return id;
    }

    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        Replace([&](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
    }

    void Clear() { handlers_.store(std::make_shared<const List>()); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers_.load();
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }

    std::size_t Count() const { return handlers_.load()->size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <typename Edit>
    void Replace(Edit edit) {
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            edit(*next);
            std::shared_ptr<const List> frozen = std::move(next);
            if (handlers_.compare_exchange_weak(current, frozen)) return;
        }
    }

    AtomicSharedPtr<const List> handlers_;
    std::atomic<SubscriptionId> nextId_{0};
};

}  // namespace tt
