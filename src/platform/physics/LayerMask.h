#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A set of layers as a bit mask (bit i = layer i), with the lookups of the project's layer names.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The layer with that name, or -1.
    static int NameToLayer(std::string_view layerName);
    // The name of a layer, empty when it has none or is not a physics layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; a name no layer carries is logged and contributes nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(std::span<const std::string> layerNames);
    // Names a layer (project settings); layers 16..31 are refused with an error.
    static void SetLayerName(int layer, std::string name);
};

} // namespace Engine
