/*
 * Paints the icon by computing colours, with no image file read. Draw visits each output pixel and
 * averages sixteen calls to Sample, which colours one point by laying shapes over each other:
 * gradient, wake, rafts, then crew. Shapes are measured as fractions of the picture's side, so one
 * set of constants serves each size, and nothing is kept between calls.
 */
#include "platform/sdl/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Coordinates are in the unit square, y down, like the SVG.
constexpr float kTileInset = 0.04f;
constexpr float kTileRadius = 0.2f;
constexpr float kRaft = 0.2f;
constexpr float kRaftGap = 0.015f;
constexpr float kRaftEdge = 0.025f;
constexpr float kCrewRadius = 0.055f;

constexpr Rgba kSeaTop{0.18f, 0.61f, 0.84f, 1.0f};
constexpr Rgba kSeaBottom{0.04f, 0.31f, 0.54f, 1.0f};
constexpr Rgba kFoam{0.85f, 0.95f, 1.0f, 1.0f};
constexpr Rgba kWood{0.78f, 0.54f, 0.24f, 1.0f};
constexpr Rgba kWoodEdge{0.48f, 0.29f, 0.11f, 1.0f};
constexpr Rgba kCrewRed{0.89f, 0.23f, 0.23f, 1.0f};
constexpr Rgba kCrewYellow{0.98f, 0.80f, 0.18f, 1.0f};

// Clamps the point to the inner square that joins the corner centres, then tests its distance from
// there against the radius. With inset 0.04 and radius 0.2 that square runs from 0.24 to 0.76; the
// point (0.05, 0.05) is 0.19 away on both axes, and 0.0722 exceeds 0.04, so it lies outside the
// corner.
bool InRoundedSquare(float x, float y, float inset, float radius)
{
    const float lo = inset + radius, hi = 1.0f - inset - radius;
    const float dx = std::max({lo - x, 0.0f, x - hi});
    const float dy = std::max({lo - y, 0.0f, y - hi});
    return x >= inset && x <= 1.0f - inset && y >= inset && y <= 1.0f - inset && dx * dx + dy * dy <= radius * radius;
}

bool InBox(float x, float y, float cx, float cy, float half) { return std::abs(x - cx) <= half && std::abs(y - cy) <= half; }

// The colour of one sample point, transparent outside the tile.
Rgba Sample(float x, float y)
{
    if (!InRoundedSquare(x, y, kTileInset, kTileRadius)) return {0, 0, 0, 0};
    const float t = std::clamp((y - kTileInset) / (1.0f - 2.0f * kTileInset), 0.0f, 1.0f);
    Rgba c{kSeaTop.r + (kSeaBottom.r - kSeaTop.r) * t, kSeaTop.g + (kSeaBottom.g - kSeaTop.g) * t,
        kSeaTop.b + (kSeaBottom.b - kSeaTop.b) * t, 1.0f};
    // A wake behind the ship.
    const float crest = 0.84f + 0.025f * std::sin(x * 6.2832f * 2.0f);
    if (std::abs(y - crest) < 0.018f && x > 0.14f && x < 0.86f) c = kFoam;

    // Centres lie 0.215 apart, so the middle raft spans 0.4 to 0.6 and its right neighbour starts
    // at 0.615, leaving a strip of sea between them.
    const float step = kRaft + kRaftGap;
    const std::array<std::array<float, 2>, 5> rafts = {{{0.5f, 0.5f - step}, {0.5f - step, 0.5f}, {0.5f, 0.5f},
        {0.5f + step, 0.5f}, {0.5f, 0.5f + step}}};
    for (const auto& raft : rafts) {
        // The inner box is smaller by the edge width on each side, which leaves a dark rim of
        // 0.025 around the wood.
        if (InBox(x, y, raft[0], raft[1], kRaft / 2.0f))
            c = InBox(x, y, raft[0], raft[1], kRaft / 2.0f - kRaftEdge) ? kWood : kWoodEdge;
    }
    auto crew = [&](float cx, float cy, Rgba colour) {
        const float dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= kCrewRadius * kCrewRadius) c = colour;
    };
    crew(0.5f, 0.5f, kCrewRed);
    crew(0.5f, 0.5f - step, kCrewYellow);
    return c;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

RgbaImage AppIcon::Draw(int size)
{
    RgbaImage image;
    // A size of zero or less gives back the image as constructed, with no pixels allocated.
    if (size <= 0) return image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // 4 x 4 samples a pixel smooth the edges even at 16 pixels.
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba s = Sample((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size));
                    // Colours are weighted by alpha so that the black of transparent samples does
                    // not darken the tile's rim. With 8 of 16 samples inside, the sum is divided
                    // by 8 and keeps its full colour, while alpha becomes 8 / 16, stored as 128.
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            }
            std::uint8_t* out = image.pixels.data() + (static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) * 4;
            // Straight (not premultiplied) alpha, as PNG and SDL surfaces expect.
            out[0] = a > 0 ? Byte(r / a) : 0;
            out[1] = a > 0 ? Byte(g / a) : 0;
            out[2] = a > 0 ? Byte(b / a) : 0;
            out[3] = Byte(a / (kSamples * kSamples));
        }
    }
    return image;
}

} // namespace Engine
