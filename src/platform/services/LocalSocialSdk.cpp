/*
 * Init finishes before it returns and keeps the hide callback, which SetGameShown later plays
 * back; activations count only after an Init that succeeded.
 */
#include "platform/services/LocalSocialSdk.h"

#include "platform/core/Debug.h"

namespace Engine {

void LocalSocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity)
{
    onHideUnity_ = std::move(onHideUnity);
    // Set before the callback runs, so the callback can already ask IsInitialized for the outcome.
    initialized_ = initialises_;
    if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp()
{
    if (!initialized_) {
        Debug::LogError("Social SDK: app activation reported before the SDK was initialised; call Init first");
        return;
    }
    ++activations_;
    Debug::Log("Social SDK: app activated");
}

void LocalSocialSdk::SetGameShown(bool isGameShown)
{
    if (onHideUnity_) onHideUnity_(isGameShown);
}

} // namespace Engine
