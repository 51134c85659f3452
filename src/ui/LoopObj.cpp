/*
 * Polls mouse button 0 each frame and deactivates its own object on the first press.
 */
#include "ui/LoopObj.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void LoopObj::Update()
{
    if (Engine::Input::GetMouseButtonDown(0)) gameObject()->SetActive(false);
}

FLOTSAM_COMPONENT(LoopObj, "LoopObj", [](auto&) {});
