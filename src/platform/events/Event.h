#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
template <class Fn>
struct ListenerEntry {
    Fn fn;
    // Set for entries bound to an owner; the entry is skipped once the owner is released.
    std::shared_ptr<LifeToken> owner;
    bool bound = false;
    int id = 0;
    bool Live() const { return !bound || (owner && owner->alive); }
};
} // namespace detail

// A multicast list of listeners. Invoke calls every entry in order over a snapshot, so listeners
// may add or remove listeners while it runs; entries whose owner object is gone are skipped.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn)
    {
        entries_.push_back({std::move(fn), nullptr, false, ++nextId_});
        return nextId_;
    }
    int AddListener(const Object& owner, Fn fn)
    {
        entries_.push_back({std::move(fn), owner.Life(), true, ++nextId_});
        return nextId_;
    }
    void RemoveListener(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { entries_.clear(); }
    // Live entries only.
    int GetListenerCount() const
    {
        int n = 0;
        for (auto& e : entries_) n += e.Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args)
    {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e.Live() && e.fn) e.fn(args...);
    }

private:
    using Entry = detail::ListenerEntry<Fn>;
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

} // namespace Engine
