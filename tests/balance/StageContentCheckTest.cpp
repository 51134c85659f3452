// The content check over a copy of the shipped content with the balance data broken in several
// places at once: every fault is reported, each with its file and field.
#include "platform/content/ContentChecker.h"
#include "platform/content/Resources.h"
#include "platform/services/TempDirectory.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class StageContentCheckTest : public Engine::Testing::EngineFixture {
protected:
    StageContentCheckTest()
    {
        fs::copy(fs::path(FLOTSAM_SOURCE_DIR) / "content", content_, fs::copy_options::recursive);
    }
    ~StageContentCheckTest() override { Engine::Resources::ClearCache(); }

    fs::path File(const std::string& resource) const { return content_ / "resources" / (resource + ".json"); }

    // Sets one field of a resource file, keeping the rest as shipped.
    void Edit(const std::string& resource, const std::string& field, const nlohmann::ordered_json& value) const
    {
        nlohmann::ordered_json doc;
        std::ifstream(File(resource)) >> doc;
        doc[field] = value;
        std::ofstream(File(resource), std::ios::trunc) << doc.dump(2);
    }
    void Write(const std::string& resource, const std::string& json) const
    {
        fs::create_directories(File(resource).parent_path());
        std::ofstream(File(resource), std::ios::trunc) << json;
    }

    Engine::ContentChecker::Report Check() const { return Engine::ContentChecker::CheckAll(content_); }

    static std::string All(const Engine::ContentChecker::Report& report)
    {
        std::string out;
        for (const auto& fault : report.faults) out += fault + "\n";
        return out;
    }

    // Whether a fault names `file` and the place `where` in it and says `text`.
    static bool Reports(const Engine::ContentChecker::Report& report, const fs::path& file, const std::string& where,
                        const std::string& text)
    {
        const std::string head = file.string() + ": " + where + ": ";
        return std::any_of(report.faults.begin(), report.faults.end(), [&](const std::string& fault) {
            return fault.rfind(head, 0) == 0 && fault.find(text) != std::string::npos;
        });
    }

private:
    Engine::Testing::TempDirectory dir_;
    fs::path content_ = dir_.Path() / "content";
};

// The untouched copy: no level or stage fault, so the faults below come from the edits. (Scenes
// naming components of the game executable itself are not known to this test binary.)
TEST_F(StageContentCheckTest, TheShippedBalanceDataPasses)
{
    const auto report = Check();
    EXPECT_GE(report.filesChecked, 30) << "five levels and their 25 stages at least";
    for (const auto& fault : report.faults)
        EXPECT_TRUE(fault.find("/resources/Levels/") == std::string::npos && fault.find("/resources/Stages/") == std::string::npos)
            << fault;
}

TEST_F(StageContentCheckTest, ReportsEveryBrokenStageLevelAndGeneratorWithFileAndField)
{
    Edit("Stages/Level3Stage2", "GameArea", 5);
    Edit("Stages/Level4Stage5", "EnemesCount", -1);
    Edit("Stages/Level2Stage1", "TimeBeforeBoss", -30);
    Edit("Levels/Level5", "Stage3", {{"$asset", "Stages/Level5Stage9"}});
    Write("Tests/ShortGenerator", R"({"name": "Sea", "components": [{"type": "Velk.Balance.Generator", "Levels": [
        {"$asset": "Levels/Level1"}, {"$asset": "Levels/Level1"}, {"$asset": "Levels/Level1"}]}]})");

    const auto report = Check();
    EXPECT_FALSE(report.ok());
    SCOPED_TRACE(All(report));
    EXPECT_TRUE(Reports(report, File("Stages/Level3Stage2"), "/GameArea", "a sea of 5 x 5 = 25 nodes cannot hold the"));
    EXPECT_TRUE(Reports(report, File("Stages/Level4Stage5"), "/EnemesCount", "expected 0 or more, got -1"));
    EXPECT_TRUE(Reports(report, File("Stages/Level2Stage1"), "/TimeBeforeBoss", "expected 0 or more, got -30"));
    EXPECT_TRUE(Reports(report, File("Levels/Level5"), "/Stage3", "no asset at resource path \"Stages/Level5Stage9\""));
    // A level is refused with the stage it names, pointing at that stage's own fault.
    EXPECT_TRUE(Reports(report, File("Levels/Level3"), "/Stage2", "/GameArea"));
    EXPECT_TRUE(Reports(report, File("Tests/ShortGenerator"), "/components/0/Levels", "expected at least 5 level assets"));
}

} // namespace
