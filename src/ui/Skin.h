#pragma once

#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Image;
template <class T>
class RecordFields;
} // namespace Engine

namespace Velk::UI {

// One entry of the start screen's skin row; its place in StartScreen.Skins is the skin index.
struct Skin {
    // Shown on the skin the player's ship wears.
    Engine::Ref<Engine::GameObject> Selekted;
    // Shown while the skin is locked.
    Engine::Ref<Engine::GameObject> Locked;
    // The little ship on the entry, painted in the skin's raft colour so the row always shows
    // the colours the ship will really get.
    Engine::Ref<Engine::Image> Preview;

    // Authored as {"Selekted": ..., "Locked": ..., "Preview": ...}.
    static const Engine::RecordFields<Skin>& Fields();
};

} // namespace Velk::UI
