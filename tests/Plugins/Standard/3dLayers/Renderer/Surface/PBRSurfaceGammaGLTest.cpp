// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The PBR surface renderer on Mesa at composition gamma 2.2: the node still draws, and the
// renderer's validity check then asks for linear colour space; a draw at gamma 1 clears that.
#include "../LitSceneGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"

namespace pbrSurfaceGammaGLTest
{
using PBRSurfaceGammaGLTest = litscenetest::LitSceneGLTest;

TEST_F (PBRSurfaceGammaGLTest, AtGamma22TheNodeDrawsAndTheCheckAsksForLinearColourSpace)
{
    auto* renderer = scenetest::make<vimor::NodeRenderer> ("PBRSurfaceNodeRenderer");
    ASSERT_NE (renderer, nullptr);
    litscenetest::Holder<vimor::Node> node (makePlaneNode (renderer));
    qel::SuccessStatus status;
    EXPECT_TRUE (renderer->checkValidity (status)) << "linear until the first draw";

    for (const double gamma : { 2.2, 1.0 })
    {
        SCOPED_TRACE (gamma);
        draw (
            *node,
            [&] {
                for (const auto& p : samplePixels())
                {
                    const auto pixel = readFloat (p[0], p[1]);
                    EXPECT_GT (pixel.r, 0.01f) << p[0] << ", " << p[1];
                    EXPECT_FLOAT_EQ (pixel.a, 1.0f) << p[0] << ", " << p[1];
                }
            },
            gamma);
        qel::SuccessStatus after;
        const bool valid = renderer->checkValidity (after);
        EXPECT_EQ (valid, gamma == 1.0);
        EXPECT_EQ (after.getMessage(), gamma == 1.0 ? juce::String() : juce::String ("PBR require working in linear color space to be correct, please put your compo gamma to linear"));
    }
}

} // namespace pbrSurfaceGammaGLTest
