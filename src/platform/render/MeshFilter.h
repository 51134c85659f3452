#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

// Which mesh its object's MeshRenderer shows. Authored as a built-in mesh name:
//   {"type": "MeshFilter", "fields": {"mesh": "Box"}}
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> sharedMesh = Mesh::BuiltIn(PrimitiveType::Box);

    const Mesh* mesh() const { return sharedMesh.get(); }
    void SetMesh(std::shared_ptr<const Mesh> value) { sharedMesh = std::move(value); }
};

} // namespace Engine
