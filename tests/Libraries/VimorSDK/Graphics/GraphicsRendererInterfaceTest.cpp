// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"

namespace graphicsRendererInterfaceTest
{
using GraphicsRendererInterfaceTest = renderertest::GraphicsComponentTest;

// The dummy comes from the class registry by name, so the test covers its registration along with
// its answers. The two shader calls differ on null arguments: setFragmentColorShader accepts them,
// while useShaders refuses.
TEST_F (GraphicsRendererInterfaceTest, TheDummyRendererAnswersAsAQueryOnlyRenderer)
{
    vimortest::Held created (qel::findClassByName ("DummyGraphicsRenderer")->createObject (nullptr));
    auto* dummy = dynamic_cast<vimor::DummyGraphicsRenderer*> (created.object);
    ASSERT_NE (dummy, nullptr);
    EXPECT_TRUE (dummy->isInsideCamera());
    EXPECT_EQ (dummy->getBlendingMode(), vimor::BlendingMode::replace);
    EXPECT_TRUE (dummy->setFragmentColorShader (nullptr, nullptr));
    EXPECT_FALSE (dummy->useShaders (nullptr, nullptr, nullptr));
    EXPECT_DOUBLE_EQ (dummy->getRenderingGamma().getValue(), 2.2);
    EXPECT_EQ (dummy->getTargetResolution(), (std::pair<int, int> { 0, 0 }));
    EXPECT_EQ (dummy->getGraphicsContext(), nullptr);
    EXPECT_FALSE (dummy->beginTransformFeedback (nullptr, graphics::PrimitiveType::points));

    // The helper is a real object, yet the list stays empty: the dummy drops what it is given
    // instead of recording it.
    qel::Object recorded (qel::classOf<qel::Object>());
    dummy->helper (&recorded);
    EXPECT_TRUE (dummy->getHelpers().isEmpty());

    auto* resources = dummy->getStandardResources();
    ASSERT_NE (resources, nullptr);
    // This renderer is constructed directly and still answers the same pointer, so the standard
    // resources are shared between dummies and do not belong to one of them.
    vimor::DummyGraphicsRenderer other;
    EXPECT_EQ (other.getStandardResources(), resources);
}

TEST_F (GraphicsRendererInterfaceTest, BlendingModeValuesReadByIdentifierWithTheOneLabel)
{
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("BlendingMode"));
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getNumElements(), 30);
    // A value that has not been set reads as passThrough, so code that forgets to choose a mode
    // gets that one.
    vimor::BlendingMode fresh;
    EXPECT_EQ (fresh.get(), vimor::BlendingMode::passThrough);
    // Indices count from zero: with 30 elements the last one is 29, which reads "alpha" below.
    EXPECT_EQ (cls->findIndexByName ("linearDodge"), 12);
    EXPECT_EQ (cls->getElementLabel (12, "us-en"), "Linear Dodge (Add)");
    EXPECT_EQ (vimor::BlendingMode::getValueName (29), "alpha");
}

} // namespace graphicsRendererInterfaceTest
