/*
 * Runs shell commands for the window tests and brings what they leave behind back into the test:
 * exit status, combined output and screenshots. A test asks WindowPrefix for a display first, puts
 * the prefix in front of its command for Shell, then reads the picture with LoadPicture or files
 * it with KeepScreenshot.
 */
#include "WindowRun.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Flotsam::Testing {

ProcessRun Shell(const std::string& command, const std::filesystem::path& outputFile)
{
    ProcessRun r;
    const int raw = std::system((command + " > '" + outputFile.string() + "' 2>&1").c_str());
    // std::system returns a wait status, not an exit code. A shell ended by a signal has no exit
    // code and gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(outputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

bool WindowPrefix(std::string& prefix, std::string& skipReason, const std::string& screen)
{
    const char* d = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if (d && *d) {
        prefix.clear();
        return true;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        skipReason = "no display and no xvfb-run: install xvfb and xauth (scripts/setup) to run window tests";
        return false;
    }
    prefix = "xvfb-run -a -s '-screen 0 " + screen + "' ";
    return true;
}

Picture LoadPicture(const std::filesystem::path& file)
{
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        // The load above forces three channels whatever the file holds, so a 2x2 picture copies 12
        // bytes.
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        stbi_image_free(data);
    }
    return p;
}

void KeepScreenshot(const std::filesystem::path& shot, const std::string& name)
{
    // With an error code passed in, a failed copy does not throw.
    std::error_code ec;
    const auto dir = std::filesystem::path(FLOTSAM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(shot, dir / name, std::filesystem::copy_options::overwrite_existing, ec);
}

} // namespace Flotsam::Testing
