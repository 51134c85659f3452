/*
 * Translates between layer names and bit masks, leaving the names themselves to PhysicsSettings.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Debug.h"
#include "platform/physics/PhysicsSettings.h"

namespace Engine {

namespace {
// Layer 3 gives 1 << 3 = 8. An unknown name gives 0, so the rest of the mask still stands after
// the error.
int MaskBit(std::string_view name)
{
    const int layer = PhysicsSettings::FindLayer(name);
    if (layer < 0) {
        Debug::LogError("LayerMask.GetMask: no layer is named '" + std::string(name) +
                        "'; name it in the project settings (LayerMask::SetLayerName) or fix the spelling");
        return 0;
    }
    return 1 << layer;
}
} // namespace

int LayerMask::NameToLayer(std::string_view layerName) { return PhysicsSettings::FindLayer(layerName); }

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::LayerName(layer); }

// Bits are joined with OR, so a repeated name changes nothing and an empty list gives 0, the mask
// of no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames)
{
    int mask = 0;
    for (std::string_view n : layerNames) mask |= MaskBit(n);
    return mask;
}

int LayerMask::GetMask(std::span<const std::string> layerNames)
{
    int mask = 0;
    for (const std::string& n : layerNames) mask |= MaskBit(n);
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) { PhysicsSettings::SetLayerName(layer, std::move(name)); }

} // namespace Engine
