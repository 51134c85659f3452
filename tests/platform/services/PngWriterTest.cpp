/*
 * Checks the PNG encoder by taking its output apart twice: a small chunk reader verifies the
 * signature, lengths and CRCs, and stb_image decodes the pixels. The tests give a known RGBA
 * buffer to the writer and pass the resulting bytes, read back from disk where a file was written,
 * through Decode, which must return the same buffer. Refused input and failed writes are
 * recognised by an empty or false result and its error text. The helpers report with EXPECT, so a
 * malformed image counts as a failure of the test that called them.
 */
#include "platform/services/PngWriter.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An independent reader for what the writer produces: PNG chunks with their CRCs, then the
// pixels through stb_image's decoder.
std::uint32_t ReferenceCrc(const std::uint8_t* data, std::size_t size)
{
    // Bitwise CRC-32 as PNG uses it: start from all ones, shift right, invert at the end. The term
    // 0u - (crc & 1u) is a mask in place of a branch: a low bit of 1 gives 0xffffffff and applies
    // the polynomial, a low bit of 0 gives 0 and leaves only the shift.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at)
{
    return (std::uint32_t(bytes.at(at)) << 24) | (std::uint32_t(bytes.at(at + 1)) << 16)
        | (std::uint32_t(bytes.at(at + 2)) << 8) | std::uint32_t(bytes.at(at + 3));
}

struct Chunk {
    std::string type;
    Bytes data;
};

std::vector<Chunk> ReadChunks(const Bytes& png)
{
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(png.size() >= 8 && Bytes(png.begin(), png.begin() + 8) == signature) << "bad signature";
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // A chunk is 4 bytes of length, 4 of type, the data, then 4 of CRC. Without data it takes 12
    // bytes, so a shorter rest cannot be a chunk and is caught by the size comparison after the
    // loop.
    while (at + 12 <= png.size()) {
        std::uint32_t length = ReadBigEndian(png, at);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
            Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the length + 4 bytes.
        EXPECT_EQ(ReadBigEndian(png, at + 8 + length), ReferenceCrc(&png[at + 4], length + 4)) << chunk.type << " CRC";
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    return chunks;
}

// Decodes a PNG made by the writer back into width, height and RGBA rows.
struct Decoded {
    std::uint32_t width = 0, height = 0;
    Bytes rgba;
};

Decoded Decode(const Bytes& png)
{
    Decoded image;
    auto chunks = ReadChunks(png);
    EXPECT_GE(chunks.size(), 3u);
    // ASSERT macros need a void function, so this return does their work: it keeps front() and the
    // header reads away from a list that is too short.
    if (chunks.size() < 3) return image;
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.empty());
    const Bytes& header = chunks.front().data;
    EXPECT_EQ(header.size(), 13u);
    image.width = ReadBigEndian(header, 0);
    image.height = ReadBigEndian(header, 4);
    EXPECT_EQ(Bytes(header.begin() + 8, header.end()), (Bytes{8, 6, 0, 0, 0})) << "8-bit RGBA, no interlace";
    // The pixels through a decoder that shares nothing with the encoder's code.
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, so the buffer is w * h * 4 bytes.
    // It belongs to stb_image, which is why it is copied into rgba before being freed.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
    if (!pixels) return image;
    EXPECT_EQ(static_cast<std::uint32_t>(w), image.width);
    EXPECT_EQ(static_cast<std::uint32_t>(h), image.height);
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

Bytes Pattern(int width, int height)
{
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    // Gives neighbouring bytes and pixels different values, so swapped channels or shifted rows
    // show up. Pixel 0 is 0, 7, 14, 21 and pixel 1 is 29, 36, 43, 50; alpha varies as well.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7 + i / 4) & 0xff);
    return rgba;
}

Bytes ReadBytes(const fs::path& path)
{
    std::string text = Testing::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

struct Size {
    int width, height;
};

class PngWriterSizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(PngWriterSizeTest, DecodesBackToTheSamePixels)
{
    const auto [width, height] = GetParam();
    const Bytes pixels = Pattern(width, height);
    std::string error;
    Bytes png = PngWriter::Encode(width, height, pixels, error);
    ASSERT_FALSE(png.empty()) << error;
    Decoded image = Decode(png);
    EXPECT_EQ(image.width, static_cast<std::uint32_t>(width));
    EXPECT_EQ(image.height, static_cast<std::uint32_t>(height));
    EXPECT_EQ(image.rgba, pixels);
}

// 1x1; rows of odd length; streams of one and of several deflate blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterSizeTest,
    ::testing::Values(Size{1, 1}, Size{3, 2}, Size{128, 128}, Size{300, 200}));

// A frame of flat colour with a little detail, like a screenshot of sea and UI, is compressed:
// the file is far smaller than the pixels it holds.
TEST(PngWriterTest, FlatFramesAreCompressed)
{
    const int width = 540, height = 960;
    Bytes pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The frame holds 540 * 960 * 4 = 2073600 bytes, so the limit below is 207360. Green
            // changes once in 8 rows and reaches 90 + 959 / 8 = 209 at most, which fits a byte.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool label = y > 40 && y < 80 && x % 9 < 5;
            p[0] = label ? 255 : 20;
            p[1] = label ? 255 : static_cast<std::uint8_t>(90 + y / 8);
            p[2] = label ? 255 : 160;
            p[3] = 255;
        }
    }
    std::string error;
    Bytes png = PngWriter::Encode(width, height, pixels, error);
    ASSERT_FALSE(png.empty()) << error;
    EXPECT_LT(png.size(), pixels.size() / 10);
    EXPECT_EQ(Decode(png).rgba, pixels);
}

TEST(PngWriterTest, MismatchedBufferIsRefusedWithTheSizes)
{
    std::string error;
    // 4 * 4 pixels need 64 bytes, so 63 is one short and the message has to name the expected 64.
    EXPECT_TRUE(PngWriter::Encode(4, 4, Bytes(63), error).empty());
    EXPECT_NE(error.find("64"), std::string::npos) << error;
    // In these two calls the buffer length agrees with the plain product: 0 * 4 * 4 is 0 and -2 *
    // -2 * 4 is 16. Only a check of the dimensions themselves can refuse them.
    EXPECT_TRUE(PngWriter::Encode(0, 4, Bytes(), error).empty());
    EXPECT_TRUE(PngWriter::Encode(-2, -2, Bytes(16), error).empty());
}

TEST(PngWriterTest, WritePngCreatesExactlyTheNamedFile)
{
    Testing::TempDirectory dir;
    const Bytes pixels = Pattern(5, 3);
    auto result = PngWriter::WritePng(dir / "out/shot.png", 5, 3, pixels);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.path, dir / "out/shot.png");
    EXPECT_EQ(Decode(ReadBytes(result.path)).rgba, pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1) << "no temporary left";

    // A plain file stands where the directory would have to be, so the write cannot succeed, and
    // the error must say which path was in the way.
    Testing::WriteFile(dir / "blocker", "x");
    auto failed = PngWriter::WritePng(dir / "blocker/shot.png", 5, 3, pixels);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find((dir / "blocker").string()), std::string::npos) << failed.error;
}

TEST(PngWriterTest, ScreenshotsGetUniqueNamesAndNeverReplaceEachOther)
{
    Testing::TempDirectory dir;
    const Bytes first = Pattern(2, 2);
    Bytes second = first;
    // Flipping the bits of one byte makes the two images differ for certain, so a second save that
    // replaced the first would be seen in the pixels.
    second[0] ^= 0xff;
    auto a = PngWriter::SaveScreenshot(dir.Path(), 2, 2, first);
    auto b = PngWriter::SaveScreenshot(dir.Path(), 2, 2, second);
    ASSERT_TRUE(a) << a.error;
    ASSERT_TRUE(b) << b.error;
    EXPECT_NE(a.path, b.path);
    EXPECT_EQ(a.path.parent_path(), dir / "screenshots");
    EXPECT_EQ(a.path.filename().string().rfind("screenshot-", 0), 0u);
    EXPECT_EQ(a.path.extension(), ".png");
    EXPECT_EQ(Decode(ReadBytes(a.path)).rgba, first);
    EXPECT_EQ(Decode(ReadBytes(b.path)).rgba, second);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "screenshots"), fs::directory_iterator()), 2);
}

} // namespace
} // namespace Engine
