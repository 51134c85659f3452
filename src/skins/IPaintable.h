#pragma once

namespace Velk::Skins {

// Something that can put its current skin on everything it owns.
class IPaintable {
public:
    virtual ~IPaintable() = default;
    virtual void Paint() = 0;
};

} // namespace Velk::Skins
