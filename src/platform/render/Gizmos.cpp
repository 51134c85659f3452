/*
 * Queues debug shapes in one static list, each stamped with the colour current at the call.
 */
#include "platform/render/Gizmos.h"

namespace Engine {
namespace {
std::vector<Gizmos::Item>& Store()
{
    static std::vector<Gizmos::Item> items;
    return items;
}
} // namespace

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) { Store().push_back({Shape::Cube, center, size, color}); }

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size)
{
    Store().push_back({Shape::WireCube, center, size, color});
}

// Hands out the live list, so later draws and Clear change what the caller sees.
const std::vector<Gizmos::Item>& Gizmos::Items() { return Store(); }

void Gizmos::Clear() { Store().clear(); }

} // namespace Engine
