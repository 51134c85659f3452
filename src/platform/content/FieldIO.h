#pragma once

#include "platform/content/JsonReader.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

class LoadContext;

// How a field of type M is read from a template. Plain values go through JsonReader; the
// template loader adds specialisations for references (Ref<T>, prefabs, assets).
template <class M, class Enable = void>
struct FieldIO {
    static void Read(M& out, const JsonReader& r, LoadContext&) { out = r.Read<M>(); }
};

template <class M>
struct FieldIO<std::vector<M>> {
    static void Read(std::vector<M>& out, const JsonReader& r, LoadContext& ctx)
    {
        out.clear();
        for (const JsonReader& e : r.Elements()) {
            M item{};
            FieldIO<M>::Read(item, e, ctx);
            out.push_back(std::move(item));
        }
    }
};

template <class M, std::size_t N>
struct FieldIO<std::array<M, N>> {
    static void Read(std::array<M, N>& out, const JsonReader& r, LoadContext& ctx)
    {
        if (r.Size() != N) r.Fail("expected an array of " + std::to_string(N) + " elements, got " + std::to_string(r.Size()));
        for (std::size_t i = 0; i < N; ++i) FieldIO<M>::Read(out[i], r.At(i), ctx);
    }
};

} // namespace Engine
