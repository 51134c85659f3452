/*
 * Follows one physics switch from settings.json through ProjectSettings::Load and Apply into
 * PhysicsSettings. That state is global, so the test calls Reset around Apply to keep values from
 * carrying over.
 */
#include "support/EngineFixture.h"
#include "platform/services/TempDirectory.h"

#include "platform/content/ContentError.h"
#include "platform/content/ProjectSettings.h"
#include "platform/physics/PhysicsSettings.h"

#include <filesystem>
#include <fstream>

namespace Engine::Testing {
namespace {

using ProjectSettingsTest = EngineFixture;

TEST_F(ProjectSettingsTest, TriggersMeetTriggersIsReadAppliedAndCheckedForItsType)
{
    TempDirectory dir;
    auto load = [&](const std::string& text) {
        // Opening the file truncates the previous text, and the temporary stream closes at the end
        // of the statement, so Load sees just the new text.
        std::ofstream(dir / "settings.json") << text;
        return ProjectSettings::Load(dir.Path());
    };
    EXPECT_TRUE(load(R"({"layers": []})").triggersMeetTriggers) << "the engine's default";
    PhysicsSettings::Reset();
    load(R"({"layers": [], "triggersMeetTriggers": false})").Apply();
    EXPECT_FALSE(PhysicsSettings::triggersMeetTriggers());
    PhysicsSettings::Reset();
    EXPECT_TRUE(PhysicsSettings::triggersMeetTriggers()) << "a reset puts the default back";

    try {
        load(R"({"layers": [], "triggersMeetTriggers": "no"})");
        FAIL() << "a string was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("triggersMeetTriggers"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Engine::Testing
