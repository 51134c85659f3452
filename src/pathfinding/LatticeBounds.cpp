/*
 * Maps positions in the ship's frame to cells of a lattice whose cell bounds are inclusive and may
 * be negative. Widen only moves the bounds; Resize then turns them into counts, and CoordFromLocal
 * clamps with those counts, so Resize has to run after bounds change and before coordinates are
 * asked for.
 */
#include "pathfinding/LatticeBounds.h"

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Velk::Pathfinding {

void LatticeBounds::Resize()
{
    // Both bounds are cells themselves, hence the 1: -2..3 is 6 columns.
    _gridSizeX = xmax - xmin + 1;
    _gridSizeY = ymax - ymin + 1;
}

std::pair<int, int> LatticeBounds::CoordFromLocal(const Engine::Vector3& localPosition) const
{
    // The offset is taken before rounding so that a point half a cell off lands on the even side.
    const int column = Engine::Mathf::RoundToInt(localPosition.x / _nodeDiameter - static_cast<float>(xmin));
    const int row = Engine::Mathf::RoundToInt(localPosition.z / _nodeDiameter - static_cast<float>(ymin));
    return {Engine::Mathf::Clamp(column, 0, _gridSizeX - 1), Engine::Mathf::Clamp(row, 0, _gridSizeY - 1)};
}

bool LatticeBounds::Widen(const Engine::Vector3& localPosition)
{
    const float fx = localPosition.x / _nodeDiameter;
    const float fz = localPosition.z / _nodeDiameter;
    // Judged before the bounds move. A point under half a cell outside still returns true although
    // its bound stays put: with xmax 3, an fx of 3.4 rounds back to 3.
    const bool inside = fx >= static_cast<float>(xmin) && fx <= static_cast<float>(xmax) &&
                        fz >= static_cast<float>(ymin) && fz <= static_cast<float>(ymax);

    if (fx > static_cast<float>(xmax)) {
        xmax = Engine::Mathf::RoundToInt(fx);
    } else if (fx < static_cast<float>(xmin)) {
        xmin = Engine::Mathf::RoundToInt(fx);
    }
    if (fz > static_cast<float>(ymax)) {
        ymax = Engine::Mathf::RoundToInt(fz);
    } else if (fz < static_cast<float>(ymin)) {
        ymin = Engine::Mathf::RoundToInt(fz);
    }
    return !inside;
}

} // namespace Velk::Pathfinding
