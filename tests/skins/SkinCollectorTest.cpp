/*
 * Checks the table that maps skin numbers to materials, once with hand-made tables of the wrong
 * size and once as the real Game scene carries it. A bad table must be refused on instantiation,
 * with an error that names the field and both counts.
 */
#include "SkinFixture.h"

#include "platform/content/ContentError.h"
#include "platform/content/SceneFiles.h"
#include "skins/SkinCollector.h"

#include <string>

namespace Velk::Skins {
namespace {

class SkinCollectorTest : public Testing::SkinFixture {};

// Builds a JSON array of numbered names: a count of 2 with prefix "R" gives ["R0", "R1"].
std::string Materials(int count, const char* prefix)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ", \"" : "\"") + std::string(prefix) + std::to_string(i) + "\"";
    return out + "]";
}

TEST_F(SkinCollectorTest, ATableWithoutOneMaterialPerSkinIsRefusedAtLoad)
{
    struct Case {
        int rafts;
        int units;
        const char* field;
        const char* says;
    };
    // Only one list is wrong in each case, one entry short or one too many, so the field named in
    // the error must be the faulty one.
    for (const Case& c : {Case{7, 8, "/components/0/Skins", "expected 8 skin materials, got 7"},
                          Case{8, 9, "/components/0/SkinsUnit", "expected 8 skin materials, got 9"}}) {
        const std::string json = R"({"components": [{"type": "Velk.Skins.SkinCollector", "Skins": )" +
                                 Materials(c.rafts, "R") + R"(, "SkinsUnit": )" + Materials(c.units, "U") + "}]}";
        try {
            Engine::Instantiate(Engine::Resources::AddTemplate("Tests/BadSkinTable", json));
            ADD_FAILURE() << c.says << ": no error";
        } catch (const Engine::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// Built on the plain engine fixture, so the table can come only from the scene content loaded in
// the test.
class GameSceneSkinsTest : public Engine::Testing::EngineFixture {};

TEST_F(GameSceneSkinsTest, TheGameSceneCarriesTheSkinTable)
{
    Engine::SceneFiles::Populate(*scene, std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content", "Game");
    // Skins count from 0, so the last of the 8 is number 7, hence the name "SkinRaft7" below.
    const auto skin = SkinCollector::GetColor(SkinCollector::kSkinCount - 1);
    const auto neutral = SkinCollector::GetDefaultSkin();
    ASSERT_TRUE(skin && neutral);
    EXPECT_EQ(skin->name, "SkinRaft7");
    EXPECT_EQ(neutral->name, "RaftBorder");
}

} // namespace
} // namespace Velk::Skins
