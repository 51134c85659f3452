/*
 * Describes how one language entry is read: key and value must both be present. The description is
 * built on the first call and shared by later ones.
 */
#include "localization/LocalizationItem.h"

#include "platform/content/RecordFields.h"

namespace Lamrik::Localization {

const Engine::RecordFields<LocalizationItem>& LocalizationItem::Fields()
{
    static const auto fields = Engine::RecordFields<LocalizationItem>()
                                   .Field("key", &LocalizationItem::key)
                                   .Required()
                                   .Field("value", &LocalizationItem::value)
                                   .Required();
    return fields;
}

} // namespace Lamrik::Localization
