/*
 * Writes the authored startRotation onto lockTransform in every late update, so turns made earlier
 * in the frame do not last.
 */
#include "utility/LockRotation.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace Velk::Utility {

void LockRotation::LateUpdate()
{
    // With no transform referenced the step does nothing.
    if (Engine::Transform* t = lockTransform.get()) t->SetEulerAngles(startRotation);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::LockRotation, "Velk.Utility.LockRotation", [](auto& f) {
    f.Field("lockTransform", &Velk::Utility::LockRotation::lockTransform)
        .Field("startRotation", &Velk::Utility::LockRotation::startRotation);
});
