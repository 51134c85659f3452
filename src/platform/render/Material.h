#pragma once

#include "platform/math/Color.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Surface look of a renderer: for the built-in lit shader only a colour (alpha below 1 draws
// the surface see-through). Materials are shared by name: every renderer authored with
// "RaftRed" points at the one "RaftRed" material, so changing its colour recolours them all,
// and a skin swaps looks by handing renderers another shared material.
class Material {
public:
    Material(std::string name, Color color) : name(std::move(name)), color(color) {}

    std::string name;
    Color color;

    // The shared material with that name, created white on first use.
    static std::shared_ptr<Material> Shared(const std::string& name);
    // The shared material with that name, or null when nobody has made it.
    static std::shared_ptr<Material> Find(std::string_view name);
    // The shared material with that name, set to this colour (created if needed).
    static std::shared_ptr<Material> Define(const std::string& name, Color color);
    // Forgets every shared material (tests start from none); renderers keep theirs alive.
    static void ClearShared();

    // A private copy for one renderer, named "<name> (Instance)".
    std::shared_ptr<Material> Instance() const;
};

} // namespace Engine
