/*
 * Checks that a scene load is queued by LoadScene and carried out at the end of the frame, while
 * LoadNow acts at once. The fixture registers two scenes with a builder that records each index in
 * loads and creates one object named after the scene, so a test can tell from either which scene
 * was built.
 */
#include "support/EngineFixture.h"

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace Engine::Testing {
namespace {

class SceneManagerTest : public EngineFixture {
protected:
    std::vector<int> loads;
    SceneManagerTest()
    {
        // The builder captures this, so it writes to the loads of the running test; a scene's
        // build index is its position in the name list.
        SceneManager::Configure({"Boot", "Game"}, [this](Scene&, int index) {
            loads.push_back(index);
            GameObject::Create(index == 0 ? "BootThing" : "GameThing");
        });
    }
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsOnlyDontDestroyOnLoad)
{
    SceneManager::LoadNow(*scene, 0);
    Ref<GameObject> boot(GameObject::Find("BootThing"));
    GameObject* keeper = Make("Keeper");
    GameObject* keeperChild = Make("KeeperChild");
    keeperChild->transform()->SetParent(keeper->transform());
    Object::DontDestroyOnLoad(keeperChild); // keeps its whole root
    Ref<GameObject> keeperRef(keeper);

    SceneManager::LoadScene(1);
    EXPECT_TRUE(boot) << "nothing changes until the frame ends";
    EXPECT_EQ(loads, (std::vector<int>{0}));
    Step();
    EXPECT_FALSE(boot);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(keeper->transform()->childCount(), 1);
    EXPECT_NE(GameObject::Find("GameThing"), nullptr);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
    // The load comes after the frame's time has advanced, so the level clock still reads zero when
    // Step returns.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST_F(SceneManagerTest, AnIndexOutsideTheBuildListIsRefusedWithALogLine)
{
    LogCapture capture;
    SceneManager::LoadScene(5);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "build index 5"));
}

} // namespace
} // namespace Engine::Testing
