#pragma once

#include "platform/content/JsonReader.h"
#include "platform/content/ReadContext.h"

namespace Engine {

using LoadContext = ReadContext;

// The hook for a type's own authored form: specialise FieldIO<M> with
//   static void Read(M& out, const JsonReader& value, LoadContext& context);
// and every component field, vector element or record member of type M is read through it.
// Types without a specialisation use the content layer's default converters.
template <class M, class Enable = void>
struct FieldIO {};

template <class M>
concept HasFieldIO = requires(M& m, const JsonReader& r, ReadContext& c) { FieldIO<M>::Read(m, r, c); };

} // namespace Engine
