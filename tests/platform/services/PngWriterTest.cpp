#include "platform/services/PngWriter.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An independent reader for what the writer may produce: PNG chunks with their CRCs, and a
// zlib stream of stored blocks with its Adler-32.
std::uint32_t ReferenceCrc(const std::uint8_t* data, std::size_t size)
{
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
    while (at + 12 <= png.size()) {
        std::uint32_t length = ReadBigEndian(png, at);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
            Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)};
        EXPECT_EQ(ReadBigEndian(png, at + 8 + length), ReferenceCrc(&png[at + 4], length + 4)) << chunk.type << " CRC";
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    return chunks;
}

Bytes InflateStored(const Bytes& z)
{
    EXPECT_GE(z.size(), 6u);
    EXPECT_EQ(z[0] & 0x0f, 8) << "deflate";
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check";
    Bytes out;
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        EXPECT_LT(at + 5, z.size());
        if (at + 5 > z.size()) return out;
        last = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "stored block expected";
        std::size_t length = z[at + 1] | (z[at + 2] << 8);
        std::size_t inverse = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(length ^ 0xffffu, inverse) << "NLEN";
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + length);
        at += 5 + length;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(ReadBigEndian(z, at), (b << 16) | a) << "Adler-32";
    EXPECT_EQ(at + 4, z.size());
    return out;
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
    if (chunks.size() < 3) return image;
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.empty());
    const Bytes& header = chunks.front().data;
    EXPECT_EQ(header.size(), 13u);
    image.width = ReadBigEndian(header, 0);
    image.height = ReadBigEndian(header, 4);
    EXPECT_EQ(Bytes(header.begin() + 8, header.end()), (Bytes{8, 6, 0, 0, 0})) << "8-bit RGBA, no interlace";
    Bytes z;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") z.insert(z.end(), chunk.data.begin(), chunk.data.end());
    }
    Bytes raw = InflateStored(z);
    const std::size_t row = image.width * 4;
    EXPECT_EQ(raw.size(), (row + 1) * image.height);
    for (std::size_t y = 0; y < image.height && (y + 1) * (row + 1) <= raw.size(); ++y) {
        EXPECT_EQ(raw[y * (row + 1)], 0) << "filter of row " << y;
        image.rgba.insert(image.rgba.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
    }
    return image;
}

Bytes Pattern(int width, int height)
{
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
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

// 1x1; rows of odd length; a raw stream just over one stored block (65535 bytes); several blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterSizeTest,
    ::testing::Values(Size{1, 1}, Size{3, 2}, Size{128, 128}, Size{300, 200}));

TEST(PngWriterTest, MismatchedBufferIsRefusedWithTheSizes)
{
    std::string error;
    EXPECT_TRUE(PngWriter::Encode(4, 4, Bytes(63), error).empty());
    EXPECT_NE(error.find("64"), std::string::npos) << error;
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
