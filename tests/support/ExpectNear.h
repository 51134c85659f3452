#pragma once

#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

// Component by component, printing both vectors on a miss.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

} // namespace Engine::Testing
