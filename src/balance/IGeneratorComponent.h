#pragma once

namespace Velk::Balance {

class Generator;

// A module on the generator's object that fills the fresh sea grid with one kind of object for
// the generator's current stage.
class IGeneratorComponent {
public:
    virtual ~IGeneratorComponent() = default;

    virtual void Generate(Generator& generator) = 0;
};

} // namespace Velk::Balance
