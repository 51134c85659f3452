#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <type_traits>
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

// The entries of a callback list, copied on write: an invocation holds the list it started
// with, so listeners may change the list while it runs, and a plain invocation allocates nothing.
template <class Fn>
class ListenerList {
public:
    using Entry = ListenerEntry<Fn>;
    using Snapshot = std::shared_ptr<const std::vector<Entry>>;

    Snapshot snapshot() const { return entries_; }
    bool empty() const { return !entries_ || entries_->empty(); }
    int CountLive() const
    {
        int n = 0;
        if (entries_)
            for (auto& e : *entries_) n += e.Live() ? 1 : 0;
        return n;
    }
    template <class Edit>
    void Modify(Edit edit)
    {
        auto copy = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        edit(*copy);
        entries_ = std::move(copy);
    }
    void Clear() { entries_.reset(); }
    void DropDead()
    {
        if (entries_ && CountLive() != static_cast<int>(entries_->size()))
            Modify([](std::vector<Entry>& v) { std::erase_if(v, [](const Entry& e) { return !e.Live(); }); });
    }

private:
    Snapshot entries_;
};

// A multicast list of listeners. Invoke calls every entry in order over a snapshot, so listeners
// may add or remove listeners while it runs; entries whose owner object is gone are skipped.
// How an event hands a value to its listeners: scalars and references as they are, anything
// else by const reference, so a call copies nothing however many listeners there are.
template <class A>
using EventParam = std::conditional_t<std::is_reference_v<A> || std::is_scalar_v<A>, A, const A&>;
} // namespace detail

template <class... Args>
class Event {
public:
    using Fn = std::function<void(detail::EventParam<Args>...)>;

    int AddListener(Fn fn) { return Add(std::move(fn), nullptr, false); }
    int AddListener(const Object& owner, Fn fn) { return Add(std::move(fn), owner.Life(), true); }
    void RemoveListener(int id)
    {
        list_.Modify([id](auto& v) { std::erase_if(v, [id](const Entry& e) { return e.id == id; }); });
    }
    void RemoveAllListeners() { list_.Clear(); }
    // Live entries only.
    int GetListenerCount() const { return list_.CountLive(); }

    void Invoke(detail::EventParam<Args>... args)
    {
        list_.DropDead();
        auto snapshot = list_.snapshot();
        if (!snapshot) return;
        for (auto& e : *snapshot)
            if (e.Live() && e.fn) e.fn(args...);
    }

private:
    using Entry = detail::ListenerEntry<Fn>;
    int Add(Fn fn, std::shared_ptr<LifeToken> owner, bool bound)
    {
        const int id = ++nextId_;
        list_.Modify([&](auto& v) { v.push_back({std::move(fn), std::move(owner), bound, id}); });
        return id;
    }
    detail::ListenerList<Fn> list_;
    int nextId_ = 0;
};

} // namespace Engine
