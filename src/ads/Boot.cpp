/*
 * Brings up the social SDK, then the ads, then the game scene. Start does not wait for the SDK,
 * whose initialisation may finish later through OnInitComplete.
 */
#include "ads/Boot.h"

#include "ads/AdvertManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/SocialSdk.h"

namespace Velk::Ads {

FLOTSAM_COMPONENT(Boot, "Velk.Ads.Boot");

void Boot::Awake()
{
    auto& sdk = Engine::Services::SocialSdk();
    // An initialised SDK only needs activating; otherwise OnInitComplete activates it.
    if (sdk.IsInitialized()) sdk.ActivateApp();
    else sdk.Init(&Boot::OnInitComplete, &Boot::OnHideUnity);
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void Boot::Start()
{
    AdvertManager::StartSdk();
    Engine::SceneManager::LoadScene(GameSceneIndex);
}

void Boot::OnInitComplete()
{
    auto& sdk = Engine::Services::SocialSdk();
    if (sdk.IsInitialized()) sdk.ActivateApp();
    else Engine::Debug::LogWarning("Failed to Initialize the Social SDK");
}

// Uncovering the game sets the scale to 1, whatever it was before.
void Boot::OnHideUnity(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

} // namespace Velk::Ads
