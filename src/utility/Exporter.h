#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "utility/IIngredientInterface.h"

#include <any>
#include <functional>
#include <string>

namespace Velk::Utility {

// Exposes a value that some component produces, read through a callback each time it is asked.
class Exporter {
public:
    // A callback without arguments returning a value of any type.
    using Message = std::function<std::any()>;

    Engine::Ref<Engine::GameObject> name;
    Engine::Ref<Engine::Component> component;
    int unit = 0;
    Message storedObject;

    virtual ~Exporter() = default;

protected:
    // Runs the callback; fails with a message naming `typeName` when it is missing or returns
    // anything but a T.
    template <class T>
    T Read(const char* typeName) const
    {
        if (!storedObject) ThrowNoCallback(typeName);
        const std::any result = storedObject();
        if (const T* value = std::any_cast<T>(&result)) return *value;
        ThrowInvalidCast(typeName, result);
    }

private:
    [[noreturn]] static void ThrowNoCallback(const char* typeName);
    [[noreturn]] static void ThrowInvalidCast(const char* typeName, const std::any& result);
};

class Exporter_Int : public Exporter, public IIngredientInterface<int> {
public:
    int Value() const override { return Read<int>("an int"); }
};

class Exporter_Vector3 : public Exporter, public IIngredientInterface<Engine::Vector3> {
public:
    Engine::Vector3 Value() const override { return Read<Engine::Vector3>("a Vector3"); }
};

} // namespace Velk::Utility
