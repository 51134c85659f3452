/*
 * Turns raw RGBA pixels into PNG bytes in memory and only then touches the disk, so a bad size or
 * buffer leaves no file or folder behind. Both ways of saving go through Encode and take an empty
 * vector as failure, with the reason already in the result's error. WritePng replaces a given
 * path, while SaveScreenshot writes one temporary file and tries numbered names until a rename
 * succeeds.
 */
#include "platform/services/PngWriter.h"

#include "platform/core/Debug.h"
#include "platform/services/DataFile.h"
#include "platform/services/FileOps.h"
#include "platform/services/Timestamp.h"

#include <stb_image_write.h>

#include <cerrno>
#include <unistd.h>

namespace Engine {
namespace {

// stb_image_write hands the encoded bytes over in pieces.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Pieces are added at the end, so the vector holds the whole file once the encoder returns.
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgba, std::string& error)
{
    // Checked before any arithmetic: at the limit a row is 16384 * 4 = 65536 bytes, so the int
    // stride passed to the encoder cannot overflow.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height)
            + " image: each side must be 1 to " + std::to_string(MaxSide) + " pixels";
        return {};
    }
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Rows must be tightly packed, without padding: a 2 x 2 image needs exactly 16 bytes. A
    // shorter buffer would make the encoder read past its end.
    if (rgba.size() != expected) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " image from "
            + std::to_string(rgba.size()) + " bytes of pixels; RGBA8 needs " + std::to_string(expected);
        return {};
    }

    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty()) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " image: out of memory";
        return {};
    }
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

    // The pixels are written once; a taken name costs only another rename attempt.
    const std::filesystem::path temp = FileOps::WriteTemporaryBeside(folder / "screenshot.png", png, result.error);
    if (temp.empty()) return result;
    const std::string stem = "screenshot-" + Timestamp::FileStamp() + "-";
    // A second screenshot within the same second finds -1 taken and gets -2.
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path target = folder / (stem + std::to_string(n) + ".png");
        std::string error;
        if (FileOps::RenameNoReplace(temp, target, error)) {
            FileOps::SyncDirectory(folder);
            result.ok = true;
            result.path = target;
            return result;
        }
        // Only a taken name is worth another try. This reads errno as the failed rename left it,
        // so no other call may come between the two.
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
