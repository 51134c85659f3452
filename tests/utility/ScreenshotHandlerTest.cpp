/*
 * Takes screenshots through key presses and the static call, then reads the PNG files back from a
 * temporary data folder. A capture spans one draw: a request points the camera at a temporary
 * texture, the render hook draws into it, and the handler writes the file and gives the texture
 * back. Tests therefore press or call first, run Step(), and look at the folder and the camera
 * afterwards.
 */
#include "support/EngineFixture.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/input/Input.h"
#include "platform/render/NullCameraRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/Application.h"
#include "utility/ScreenshotHandler.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

namespace Velk::Utility {
namespace {

namespace fs = std::filesystem;
using Engine::KeyCode;

class ScreenshotHandlerTest : public Engine::Testing::EngineFixture {
protected:
    ScreenshotHandlerTest()
    {
        // A parameterised test's name ends in "/N": keep it one folder so the teardown removes it all.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and test name keep parallel runs out of each other's folders, and the
        // removal clears what a stopped run may have left under the same name.
        dataDir = fs::temp_directory_path() / ("flotsam-shot-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Engine::Application::SetDataPath(dataDir);
        Engine::Screen::SetSize(48, 30);
        // No GPU here: every camera "draws" its background colour.
        loop->onRender = [] { Engine::NullCameraRenderer::RenderAll(); };
        Engine::GameObject* object = Make("Main Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->backgroundColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        handler = object->AddComponent<ScreenshotHandler>();
        Step();
    }
    ~ScreenshotHandlerTest() override { fs::remove_all(dataDir); }

    // Holds the key for one frame. The release and the second NewFrame() end the press, so a
    // following call with the same key counts as a new press.
    void PressFor(KeyCode key)
    {
        Engine::Input::NewFrame(1.0f / 60.0f);
        Engine::Input::SetKey(key, true);
        Step();
        Engine::Input::SetKey(key, false);
        Engine::Input::NewFrame(1.0f / 60.0f);
    }

    std::vector<fs::path> Pictures() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().extension() == ".png") out.push_back(e.path());
        // directory_iterator gives no fixed order, so the list is sorted by name.
        std::sort(out.begin(), out.end());
        return out;
    }

    struct Picture {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    static Picture Load(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Picture p;
        int channels = 0;
        // Asking for 4 channels gives four bytes a pixel whatever the file holds, which the size
        // of the copy below counts on. When decoding fails, pixels is null and rgba stays empty.
        unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &p.width, &p.height, &channels, 4);
        if (pixels) {
            p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
            stbi_image_free(pixels);
        }
        return p;
    }

    fs::path dataDir;
    Engine::Camera* camera = nullptr;
    ScreenshotHandler* handler = nullptr;
};

class ScreenshotKeyTest : public ScreenshotHandlerTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(ScreenshotKeyTest, KeySavesTheCamerasPictureUnderTheTimeAndLogsIt)
{
    Engine::LogCapture log;
    PressFor(GetParam());

    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].parent_path(), dataDir);
    EXPECT_TRUE(std::regex_match(pictures[0].filename().string(),
                                 std::regex(R"(CameraScreenshot\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)")))
        << pictures[0];
    // The log text has the fixed name without the time, unlike the file itself.
    EXPECT_EQ(log.Count("Saved CameraScreenshot.png"), 1u);

    // The whole screen, as the camera drew it (the null renderer fills its background).
    const Picture p = Load(pictures[0]);
    ASSERT_EQ(p.width, 48);
    ASSERT_EQ(p.height, 30);
    // The fixture's red background (1, 0, 0, 1) reads back as red 255, green 0 and alpha 255 in
    // the first pixel.
    EXPECT_EQ(p.rgba[0], 255);
    EXPECT_EQ(p.rgba[1], 0);
    EXPECT_EQ(p.rgba[3], 255);

    // The capture texture is given back and the camera draws to the screen again.
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(handler->takeScreenshotOnNextFrame);
    EXPECT_EQ(Engine::RenderTexture::temporariesInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenshotKeyTest, ::testing::Values(KeyCode::K, KeyCode::F12, KeyCode::Print));

TEST_F(ScreenshotHandlerTest, OtherKeysAndQuietFramesTakeNothing)
{
    PressFor(KeyCode::J);
    Step(5);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FALSE(camera->targetTexture);
}

TEST_F(ScreenshotHandlerTest, StaticCallUsesTheScenesHandlerAtTheAskedSize)
{
    // A size unlike the 48 x 30 screen, so the picture's size has to come from the call.
    ScreenshotHandler::TakeScreenshot_Static(20, 10);
    // Set up for the next draw, written once the camera has drawn.
    EXPECT_TRUE(handler->takeScreenshotOnNextFrame);
    ASSERT_TRUE(camera->targetTexture);
    Step();

    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    const Picture p = Load(pictures[0]);
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 10);
}

TEST_F(ScreenshotHandlerTest, TwoCapturesInOneSecondKeepBothPictures)
{
    // If the clock moves to the next second between presses, the names differ by themselves, so
    // three files are expected either way.
    PressFor(KeyCode::K);
    PressFor(KeyCode::K);
    PressFor(KeyCode::K);
    // Within one second the names collide; the later ones go beside the first instead of over it.
    EXPECT_EQ(Pictures().size(), 3u);
}

TEST_F(ScreenshotHandlerTest, UnwritableDataDirectoryIsReportedNotClaimedSaved)
{
    // A plain file at the data path makes the write fail even for root, whom folder permissions
    // would not stop.
    const fs::path blocked = dataDir / "blocked";
    std::ofstream(blocked) << "a file where a folder should be";
    Engine::Application::SetDataPath(blocked);
    Engine::LogCapture log;

    PressFor(KeyCode::K);

    EXPECT_EQ(log.Count("Saved CameraScreenshot.png"), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Screenshot not saved"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, blocked.string()));
    EXPECT_FALSE(camera->targetTexture);
    // A failed write must still return the temporary texture, or one would stay in use after each
    // attempt.
    EXPECT_EQ(Engine::RenderTexture::temporariesInUse(), 0);
}

TEST_F(ScreenshotHandlerTest, WithoutAHandlerTheStaticCallOnlyReports)
{
    // The camera sits on the same object, so neither fixture pointer may be used after this. The
    // Step() completes the destruction, and instance is null before the static call.
    Engine::Object::Destroy(handler->gameObject());
    Step();
    ASSERT_EQ(ScreenshotHandler::instance, nullptr);
    Engine::LogCapture log;

    ScreenshotHandler::TakeScreenshot_Static(10, 10);
    Step();

    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No ScreenshotHandler in the scene"));
    EXPECT_TRUE(Pictures().empty());
}

} // namespace
} // namespace Velk::Utility
