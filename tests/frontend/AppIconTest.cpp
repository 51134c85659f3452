#include "platform/sdl/AppIcon.h"
#include "platform/sdl/UiFonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
namespace {

std::uint8_t Alpha(const RgbaImage& image, int x, int y) { return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]; }

// Every installed size: square, transparent in the rounded-off corners, opaque inside, and the
// raft ship drawn at the centre (wood is far redder than the sea around it).
TEST(AppIconTest, EverySizeIsARoundedTileWithTheShipInTheMiddle)
{
    for (int size : AppIcon::kInstalledSizes) {
        const RgbaImage icon = AppIcon::Draw(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * size * 4);
        EXPECT_EQ(Alpha(icon, 0, 0), 0) << size;
        EXPECT_EQ(Alpha(icon, size - 1, size - 1), 0) << size;
        EXPECT_EQ(Alpha(icon, size / 2, size / 10), 255) << size;
        const std::uint8_t* sea = &icon.pixels[(static_cast<std::size_t>(size / 10) * size + size / 2) * 4];
        const std::uint8_t* raft = &icon.pixels[(static_cast<std::size_t>(size / 2) * size + size * 3 / 10) * 4];
        EXPECT_GT(sea[2], sea[0]) << size << ": the sea is blue";
        EXPECT_GT(raft[0], raft[2]) << size << ": a raft is wood";
    }
    EXPECT_TRUE(AppIcon::Draw(0).pixels.empty());
}

TEST(UiFontsTest, FontconfigFindsAFaceForEveryStyleAndSubstitutesForUnknownFamilies)
{
    const std::string regular = UiFonts::FindFace("DejaVu Sans", false, false);
    if (regular.empty()) GTEST_SKIP() << "fontconfig knows no font on this machine";
    EXPECT_TRUE(std::filesystem::exists(regular)) << regular;
    const std::string bold = UiFonts::FindFace("DejaVu Sans", true, false);
    EXPECT_TRUE(std::filesystem::exists(bold)) << bold;
    if (regular.find("DejaVuSans.ttf") != std::string::npos) {
        EXPECT_NE(bold, regular) << "the bold face is its own file";
    }
    // A family nobody has still gets a face to draw with.
    const std::string stand_in = UiFonts::FindFace("No Such Family 4711", false, false);
    EXPECT_FALSE(stand_in.empty());
    EXPECT_TRUE(std::filesystem::exists(stand_in)) << stand_in;
}

} // namespace
} // namespace Engine
