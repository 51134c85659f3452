/*
 * Puts the engine's process-wide state back by calling the subsystems one after another. It keeps
 * no state of its own and holds no list that subsystems join, so a new piece of static state needs
 * its own line here or it carries over into the next test.
 */
#include "platform/core/EngineStatics.h"

#include "platform/audio/AudioListener.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/Screen.h"
#include "platform/content/Resources.h"
#include "platform/core/GamePause.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/FlashEffects.h"
#include "platform/render/Gizmos.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigation.h"

#include <filesystem>

namespace Engine {

void ResetStatics()
{
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    ButtonShortcut::Reset();
    UiNavigation::Reset();
    Services::Reset();
    // After the services: the fresh default mixer hears the volume.
    AudioListener::SetVolume(1.0f);
    Application::Reset();
    Screen::Reset();
    PhysicsSettings::Reset();
    // A plain static with no reset call here, so its default is written out and has to match a
    // fresh process.
    Physics::queriesHitTriggers = true;
    SceneManager::Reset();
    GamePause::Reset();
    RenderSettings::Reset();
    CameraShake::Reset();
    Shader::ClearGlobalTextures();
    FlashEffects::Reset();
    RenderTexture::ResetTemporaries();
    Gizmos::Clear();
    Gizmos::color = Color::white();
    // The only call here on Resources, so the root goes back to the default whatever was set
    // before.
    Resources::SetContentRoot(Resources::defaultContentRoot());
}

} // namespace Engine
