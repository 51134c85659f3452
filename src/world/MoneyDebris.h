#pragma once

#include "world/Deactivator.h"

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::World {

// A chest: picking it up pays `count` into the soft currency and refreshes the money label.
class MoneyDebris : public Deactivator {
public:
    void Deactivate() override;

    int Count() const { return count; }
    void SetCount(int value) { count = value; }

    // Template field: "count".
    static void AuthoredFields(Engine::ComponentFields<MoneyDebris>& fields);

protected:
    int count = 0;
};

} // namespace Velk::World
