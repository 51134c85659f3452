#pragma once

namespace Velk::Core {

// Something that is made live (Init) and torn down again (Disable): rafts, raft sides, units.
class IObjectInitable {
public:
    virtual ~IObjectInitable() = default;
    virtual bool IsInit() const = 0;
    virtual void Init() = 0;
    virtual void Disable() = 0;
};

} // namespace Velk::Core
