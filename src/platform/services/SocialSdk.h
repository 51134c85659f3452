#pragma once

#include <functional>

namespace Engine {

// The social-network SDK the boot scene starts. Its screens can cover the game, and it says
// so through the hide callback (true = the game is shown again) so the game can pause.
class SocialSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;

    // Starts the SDK; `onInitComplete` runs when it has finished, whether or not it succeeded
    // (ask IsInitialized).
    virtual void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) = 0;
    virtual bool IsInitialized() const = 0;
    // Reports that the app came to the foreground.
    virtual void ActivateApp() = 0;
};

} // namespace Engine
