/*
 * Places an object in a slot at a position shifted by the slot's own offset.
 */
#include "core/Container.h"

#include "core/IPlacable.h"
#include "platform/content/RecordFields.h"

namespace Velk::Core {

bool Container::TryPlaceTo(IPlacable* placable, const Engine::Vector3& position)
{
    // An occupied slot refuses before the object is changed, so the caller can try another.
    if (!IsEmpty()) return false;
    placable->SetCurrentContainer(this);
    placable->MoveTo(position + Offeset);
    return true;
}

const Engine::RecordFields<Container>& Container::Fields()
{
    static const auto fields = Engine::RecordFields<Container>().Field("Offeset", &Container::Offeset);
    return fields;
}

} // namespace Velk::Core
