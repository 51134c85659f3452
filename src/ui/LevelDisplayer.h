#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

// The level caption during play: the localised word for "LEVEL" and the number the player is on.
class LevelDisplayer : public Engine::Behaviour {
public:
    void Start() override;

    // Template field: "_levelText".
    static void AuthoredFields(Engine::ComponentFields<LevelDisplayer>& fields);

private:
    Engine::Ref<Engine::Text> _levelText;
};
