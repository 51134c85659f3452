/*
 * Checks a helper that adds a second camera under the main one, drawing the scene's normals into a
 * texture published as _CameraNormalsTexture. The fixture adds and fills in the components; the
 * helper does its work in the first Step(), so the tests change its shader or downsample before
 * that. The first test follows the result from the texture, through the copied camera settings, to
 * the draw order. The last one covers CameraDepthTextureMode, which passes its field on to the
 * Camera beside it.
 */
#include "support/EngineFixture.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/render/NullCameraRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "utility/CameraDepthTextureMode.h"
#include "utility/NormalsReplacementShader.h"

namespace Velk::Utility {
namespace {

using Engine::Camera;

class NormalsReplacementShaderTest : public Engine::Testing::EngineFixture {
protected:
    NormalsReplacementShaderTest()
    {
        // Both sides divide evenly by 2 and 4, so the halved size is 32 x 20 and the quartered one
        // 16 x 10.
        Engine::Screen::SetSize(64, 40);
        rig = Make("Rig");
        rig->transform()->SetPosition({0.0f, 20.0f, -10.0f});
        Engine::GameObject* object = Make("Main Camera");
        object->SetTag("MainCamera");
        // The rig is away from the origin and the camera has its own local offset, so a helper
        // camera that did not end up exactly on the source would fail the position check.
        object->transform()->SetParent(rig->transform(), false);
        object->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        object->transform()->SetEulerAngles({60.0f, 10.0f, 0.0f});
        source = object->AddComponent<Camera>();
        source->fieldOfView = 42.0f;
        source->farClipPlane = 321.0f;
        source->depth = 2.0f;
        helper = object->AddComponent<NormalsReplacementShader>();
        helper->normalsShader = Engine::Shader::Find(Engine::Shader::kNormals);
    }

    Engine::GameObject* rig = nullptr;
    Camera* source = nullptr;
    NormalsReplacementShader* helper = nullptr;
};

TEST_F(NormalsReplacementShaderTest, FirstFrameMakesANormalsCameraThatDrawsFirstIntoThePublishedTexture)
{
    Step();

    ASSERT_TRUE(helper->renderTexture);
    // Half the picture each way by default.
    EXPECT_EQ(helper->renderTexture->width(), 32);
    EXPECT_EQ(helper->renderTexture->height(), 20);
    EXPECT_EQ(helper->renderTexture->depthBits(), 24);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture("_CameraNormalsTexture"), helper->renderTexture);

    Camera* normals = helper->camera.get();
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->gameObject()->name, "Normals camera");
    EXPECT_EQ(normals->transform()->parent(), source->transform());
    // Sees exactly what the source camera sees.
    EXPECT_LT((normals->transform()->position() - source->transform()->position()).magnitude(), 1e-4f);
    EXPECT_FLOAT_EQ(normals->fieldOfView, 42.0f);
    EXPECT_FLOAT_EQ(normals->farClipPlane, 321.0f);
    // One below the source's depth of 2: cameras draw from low to high depth, so the normals are
    // ready when the main view is drawn.
    EXPECT_FLOAT_EQ(normals->depth, 1.0f);
    EXPECT_EQ(normals->targetTexture, helper->renderTexture);
    ASSERT_TRUE(normals->replacementShader());
    EXPECT_EQ(normals->replacementShader()->name, Engine::Shader::kNormals);
    EXPECT_EQ(normals->replacementTag(), "RenderType");

    // The helper never becomes the view, and it draws before it.
    EXPECT_EQ(Camera::main(), source);
    const auto order = Camera::InDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], normals);
    // A single RenderAll() gives a single draw, so neither the earlier Step() nor the source
    // camera has drawn into this texture.
    Engine::NullCameraRenderer::RenderAll();
    EXPECT_EQ(helper->renderTexture->drawCount, 1u);
}

TEST_F(NormalsReplacementShaderTest, EvenUntaggedTheSourceStaysTheMainCamera)
{
    source->gameObject()->SetTag("Untagged");
    Step();
    EXPECT_EQ(Camera::main(), source);
}

TEST_F(NormalsReplacementShaderTest, MissingCameraOrShaderIsReportedAndPublishesNothing)
{
    // Cleared before the first Step(), as that is when the helper would create its camera and
    // texture.
    helper->normalsShader.reset();
    Engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no normalsShader"));
    EXPECT_FALSE(Engine::Shader::GetGlobalTexture("_CameraNormalsTexture"));
    EXPECT_EQ(Camera::allCameras().size(), 1u);

    Engine::GameObject* bare = Make("NoCamera");
    bare->AddComponent<NormalsReplacementShader>()->normalsShader = Engine::Shader::Find(Engine::Shader::kNormals);
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "needs a Camera on the same object"));
}

TEST_F(NormalsReplacementShaderTest, DownsampleSetsTheTextureSizeAndBelowOneDrawsFullSize)
{
    struct Case {
        int downsample;
        int width, height;
        bool warned;
    };
    // 64 / 100 and 40 / 100 are below one pixel, so the size is held at 1 x 1. 0 cannot be a
    // divisor, so it counts as 1 and logs a warning.
    for (const Case c : {Case{1, 64, 40, false}, Case{4, 16, 10, false}, Case{100, 1, 1, false}, Case{0, 64, 40, true}}) {
        SCOPED_TRACE(c.downsample);
        Engine::GameObject* object = Make("Camera " + std::to_string(c.downsample));
        object->AddComponent<Camera>();
        auto* h = object->AddComponent<NormalsReplacementShader>();
        h->normalsShader = Engine::Shader::Find(Engine::Shader::kNormals);
        h->downsample = c.downsample;
        Engine::LogCapture log;
        Step();
        ASSERT_TRUE(h->renderTexture);
        EXPECT_EQ(h->renderTexture->width(), c.width);
        EXPECT_EQ(h->renderTexture->height(), c.height);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "is below 1"), c.warned);
    }
}

TEST_F(NormalsReplacementShaderTest, DepthTextureModeIsSetAtCreationAndOnEdit)
{
    auto* mode = source->gameObject()->AddComponent<CameraDepthTextureMode>();
    // Added by code, so it woke with its default before the value below.
    EXPECT_EQ(source->depthTextureMode, Engine::DepthTextureMode::None);
    mode->depthTextureMode = Engine::DepthTextureMode::DepthNormals;
    // No Step() runs between the edit and the check, so OnValidate() itself has to hand the value
    // to the Camera.
    mode->OnValidate();
    EXPECT_EQ(source->depthTextureMode, Engine::DepthTextureMode::DepthNormals);
}

} // namespace
} // namespace Velk::Utility
