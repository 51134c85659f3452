#pragma once

namespace Velk::Utility {

// Something that hands out one value of type T when asked, computed at that moment.
template <class T>
class IIngredientInterface {
public:
    virtual ~IIngredientInterface() = default;
    virtual T Value() const = 0;
};

} // namespace Velk::Utility
