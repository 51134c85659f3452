#pragma once

#include "platform/render/Renderer.h"

namespace Engine {

// Draws the mesh of the MeshFilter on its object with its material, lit and fogged. Authored:
//   {"type": "MeshRenderer", "fields": {"material": "RaftBorder"}}
// or with a colour that defines the shared material: {"material": {"name": "Sea", "color": "#2A6F97"}}.
// Without a MeshFilter nothing is drawn.
class MeshRenderer : public Renderer {
};

} // namespace Engine
