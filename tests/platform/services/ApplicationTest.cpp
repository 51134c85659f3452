/*
 * Checks the process-wide facts that Application reports, such as data path, language, screen and
 * network, and how it opens web addresses. The state is static, so the fixture resets it around
 * each test and works with a temporary directory and chosen environment variables. For OpenURL a
 * small script takes the place of xdg-open and records its arguments. It runs as a separate
 * process, so a test must call UrlOpener::ReapFinished(true) before it reads the record or
 * concludes that none was made.
 */
#include "platform/services/Application.h"

#include "platform/core/Debug.h"
#include "platform/services/UrlOpener.h"
#include "platform/camera/Screen.h"

#include "EnvironmentGuard.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::EnvironmentGuard;
using Testing::TempDirectory;

class ApplicationTest : public ::testing::Test {
protected:
    // Names every variable that the tests below set. A test that sets another one should add it
    // here.
    EnvironmentGuard env{{"XDG_DATA_HOME", "HOME", "LC_ALL", "LC_MESSAGES", "LANG", "PATH", "FLOTSAM_OPEN_RECORD"}};
    TempDirectory dir;

    void SetUp() override { Application::Reset(); }
    void TearDown() override
    {
        // Openers are waited for first, while dir still exists, because the script writes its
        // record there.
        UrlOpener::ReapFinished(true);
        Application::Reset();
        Screen::Reset();
    }
};

struct DataPathCase {
    const char* name;
    const char* xdg;  // relative to the temp dir when it does not start with '/', nullptr = unset
    // This flag, not the text of xdg, decides whether the temp dir is put in front.
    bool xdgAbsolute;
    const char* expected;  // relative to the temp dir
};

class ApplicationDataPathTest : public ApplicationTest, public ::testing::WithParamInterface<DataPathCase> {};

TEST_P(ApplicationDataPathTest, FollowsXdgRulesAndIsCreated)
{
    EnvironmentGuard::Set("HOME", (dir / "home").c_str());
    const DataPathCase& c = GetParam();
    // Keeps three inputs apart: nullptr removes the variable, an empty string sets it to nothing,
    // and "xdg" with the flag becomes an absolute path in the temp dir.
    std::string xdg = c.xdg ? (c.xdgAbsolute ? (dir / c.xdg).string() : std::string(c.xdg)) : std::string();
    EnvironmentGuard::Set("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);

    const fs::path& path = Application::dataPath();
    EXPECT_EQ(path, dir / c.expected);
    // Nothing above created the folder, so asking for the path must have done it.
    EXPECT_TRUE(fs::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(Environments, ApplicationDataPathTest,
    ::testing::Values(DataPathCase{"XdgAbsolute", "xdg", true, "xdg/flotsam"},
        DataPathCase{"XdgRelativeIgnored", "relative/data", false, "home/.local/share/flotsam"},
        DataPathCase{"XdgEmpty", "", false, "home/.local/share/flotsam"},
        DataPathCase{"XdgUnset", nullptr, false, "home/.local/share/flotsam"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, DataDirOptionWinsOverTheEnvironment)
{
    EnvironmentGuard::Set("XDG_DATA_HOME", (dir / "xdg").c_str());
    Application::SetDataPath(dir / "chosen/data");
    EXPECT_EQ(Application::dataPath(), dir / "chosen/data");
    EXPECT_TRUE(fs::is_directory(dir / "chosen/data"));
    // The losing location is not created either, so the environment is not tried first.
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST_F(ApplicationTest, DataPathThatCannotBeCreatedSaysWhatToDo)
{
    Testing::WriteFile(dir / "file", "x");
    // Setting an impossible path is accepted here, outside the try block. The error is expected
    // when the path is first asked for, since a folder cannot be made below a regular file.
    Application::SetDataPath(dir / "file/data");
    try {
        Application::dataPath();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find((dir / "file").string()), std::string::npos) << message;
        EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
    }
}

TEST_F(ApplicationTest, LanguageComesFromTheLocaleUnlessSet)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be unset for the Russian
    // locale to count.
    EnvironmentGuard::Set("LC_ALL", nullptr);
    EnvironmentGuard::Set("LC_MESSAGES", nullptr);
    EnvironmentGuard::Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    Application::SetSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
}

TEST_F(ApplicationTest, DeviceFactsHaveDesktopDefaultsAndCanBeSet)
{
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::isHeadless());

    Screen::SetSize(800, 600);
    EXPECT_EQ(Application::screenWidth(), 800);
    EXPECT_EQ(Application::screenHeight(), 600);
    // Until a safe area is set it covers the whole screen, here 800 by 600.
    Rect full = Application::safeArea();
    EXPECT_FLOAT_EQ(full.width, 800.0f);
    EXPECT_FLOAT_EQ(full.height, 600.0f);
    Application::SetSafeArea(Rect(0.0f, 40.0f, 800.0f, 520.0f));
    // A later change of size must not replace the area set by hand, which keeps its y of 40 and
    // height of 520.
    Screen::SetSize(1024, 768);
    EXPECT_FLOAT_EQ(Application::safeArea().y, 40.0f);
    EXPECT_FLOAT_EQ(Application::safeArea().height, 520.0f);
}

// A stand-in for xdg-open that records its arguments, first on PATH.
class ApplicationOpenUrlTest : public ApplicationTest {
protected:
    fs::path record;

    void SetUp() override
    {
        // Must come first: the reset makes Application headless again, which would undo the last
        // line of this method.
        ApplicationTest::SetUp();
        fs::create_directories(dir / "bin");
        const fs::path stub = dir / "bin/xdg-open";
        // The script writes the number of arguments and then each one on its own line, so an
        // address split in two would show as argc=2. It appends, so a second launch would show as
        // well. Without the execute permission set below it could not be launched.
        Testing::WriteFile(stub,
            "#!/bin/sh\n"
            "{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; } >> \"$FLOTSAM_OPEN_RECORD\"\n");
        ::chmod(stub.c_str(), 0755);
        record = dir / "record.txt";
        const char* path = std::getenv("PATH");
        // The script's folder goes in front so that it is found before any real xdg-open. The old
        // entries stay behind it, so ordinary commands can still be found.
        std::string newPath = (dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin");
        EnvironmentGuard::Set("PATH", newPath.c_str());
        EnvironmentGuard::Set("FLOTSAM_OPEN_RECORD", record.c_str());
        Application::SetIsHeadless(false);
    }
};

TEST_F(ApplicationOpenUrlTest, WebAddressReachesTheOpenerAsItsOnlyArgument)
{
    for (const char* url : {"https://example.com/privacy?lang=en&x=1#top", "http://example.com/a'b(c)$d"}) {
        // The script appends, so the first address would otherwise still be in the record when the
        // second is compared.
        fs::remove(record);
        ASSERT_TRUE(Application::OpenURL(url)) << url;
        UrlOpener::ReapFinished(true);
        EXPECT_EQ(Testing::ReadFile(record), "argc=1\narg=" + std::string(url) + "\n");
    }
    EXPECT_EQ(UrlOpener::Running(), 0u) << "every opener must be reaped";
}

TEST_F(ApplicationOpenUrlTest, HostileAddressesNeverReachTheOpener)
{
    const fs::path sideEffect = dir / "pwned";
    const std::string touch = "touch " + sideEffect.string();
    // Two addresses have a scheme other than http or https and one has none. The others start like
    // web addresses but hold characters that a URL may not contain, such as spaces, a line break,
    // backquotes or braces.
    const std::vector<std::string> addresses = {"javascript:alert(1)", "file:///etc/passwd",
        "https://x/$(" + touch + ")", "https://x/`" + touch + "`", "https://example.com/\n" + touch,
        "https://example.com; " + touch, "; rm -rf " + (dir / "bin").string(), "https://x/$(touch${IFS}" + sideEffect.string() + ")"};
    for (const std::string& url : addresses) {
        LogCapture log;
        // The return value is not looked at here. The refusal is judged by the log line and by the
        // files checked after the loop.
        Application::OpenURL(url);
        UrlOpener::ReapFinished(true);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Open URL refused")) << url;
    }
    EXPECT_FALSE(fs::exists(sideEffect));
    EXPECT_FALSE(fs::exists(record));
    // One of the addresses spells out the removal of this folder, so the script still being there
    // shows that it was not carried out.
    EXPECT_TRUE(fs::exists(dir / "bin/xdg-open"));
}

TEST_F(ApplicationOpenUrlTest, ShellSyntaxInsideAValidAddressIsPassedNeverRun)
{
    const fs::path sideEffect = dir / "pwned";
    // Without braces around IFS each character is allowed in a URL, so this one is accepted. A
    // shell would still run it as a touch command, so the missing file shows that no shell saw it.
    const std::string url = "https://x/$(touch$IFS" + sideEffect.string() + ")";
    ASSERT_TRUE(Application::OpenURL(url));
    UrlOpener::ReapFinished(true);
    EXPECT_EQ(Testing::ReadFile(record), "argc=1\narg=" + url + "\n");
    EXPECT_FALSE(fs::exists(sideEffect));
}

TEST_F(ApplicationOpenUrlTest, HeadlessRunsLogTheAddressInstead)
{
    Application::SetIsHeadless(true);
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.com/store"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open URL: https://example.com/store"));
    // The address is checked in headless mode too: a web address counts as opened, while a file
    // address is refused.
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    UrlOpener::ReapFinished(true);
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(ApplicationOpenUrlTest, MissingOpenerIsReportedWithWhatToInstall)
{
    fs::create_directories(dir / "empty");
    // Replaces the whole PATH, so that neither the script nor an installed xdg-open can be found.
    // OpenURL must notice this before it returns, as its result is checked directly.
    EnvironmentGuard::Set("PATH", (dir / "empty").c_str());
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "xdg-utils"));
}

} // namespace
} // namespace Engine
