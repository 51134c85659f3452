#pragma once

#include "platform/services/SocialSdk.h"

namespace Engine {

// The SDK on a desktop or headless run: there is no network behind it, so it finishes
// initialising inside Init and logs each activation. Tests can make initialisation fail and
// play the SDK covering or uncovering the game.
class LocalSocialSdk : public SocialSdk {
public:
    explicit LocalSocialSdk(bool initialises = true) : initialises_(initialises) {}

    void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;

    // What the SDK would report when its own screens cover (false) or uncover (true) the game.
    void SetGameShown(bool isGameShown);
    int ActivationCount() const { return activations_; }

private:
    bool initialises_;
    bool initialized_ = false;
    int activations_ = 0;
    HideUnityDelegate onHideUnity_;
};

} // namespace Engine
