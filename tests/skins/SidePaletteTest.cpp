// Friend, foe and neutral must stay apart for players with the three common kinds of colour
// blindness, not only for full colour vision. Each crew colour the game can put on screen (the
// player's skin, an enemy's skin, which is never the player's, and the castaways' neutral look)
// is run through the usual full-strength simulations of protanopia, deuteranopia and
// tritanopia, and every pair that can meet must keep a clear distance in CIE L*a*b*.
#include "SkinFixture.h"

#include "skins/SkinCollector.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Velk::Skins {
namespace {

// CIE76 distance below which two small figures at sea are easily mistaken for each other.
constexpr double kMinimumDistance = 15.0;

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Vision {
    const char* name;
    Matrix matrix;  // applied to linear sRGB
};

// Full-severity dichromacy simulations on linear sRGB (Machado, Oliveira and Fernandes, 2009).
const Vision kVisions[] = {
    {"full colour vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb Lab(const Rgb& linear)
{
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

Rgb Seen(const Engine::Color& c, const Vision& vision)
{
    const Rgb in{Linear(c.r), Linear(c.g), Linear(c.b)};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        double v = 0.0;
        for (int j = 0; j < 3; ++j) v += vision.matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * in[static_cast<std::size_t>(j)];
        out[static_cast<std::size_t>(i)] = std::clamp(v, 0.0, 1.0);
    }
    return Lab(out);
}

double Distance(const Engine::Color& a, const Engine::Color& b, const Vision& vision)
{
    const Rgb la = Seen(a, vision), lb = Seen(b, vision);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) + (la[2] - lb[2]) * (la[2] - lb[2]));
}

class SidePaletteTest : public Testing::SkinFixture {};

TEST_F(SidePaletteTest, TheSimulationsSeparateWhatEachKindOfColourBlindnessConfuses)
{
    // Pure red and green are the classic red-green confusion, blue and green the tritan one:
    // if these did not collapse under their simulations, the check below would prove nothing.
    const Engine::Color red{0.8f, 0.2f, 0.1f, 1.0f}, green{0.45f, 0.45f, 0.1f, 1.0f};
    EXPECT_GT(Distance(red, green, kVisions[0]), 30.0);
    EXPECT_LT(Distance(red, green, kVisions[1]), Distance(red, green, kVisions[0]) / 2.0);
    EXPECT_LT(Distance(red, green, kVisions[2]), Distance(red, green, kVisions[0]) / 2.0);
    const Engine::Color teal{0.0f, 0.55f, 0.6f, 1.0f}, grass{0.2f, 0.6f, 0.35f, 1.0f};
    EXPECT_LT(Distance(teal, grass, kVisions[3]), Distance(teal, grass, kVisions[0]) / 2.0);
    EXPECT_GT(Distance(teal, grass, kVisions[1]), 30.0);
}

TEST_F(SidePaletteTest, EveryCrewColourThatCanMeetStaysDistinctUnderEachSimulation)
{
    const auto* skins = table->GetComponent<SkinCollector>();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(static_cast<int>(skins->SkinsUnit.size()), SkinCollector::kSkinCount);
    Engine::GameObject* castaway = Spawn("Units/Soldier");
    const auto* figure = castaway->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->drawnMaterial(), nullptr);
    const Engine::Color neutral = figure->drawnMaterial()->color;

    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(vision.name);
        for (int player = 0; player < SkinCollector::kSkinCount; ++player) {
            const Engine::Color own = skins->SkinsUnit[static_cast<std::size_t>(player)]->color;
            EXPECT_GE(Distance(own, neutral, vision), kMinimumDistance) << "skin " << player << " against the castaways";
            // An enemy wears any skin but the player's.
            for (int enemy = player + 1; enemy < SkinCollector::kSkinCount; ++enemy)
                EXPECT_GE(Distance(own, skins->SkinsUnit[static_cast<std::size_t>(enemy)]->color, vision), kMinimumDistance)
                    << "skins " << player << " and " << enemy;
        }
    }
}

} // namespace
} // namespace Velk::Skins
