#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Flotsam::Testing {

// Runs of the real program in a window, for the window tests: under xvfb-run (an X server in
// memory) when there is no display, with the real SDL drivers and software OpenGL.
struct ProcessRun {
    int status = -1;
    std::string output;
};

// Runs a shell command, its output (both streams) kept in outputFile and returned.
ProcessRun Shell(const std::string& command, const std::filesystem::path& outputFile);

// The prefix that gives the command a display: empty with a display, xvfb-run without one.
// Sets `skipReason` and returns false when there is no way to get one.
bool WindowPrefix(std::string& prefix, std::string& skipReason, const std::string& screen = "1280x1024x24");

// The environment a window run needs in front of the program: the test environment asks SDL
// for dummy drivers, and the GL and X client libraries keep allocations until exit, which a
// leak-checking build would report as the program's own.
inline constexpr const char* kWindowEnvironment =
    "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 ";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
};
// Empty picture when the file cannot be read.
Picture LoadPicture(const std::filesystem::path& file);

// Keeps a copy for people to look at: build/<preset>/screenshots/<name>.
void KeepScreenshot(const std::filesystem::path& shot, const std::string& name);

} // namespace Flotsam::Testing
