#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Ads {

// The boot scene's one component, where the program's own start-up begins: it starts the social
// SDK when created, and on its first frame the advertisement wrapper, then hands over to the game
// scene. Its object survives the load so the SDK's callbacks keep a home; the boot scene is never
// loaded again, so its first frame comes once per process.
class Boot : public Engine::Behaviour {
public:
    inline static constexpr int GameSceneIndex = 1;

    // At creation: before anything of the game scene exists.
    void Awake() override;
    // First frame: starts the ads client and asks for the game scene (applied at the end of the frame).
    void Start() override;

private:
    static void OnInitComplete();
    // The SDK's own screens cover (false) or uncover (true) the game.
    static void OnHideUnity(bool isGameShown);
};

} // namespace Velk::Ads
