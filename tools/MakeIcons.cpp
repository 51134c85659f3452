// Writes the game's icon as hicolor PNGs for installation: MakeIcons OUTPUT_DIR writes
// OUTPUT_DIR/<N>x<N>/apps/flotsam.png for every installed size.
#include "platform/sdl/AppIcon.h"
#include "platform/services/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    // Exit codes separate the failures: 2 for a wrong argument count, 1 for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    for (int size : Engine::AppIcon::kInstalledSizes) {
        const std::string side = std::to_string(size);
        // A size of 48, for example, gives the folder 48x48 under the output directory.
        const auto path = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps" / "flotsam.png";
        const Engine::RgbaImage image = Engine::AppIcon::Draw(size);
        auto written = Engine::PngWriter::WritePng(path, image.width, image.height, image.pixels);
        // The first failed write ends the run, so icons already written for earlier sizes stay on
        // disk.
        if (!written) {
            std::fprintf(stderr, "MakeIcons: %s\n", written.error.c_str());
            return 1;
        }
    }
    return 0;
}
