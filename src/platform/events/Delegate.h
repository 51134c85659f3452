#pragma once

#include "platform/events/Event.h"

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
    Delegate(Fn fn) { if (fn) entries_.push_back(Make(std::move(fn))); }

    Delegate& operator=(Fn fn)
    {
        entries_.clear();
        if (fn) entries_.push_back(Make(std::move(fn)));
        return *this;
    }
    Delegate& operator=(std::nullptr_t)
    {
        entries_.clear();
        return *this;
    }
    Delegate& operator+=(Fn fn)
    {
        if (fn) entries_.push_back(Make(std::move(fn)));
        return *this;
    }
    Delegate& operator+=(const Delegate& other)
    {
        for (auto& e : other.entries_) entries_.push_back(e);
        return *this;
    }
    int Add(Fn fn) { return Push(Make(std::move(fn))); }
    int Add(const Object& owner, Fn fn)
    {
        Entry e = Make(std::move(fn));
        e.owner = owner.Life();
        e.bound = true;
        return Push(std::move(e));
    }
    int Prepend(Fn fn)
    {
        Entry e = Make(std::move(fn));
        int id = e.id;
        entries_.insert(entries_.begin(), std::move(e));
        return id;
    }
    void Remove(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { entries_.clear(); }

    explicit operator bool() const { return Count() > 0; }
    int Count() const
    {
        int n = 0;
        for (auto& e : entries_) n += e.Live() ? 1 : 0;
        return n;
    }

    // The last entry's result for non-void delegates, as multicast callbacks usually give.
    R operator()(Args... args) const { return Invoke(args...); }
    R Invoke(Args... args) const
    {
        auto snapshot = entries_;
        if constexpr (std::is_void_v<R>) {
            for (auto& e : snapshot)
                if (e.Live()) e.fn(args...);
        } else {
            R result{};
            for (auto& e : snapshot)
                if (e.Live()) result = e.fn(args...);
            return result;
        }
    }

private:
    using Entry = detail::ListenerEntry<Fn>;
    Entry Make(Fn fn) { return Entry{std::move(fn), nullptr, false, ++nextId_}; }
    int Push(Entry e)
    {
        int id = e.id;
        entries_.push_back(std::move(e));
        return id;
    }
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

} // namespace Engine
