#include "SkinFixture.h"

#include "platform/content/ContentError.h"

#include <string>

namespace Velk::Skins {
namespace {

class SkinCollectorTest : public Testing::SkinFixture {};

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

} // namespace
} // namespace Velk::Skins
