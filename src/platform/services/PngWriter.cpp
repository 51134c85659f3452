#include "platform/services/PngWriter.h"

#include "platform/core/Debug.h"
#include "platform/services/DataFile.h"
#include "platform/services/FileOps.h"
#include "platform/services/Timestamp.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace Engine {
namespace {

constexpr std::size_t MaxStoredBlock = 65535;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(std::span<const std::uint8_t>(out.data() + typeStart, out.size() - typeStart)));
}

// The zlib stream of the filtered scanlines: each row is filter type 0 followed by its pixels.
std::vector<std::uint8_t> StoredZlib(int width, int height, std::span<const std::uint8_t> rgba)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        auto row = rgba.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        raw.insert(raw.end(), row.begin(), row.end());
    }

    std::vector<std::uint8_t> z;
    z.reserve(raw.size() + raw.size() / MaxStoredBlock * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no dictionary; makes the header a multiple of 31
    std::size_t offset = 0;
    do {
        std::size_t length = std::min(MaxStoredBlock, raw.size() - offset);
        bool last = offset + length == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
        z.push_back(static_cast<std::uint8_t>(length & 0xff));
        z.push_back(static_cast<std::uint8_t>(length >> 8));
        z.push_back(static_cast<std::uint8_t>(~length & 0xff));
        z.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
            raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());

    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBigEndian(z, (b << 16) | a);
    return z;
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height)
            + " image: each side must be 1 to " + std::to_string(MaxSide) + " pixels";
        return {};
    }
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " image from "
            + std::to_string(rgba.size()) + " bytes of pixels; RGBA8 needs " + std::to_string(expected);
        return {};
    }

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(width, height, rgba));
    PutChunk(png, "IEND", {});
    return png;
}

PngWriter::Result PngWriter::WritePng(const std::filesystem::path& path, int width, int height,
    std::span<const std::uint8_t> rgba)
{
    Result result;
    std::vector<std::uint8_t> png = Encode(width, height, rgba, result.error);
    if (png.empty()) return result;
    if (path.has_parent_path() && !FileOps::EnsureDirectory(path.parent_path(), result.error)) return result;
    if (!FileOps::WriteAtomically(path, png, result.error)) return result;
    result.ok = true;
    result.path = path;
    return result;
}

PngWriter::Result PngWriter::SaveScreenshot(const std::filesystem::path& dataDirectory, int width, int height,
    std::span<const std::uint8_t> rgba)
{
    Result result;
    std::vector<std::uint8_t> png = Encode(width, height, rgba, result.error);
    if (png.empty()) return result;
    const std::filesystem::path folder = dataDirectory / ScreenshotFolder;
    std::string warning;
    const bool made = DataFile::EnsureSubdirectory(folder, result.error, warning);
    if (!warning.empty()) Debug::LogWarning("Screenshots: " + warning);
    if (!made) return result;

    const std::filesystem::path temp = FileOps::WriteTemporaryBeside(folder / "screenshot.png", png, result.error);
    if (temp.empty()) return result;
    const std::string stem = "screenshot-" + Timestamp::FileStamp() + "-";
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path target = folder / (stem + std::to_string(n) + ".png");
        std::string error;
        if (FileOps::RenameNoReplace(temp, target, error)) {
            FileOps::SyncDirectory(folder);
            result.ok = true;
            result.path = target;
            return result;
        }
        if (errno != EEXIST) {
            result.error = error;
            ::unlink(temp.c_str());
            return result;
        }
    }
    ::unlink(temp.c_str());
    result.error = "no free screenshot name in " + folder.string() + " for this second";
    return result;
}

} // namespace Engine
