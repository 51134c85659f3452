/*
 * Maps the authored keys of a skin entry to the struct's members, each read as a reference to a
 * scene object or component.
 */
#include "ui/Skin.h"

#include "platform/content/ObjectReference.h"
#include "platform/content/RecordFields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Velk::UI {

const Engine::RecordFields<Skin>& Skin::Fields()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const auto fields = Engine::RecordFields<Skin>()
                                   .Field("Selekted", &Skin::Selekted, Engine::ObjectReference<Engine::GameObject>())
                                   .Field("Locked", &Skin::Locked, Engine::ObjectReference<Engine::GameObject>())
                                   .Field("Preview", &Skin::Preview, Engine::ObjectReference<Engine::Image>());
    return fields;
}

} // namespace Velk::UI
