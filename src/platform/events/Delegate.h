#pragma once

#include "platform/events/Event.h"

#include <type_traits>

namespace Engine {

template <class Signature>
class Delegate;

// A callback list the game combines and replaces: `=` replaces the whole list with one entry,
// `+=` appends, Prepend puts an entry at the head, Clear empties it. An empty delegate is
// "unset" (tests false). Invoking calls every live entry in order over a snapshot.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(Fn fn) { *this = std::move(fn); }

    Delegate& operator=(Fn fn)
    {
        list_.Clear();
        if (fn) Push(Make(std::move(fn)), false);
        return *this;
    }
    Delegate& operator=(std::nullptr_t)
    {
        list_.Clear();
        return *this;
    }
    Delegate& operator+=(Fn fn)
    {
        if (fn) Push(Make(std::move(fn)), false);
        return *this;
    }
    Delegate& operator+=(const Delegate& other)
    {
        auto theirs = other.list_.snapshot();
        if (theirs) list_.Modify([&](auto& v) { v.insert(v.end(), theirs->begin(), theirs->end()); });
        return *this;
    }
    int Add(Fn fn) { return Push(Make(std::move(fn)), false); }
    int Add(const Object& owner, Fn fn)
    {
        Entry e = Make(std::move(fn));
        e.owner = owner.Life();
        e.bound = true;
        return Push(std::move(e), false);
    }
    int Prepend(Fn fn) { return Push(Make(std::move(fn)), true); }
    void Remove(int id)
    {
        list_.Modify([id](auto& v) { std::erase_if(v, [id](const Entry& e) { return e.id == id; }); });
    }
    void Clear() { list_.Clear(); }

    explicit operator bool() const { return Count() > 0; }
    int Count() const { return list_.CountLive(); }

    // The last entry's result for non-void delegates, as multicast callbacks usually give.
    R operator()(Args... args) const { return Invoke(args...); }
    R Invoke(Args... args) const
    {
        auto snapshot = list_.snapshot();
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (auto& e : *snapshot)
                if (e.Live()) e.fn(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (auto& e : *snapshot)
                if (e.Live()) result = e.fn(args...);
            return result;
        }
    }

private:
    using Entry = detail::ListenerEntry<Fn>;
    Entry Make(Fn fn) { return Entry{std::move(fn), nullptr, false, ++nextId_}; }
    int Push(Entry e, bool atHead)
    {
        const int id = e.id;
        list_.Modify([&](auto& v) {
            if (atHead) v.insert(v.begin(), std::move(e));
            else v.push_back(std::move(e));
        });
        return id;
    }
    detail::ListenerList<Fn> list_;
    int nextId_ = 0;
};

} // namespace Engine
