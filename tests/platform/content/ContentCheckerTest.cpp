// The content check over a copy of the shipped content: it must refuse what play refuses (an
// Awake that throws, a physics number out of range, an expansion past the project's limits),
// naming the file and the field, and pass what play plays.
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneFiles.h"
#include "platform/services/TempDirectory.h"
#include "support/EditFile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own copy of the content in a temporary directory, so a test can break files
// without touching the source tree. The tests edit the copy, run the check over it and look for
// faults by file and place.
class ContentCheckerTest : public EngineFixture {
protected:
    ContentCheckerTest() { fs::copy(fs::path(FLOTSAM_SOURCE_DIR) / "content", content_, fs::copy_options::recursive); }
    ~ContentCheckerTest() override
    {
        // The cache and the content root are static and outlive the test. Without this reset,
        // later tests would see templates from this copy or look for files in it.
        Resources::ClearCache();
        Resources::SetContentRoot(Resources::defaultContentRoot());
    }

    // Takes the name that a "$prefab" reference uses: "Ships/Ship" becomes
    // resources/Ships/Ship.json under the copy.
    fs::path File(const std::string& resource) const { return content_ / "resources" / (resource + ".json"); }

    static void Replace(const fs::path& file, const std::string& from, const std::string& to) { ReplaceInFile(file, from, to); }
    void Write(const fs::path& file, const std::string& json) const
    {
        // An output stream does not create folders, so the parents must exist first. The temporary
        // stream closes at the end of its statement, so the file is complete before a check reads
        // it.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << json;
    }

    ContentChecker::Report Check() const { return ContentChecker::CheckAll(content_); }

    static std::string All(const ContentChecker::Report& report)
    {
        std::string out;
        for (const auto& fault : report.faults) out += fault + "\n";
        return out;
    }
    // Whether a fault starts with `file` and the place `where` in it, and says `text`.
    static bool Reports(const ContentChecker::Report& report, const fs::path& file, const std::string& where, const std::string& text)
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An empty place and text therefore match any fault of the file.
        const std::string head = file.string() + ": " + where;
        return std::any_of(report.faults.begin(), report.faults.end(), [&](const std::string& fault) {
            return fault.rfind(head, 0) == 0 && fault.find(text) != std::string::npos;
        });
    }

    // Must stay above content_, whose initialiser reads it; members are initialised in the order
    // they are declared.
    TempDirectory dir_;
    fs::path content_ = dir_.Path() / "content";
};

TEST_F(ContentCheckerTest, TheShippedContentBuildsAndWakesCleanly)
{
    const auto report = Check();
    EXPECT_TRUE(report.ok()) << All(report);
    // The lower bound keeps the test from passing on a check that found no files to look at.
    EXPECT_GE(report.filesChecked, 50);
}

TEST_F(ContentCheckerTest, WhatAnAwakeRefusesInPlayTheCheckRefusesWithTheFile)
{
    // One dropped letter in the template shows up twice: in the template and in the Sandbox scene
    // that contains it.
    Replace(File("Ships/EnemyShip"), "\"Velk.Core.ConnectSystem\"", "\"Velk.Core.ConectSystem\"");

    const auto report = Check();
    SCOPED_TRACE(All(report));
    EXPECT_TRUE(Reports(report, File("Ships/EnemyShip"), "/:", "Velk.Core.ConectSystem")) << "the template itself";
    EXPECT_TRUE(Reports(report, content_ / "scenes" / "Sandbox.json", "/:", "Velk.Core.ConectSystem")) << "the scene that holds one";

    // Play refuses the same scene for the same reason.
    Resources::ClearCache();
    // The cache is emptied before the root changes, so that templates loaded earlier cannot stand
    // in for the edited ones.
    Resources::SetContentRoot(content_);
    try {
        SceneFiles::Populate(*scene, content_, "Sandbox");
        ADD_FAILURE() << "play built the scene";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Velk.Core.ConectSystem"), std::string::npos) << e.what();
    }
}

TEST_F(ContentCheckerTest, PhysicsNumbersAndExpansionsPastTheLimitsAreFaultsOfTheirFiles)
{
    // Both numbers are well-formed JSON and 1e30 fits in a float, so it is the range check that
    // has to refuse them.
    Replace(File("Ships/Ship"), "\"drag\": 2.0", "\"drag\": -2.0");
    Write(File("Tests/Crate"), R"({"components": [{"type": "BoxCollider", "size": [1, 1e30, 1]}]})");
    // Ten copies of ten copies ...: seven small files, a million objects.
    Write(File("Copies/0"), R"({"name": "Leaf"})");
    // Level n expands to 10^n leaves plus the objects that hold them: level 4 has 10,000 leaves
    // and 1,111 holders, level 5 has 100,000 leaves. Each level refers to the file written just
    // before it.
    for (int level = 1; level <= 6; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + R"({"$prefab": "Copies/)" + std::to_string(level - 1) + "\"}";
        Write(File("Copies/" + std::to_string(level)), R"({"children": [)" + children + "]}");
    }

    const auto report = Check();
    SCOPED_TRACE(All(report));
    EXPECT_TRUE(Reports(report, File("Ships/Ship"), "/components/", "drag"));
    EXPECT_TRUE(Reports(report, File("Tests/Crate"), "/components/0/size", "expected each component in [0, 10000]"));
    // With no place and no text given, this means that the file has no fault at all.
    EXPECT_FALSE(Reports(report, File("Copies/4"), "", "")) << "10,000 objects are within the shipped limit";
    for (const char* big : {"Copies/5", "Copies/6"}) EXPECT_TRUE(Reports(report, File(big), "", "objectsPerTemplate")) << big;
}

TEST_F(ContentCheckerTest, TheLimitsThemselvesAreChecked)
{
    // Zero lies just below the lowest accepted value of 1. The expected text stops after the lower
    // bound, so the upper one can change without breaking the test.
    Replace(content_ / "settings.json", "\"objectsPerScene\": 200000", "\"objectsPerScene\": 0");
    const auto report = Check();
    EXPECT_TRUE(Reports(report, content_ / "settings.json", "/limits/objectsPerScene", "expected a number in [1, ")) << All(report);
}

} // namespace
} // namespace Engine::Testing
