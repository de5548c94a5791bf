// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pixel decoders as stored objects.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Exchange/LegacyClassRenames.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/DecoderTexture.h"
#include "../../VimorSDKTestSupport.h"

namespace decoderTextureTest
{
using DecoderTextures = renderertest::RendererTest;

// Follows the import steps in order: parse the text, resolve the renamed class, then create the
// object. The spelling with a capital D must end up as the same class that the current spelling
// names.
TEST_F (DecoderTextures, AStateOfTheOlderPlanarClassNameLoadsAsThePlanarDecoder)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'Planar3DToTexture {alphaScaleFactor = 0.5}", "old");
    ASSERT_NE (state, nullptr) << errors;
    // As the importer does for every pointed state and a document for its content.
    EXPECT_EQ (qel::getUpgradedClass (*state), qel::classOf<vimor::Planar3dToTexture>());
    // A null result leaves the parsed class expression as it is; without the replacement, creation
    // would start from the old name.
    if (auto* upgraded = qel::upgradeClassExpression (*state))
        state->setClassExpression (upgraded);
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* decoder = loaded.as<vimor::Planar3dToTexture>();
    ASSERT_NE (decoder, nullptr) << errors;
    EXPECT_EQ (decoder->getClass()->getName(), "Planar3dToTexture");
    // The 0.5 comes from the old text, so the property must survive the rename as well as the
    // class.
    EXPECT_DOUBLE_EQ (decoder->alphaScaleFactor.getValue(), 0.5);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

} // namespace decoderTextureTest
