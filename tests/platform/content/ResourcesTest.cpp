/*
 * Loads assets and templates from JSON files that each test writes into a scratch folder. The
 * fixture points the static content root at that folder and hands it back to the source tree
 * afterwards, so a test writes its files first and then loads them by a path relative to the
 * resources folder, without the extension. The cases cover sharing of loaded assets, reference
 * cycles and paths that leave the folder.
 */
#include "support/EngineFixture.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReference.h"
#include "platform/content/Resources.h"

#include <fstream>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

struct Chain : Asset {
    int Value = 0;
    AssetRef<Chain> Next;
    static const RecordFields<Chain>& Fields()
    {
        static const auto f = RecordFields<Chain>().Field("Value", &Chain::Value).Field("Next", &Chain::Next, AssetReference<Chain>());
        return f;
    }
};
FLOTSAM_ASSET(Chain, "Tests.Chain");

class ResourcesTest : public EngineFixture {
protected:
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the folder, so the constructor empties it first.
    fs::path root = fs::temp_directory_path() / ("flotsam-resources-" + std::to_string(::getpid()));
    ResourcesTest()
    {
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        Resources::SetContentRoot(root);
    }
    ~ResourcesTest() override
    {
        Resources::SetContentRoot(fs::path(FLOTSAM_SOURCE_DIR) / "content");
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& json)
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a load reads it.
        std::ofstream(root / "resources" / (path + ".json")) << json;
    }
};

TEST_F(ResourcesTest, AssetsLoadOnceAndFollowTheirReferences)
{
    Write("A", R"({"assetType": "Tests.Chain", "Value": 1, "Next": {"$asset": "B"}})");
    Write("B", R"({"assetType": "Tests.Chain", "Value": 2})");
    auto a = Resources::LoadAsset<Chain>("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Value, 1);
    ASSERT_TRUE(a->Next);
    EXPECT_EQ(a->Next->Value, 2);
    EXPECT_EQ(a->Next.get(), Resources::LoadAsset<Chain>("B").get()) << "one shared copy per path";
}

TEST_F(ResourcesTest, AnAssetThatRefersBackToItselfIsRefused)
{
    Write("A", R"({"assetType": "Tests.Chain", "Next": {"$asset": "B"}})");
    Write("B", R"({"assetType": "Tests.Chain", "Next": {"$asset": "A"}})");
    try {
        Resources::LoadAssetAny("A");
        ADD_FAILURE() << "a reference cycle was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("refers back to itself"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/Next"), std::string::npos) << e.what();
    }
}

TEST_F(ResourcesTest, PathsMayNotLeaveTheResourcesFolder)
{
    for (const char* bad : {"../settings", "/etc/passwd", "a/../../x", ""}) EXPECT_THROW(Resources::LoadTemplate(bad), ContentError) << bad;
    // Load answers a bad path with null where LoadTemplate throws.
    EXPECT_EQ(Resources::Load("../settings"), nullptr);
}

} // namespace
} // namespace Engine::Testing
