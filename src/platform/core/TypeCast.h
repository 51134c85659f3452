#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// A small dense number per most-derived class, handed out the first time a class is seen.
using TypeId = std::uint32_t;
TypeId TypeIdOf(const std::type_info& type);

namespace detail {
// For one (From, To) pair: per most-derived class, how far the To part lies from the From part,
// or that the class is not a To. A class's layout is fixed, so the answer dynamic_cast gives for
// one object holds for every object of that class; it is asked once per class and kept. Lookups
// run on the scene's thread only, like everything else that touches objects.
template <class From, class To>
struct CastTable {
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
    inline static std::vector<std::ptrdiff_t> offsets;

    [[gnu::noinline]] static To* Learn(From* p, TypeId id)
    {
        To* cast = dynamic_cast<To*>(p);
        if (offsets.size() <= id) offsets.resize(static_cast<std::size_t>(id) + 1, kUnknown);
        offsets[id] = cast == nullptr ? kNotA
                                      : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(p);
        return cast;
    }
};
} // namespace detail

// dynamic_cast<To*>(p) for an object whose most-derived class has the id `id` (TypeIdOf its
// typeid), without the string compares a dynamic_cast makes on each call.
template <class To, class From>
To* CachedCast(From* p, TypeId id)
{
    using Table = detail::CastTable<std::remove_cv_t<From>, std::remove_cv_t<To>>;
    if constexpr (std::is_base_of_v<To, From>) {
        return p;
    } else {
        if (p == nullptr) return nullptr;
        auto* from = const_cast<std::remove_cv_t<From>*>(p);
        if (id < Table::offsets.size()) {
            const std::ptrdiff_t off = Table::offsets[id];
            if (off == Table::kNotA) return nullptr;
            if (off != Table::kUnknown) return reinterpret_cast<To*>(reinterpret_cast<char*>(from) + off);
        }
        return Table::Learn(from, id);
    }
}

} // namespace Engine
