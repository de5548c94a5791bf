// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The layer colorizer on Mesa, on a plane node seen in perspective into an RGBA32F target at
// gamma 1: without a layer or a transform its program still generates and reads transparent
// black, in texture-coordinate and volume-coordinate mapping alike.
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../Renderer/LitSceneGLTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"

namespace layerColorizerGLTest
{
class LayerColorizerGLTest : public litscenetest::LitSceneGLTest
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        LitSceneGLTest::SetUpTestSuite();
    }
};

TEST_F (LayerColorizerGLTest, WithoutLayerOrTransformTheColorizerDrawsTransparentBlack)
{
    litscenetest::Holder<vimor::LayerColorizer> colorizer (scenetest::make<vimor::LayerColorizer> ("LayerColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    colorizer->layer.set (nullptr, true);
    colorizer->transform.set (nullptr, true);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makePlaneNode (user));

    for (auto mode : { vimor::VertexMaskPairPreset::uv, vimor::VertexMaskPairPreset::xz })
    {
        colorizer->mappingMode.setValue (mode);
        vimor::FrameInformation frame;
        colorizer->postUpdate (frame);
        // The node always has an input and a transform: an empty member fails program generation.
        auto* node2d = dynamic_cast<vimor::ExtractedTexture*> (colorizer->texture.get());
        ASSERT_NE (node2d, nullptr) << "the node is wired";
        EXPECT_NE (node2d->texture.get(), nullptr);
        EXPECT_NE (node2d->transform.get(), nullptr);
        draw (*node, [&] {
            for (const auto& p : samplePixels())
                EXPECT_EQ (readFloat (p[0], p[1]), glm::vec4 (0.0f)) << "mode " << (int) mode << " at " << p[0] << ", " << p[1];
        });
    }
}

} // namespace layerColorizerGLTest
