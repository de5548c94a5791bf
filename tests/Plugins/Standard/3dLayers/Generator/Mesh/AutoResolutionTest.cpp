// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The auto-resolution plane and frustum: sizes and grids from the enclosing composition's pixels,
// changes acted on only on the rendering thread, the matrix following the target resolution, and
// the frustum's projections into texture coordinates.
#include "../../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionFrustum.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionPlaneNodeGenerator.h"

#include <glm/gtc/constants.hpp>

#include <thread>

namespace autoResolutionTest
{
using Counts = std::pair<std::int64_t, std::int64_t>;

/** A renderer whose target has a chosen resolution. */
class TargetRenderer : public vimor::DummyGraphicsRenderer
{
public:
    std::pair<int, int> getTargetResolution() override { return resolution; }
    std::pair<int, int> resolution { 0, 0 };
};

/**
    A 1920 x 1080 composition holding a node with an auto-resolution plane and a camera with an
    auto-resolution frustum; the test thread is the rendering service's.
*/
class AutoResolution : public _3dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The element test classes first: their stand-in "Compo" gives way to the layer component's.
        compoTestSupport::ensureCompoLibraries();
        PluginSuite::SetUpTestSuite();
        serviceTestSupport::ensureServiceClasses();
    }

    void SetUp() override
    {
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        // The layer tests' stand-in may hold the name "Compo": the class itself is asked.
        auto* compoClass = qel::classOf<vimor::Compo>();
        ASSERT_NE (compoClass, nullptr);
        compo = dynamic_cast<vimor::Compo*> (compoClass->createObject (nullptr));
        ASSERT_NE (compo, nullptr);
        compo->addReference();
        compo->rasterizer.resolution.setSize (1920, 1080, true);
        auto* node = compoTestSupport::make<vimor::Node> ("Node");
        plane = compoTestSupport::make<vimor::AutoResolutionPlaneNodeGenerator> ("AutoResolutionPlaneNodeGenerator");
        ASSERT_TRUE (node != nullptr && plane != nullptr);
        node->generator.set (plane, true);
        compo->renderables.append (node, true);
        auto* camera = compoTestSupport::make<vimor::AffineCamera> ("AffineCamera");
        frustum = compoTestSupport::make<vimor::AutoResolutionFrustum> ("AutoResolutionFrustum");
        ASSERT_TRUE (camera != nullptr && frustum != nullptr);
        camera->frustum.set (frustum, true);
        compo->cameras.append (camera, true);
    }

    void TearDown() override
    {
        if (compo != nullptr)
            compo->releaseReference();
        program.reset();
    }

    /** The plane's precision (x, y). */
    Counts precision()
    {
        auto* geometry = plane->getPlaneGeometry();
        return { geometry->precision.x.getValue(), geometry->precision.y.getValue() };
    }

    /** The decorator's scale along x and z. */
    glm::vec2 scale() const
    {
        const auto m = plane->getTransformDecorator().localMatrix.getMatrix();
        return { m[0][0], m[2][2] };
    }

    /** The texture coordinates the frustum's projection maps p to. */
    glm::vec2 toTexture (glm::vec3 p) const
    {
        const auto clip = frustum->getProjectionMatrix() * glm::vec4 (p, 1.0f);
        return glm::vec2 (clip) / clip.w;
    }

    serviceTestSupport::TestService rendering { "rendering" };
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    vimor::Compo* compo = nullptr;
    vimor::AutoResolutionPlaneNodeGenerator* plane = nullptr;
    vimor::AutoResolutionFrustum* frustum = nullptr;
};

TEST_F (AutoResolution, ThePlaneTakesTheCompositionsSizeAndOneSegmentPerSpacing)
{
    auto* cls = plane->getClass();
    EXPECT_EQ (cls->getString ("requiresAncestorOfClass", {}), "CompoBasedLayerModifier");
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "pixelsSpacing", "pitch" })); // not the plane's

    // 1920 x 1080 pixels of 1 mm: 1.92 m by 1.08 m.
    const auto m = plane->getLocalMatrix();
    EXPECT_FLOAT_EQ (m[0][0], 1.92f);
    EXPECT_FLOAT_EQ (m[1][1], 1.0f);
    EXPECT_FLOAT_EQ (m[2][2], 1.08f);

    struct Case
    {
        double width, height;
        std::int64_t x, y;
    };
    const Case cases[] = { { 10, 10, 192, 108 }, { 4000, 4000, 1, 1 }, { 7, 3, 274, 360 }, { -3, 2, 1, 540 }, { 2000, 1079, 1, 1 } };
    for (const auto& c : cases)
    {
        plane->pixelsSpacing.linked.setValue (false, true);
        plane->pixelsSpacing.setSize (c.width, c.height);
        EXPECT_EQ (precision(), Counts (c.x, c.y)) << c.width << " x " << c.height;
    }
    // A zero extent leaves the precision as it was.
    plane->pixelsSpacing.setSize (10.0, 10.0);
    plane->pixelsSpacing.setWidth (0.0);
    EXPECT_EQ (precision(), Counts (192, 108));
    plane->pixelsSpacing.setSize (20.0, 20.0);
    plane->pixelsSpacing.setHeight (0.0);
    EXPECT_EQ (precision(), Counts (96, 54));
    // The matrix follows pitch.
    plane->pitch.linked.setValue (false, true);
    plane->pitch.setSize (2.0, 0.5);
    EXPECT_FLOAT_EQ (scale().x, 3.84f);
    EXPECT_FLOAT_EQ (scale().y, 0.54f);
}

TEST_F (AutoResolution, WithoutACompositionThePlaneIsFlatAndHasOneSegment)
{
    auto* loose = compoTestSupport::make<vimor::AutoResolutionPlaneNodeGenerator> ("AutoResolutionPlaneNodeGenerator");
    layer3dtest::Held<vimor::AutoResolutionPlaneNodeGenerator> held ("AutoResolutionPlaneNodeGenerator");
    delete loose;
    EXPECT_EQ (held->getCompositionResolution(), glm::vec2 (0.0f));
    const auto m = held->getLocalMatrix();
    EXPECT_EQ (m[0][0], 0.0f);
    EXPECT_EQ (m[2][2], 0.0f);
    held->pixelsSpacing.setSize (20.0, 20.0);
    EXPECT_EQ (held->getPlaneGeometry()->precision.x.getValue(), 1);
    EXPECT_EQ (held->getPlaneGeometry()->precision.y.getValue(), 1);
}

TEST_F (AutoResolution, ChangesActOnlyOnTheRenderingThreadAndWhileActive)
{
    plane->pixelsSpacing.setSize (12.0, 12.0);
    ASSERT_EQ (precision(), Counts (160, 90));
    std::thread other ([this] { plane->pixelsSpacing.setSize (20.0, 20.0); });
    other.join();
    EXPECT_EQ (precision(), Counts (160, 90));

    plane->setActivation (qel::ActivationState::inactive);
    plane->pixelsSpacing.setSize (40.0, 40.0);
    EXPECT_EQ (precision(), Counts (160, 90));
    plane->setActivation (qel::ActivationState::active);
    plane->pixelsSpacing.setSize (30.0, 30.0);
    EXPECT_EQ (precision(), Counts (64, 36));

    // A spacing whose grid would pass the vertex bound is refused and reported.
    struct Recorder : qel::ExecutionContextView
    {
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    qel::getExecutionContext()->addView (recorder);
    plane->pixelsSpacing.setSize (0.1, 0.1);
    qel::getExecutionContext()->removeView (recorder);
    // The width's change alone gives 19201 x 37 vertices; with the height's, 19201 x 10801 are too many.
    EXPECT_EQ (precision(), Counts (19200, 36));
    ASSERT_EQ (errors.size(), 1) << errors.joinIntoString ("\n");
    EXPECT_TRUE (errors[0].startsWith ("Too many vertices: 207390001")) << errors[0];
}

TEST_F (AutoResolution, ANewTargetResolutionRecomputesTheMatrixOnce)
{
    TargetRenderer renderer;
    renderer.resolution = { 1920, 1080 };
    EXPECT_EQ (plane->getGeometry (renderer), plane->getPlaneGeometry());
    EXPECT_FLOAT_EQ (scale().x, 1.92f);

    // The composition grows, the target does not: the matrix stays.
    compo->rasterizer.resolution.setSize (3840, 2160, true);
    plane->getGeometry (renderer);
    EXPECT_FLOAT_EQ (scale().x, 1.92f);
    // A new target resolution takes the composition's size.
    renderer.resolution = { 3840, 2160 };
    plane->getGeometry (renderer);
    EXPECT_FLOAT_EQ (scale().x, 3.84f);
    EXPECT_FLOAT_EQ (scale().y, 2.16f);
    // The grid does not follow until the spacing is set again.
    plane->pixelsSpacing.setSize (20.0, 20.0);
    EXPECT_EQ (precision(), Counts (192, 108));
}

TEST_F (AutoResolution, TheFrustumFramesThePhysicalSizeInTextureCoordinates)
{
    EXPECT_EQ (frustum->getClass()->getString ("requiresAncestorOfClass", {}), "CompoBasedLayerModifier");
    EXPECT_FLOAT_EQ (frustum->getPhysicalSize().x, 1.92f);
    EXPECT_FLOAT_EQ (frustum->getPhysicalSize().y, 1.08f);
    EXPECT_FLOAT_EQ (frustum->getAspectRatio(), 1920.0f / 1080.0f);
    EXPECT_EQ (frustum->clippingDistances.getNear(), -100.0);
    EXPECT_EQ (frustum->clippingDistances.getFar(), 100.0);

    // Half perspective: 85 degrees, the plane's corners on the texture's.
    EXPECT_TRUE (frustum->isPerspective());
    const auto fitted = frustum->computeFittedProjection ({ 1.92f, 1.08f });
    EXPECT_NEAR (1.0f / fitted[1][1], std::tan (glm::radians (42.5f)), 1e-5f);
    EXPECT_NEAR (fitted[3][3] - fitted[3][2] * 0.0f, 0.54f / std::tan (glm::radians (42.5f)), 1e-4f); // w of the origin: d
    const std::pair<glm::vec3, glm::vec2> corners[] = {
        { { -0.96f, 0.54f, 0.0f }, { 0.0f, 0.0f } },
        { { 0.96f, 0.54f, 0.0f }, { 1.0f, 0.0f } },
        { { -0.96f, -0.54f, 0.0f }, { 0.0f, 1.0f } },
        { { 0.96f, -0.54f, 0.0f }, { 1.0f, 1.0f } },
        { { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.5f } },
    };
    for (const auto& [p, uv] : corners)
    {
        EXPECT_NEAR (toTexture (p).x, uv.x, 1e-5f) << p.x << ", " << p.y;
        EXPECT_NEAR (toTexture (p).y, uv.y, 1e-5f) << p.x << ", " << p.y;
    }

    // A canvas twice as large with the same shape: the plane's new corners meet the texture's.
    compo->rasterizer.resolution.setSize (3840, 2160, true);
    for (const auto& [p, uv] : corners)
    {
        EXPECT_NEAR (toTexture (p * 2.0f).x, uv.x, 1e-5f) << "grown " << p.x << ", " << p.y;
        EXPECT_NEAR (toTexture (p * 2.0f).y, uv.y, 1e-5f) << "grown " << p.x << ", " << p.y;
    }
    compo->rasterizer.resolution.setSize (1920, 1080, true);

    // 0 and 0.005 (0.85 degrees) are orthographic: x' = 2x / w, z' = -z / 100.
    for (const double amount : { 0.0, 0.005 })
    {
        frustum->perspectiveAmount.setValue (amount);
        EXPECT_EQ (frustum->isPerspective(), amount > 0.0);
        const auto ortho = frustum->computeFittedProjection ({ 1.92f, 1.08f });
        EXPECT_FLOAT_EQ (ortho[0][0], 2.0f / 1.92f) << amount;
        EXPECT_FLOAT_EQ (ortho[1][1], 2.0f / 1.08f) << amount;
        EXPECT_FLOAT_EQ (ortho[2][2], -0.01f) << amount;
        EXPECT_EQ (ortho[2][3], 0.0f) << amount;
        for (const auto& [p, uv] : corners)
            EXPECT_NEAR (toTexture (p + glm::vec3 (0.0f, 0.0f, 3.0f)).x, uv.x, 1e-5f) << amount;
    }
    // A zero size counts as 2^-23.
    EXPECT_FLOAT_EQ (frustum->computeFittedProjection ({ 0.0f, 1.0f })[0][0], 2.0f / 1.1920929e-7f);

    // The custom ratio is hidden; the others are not.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (frustum->isVariableVisible (&frustum->customAspectRatio, declarator));
    EXPECT_TRUE (frustum->isVariableVisible (&frustum->pitch, declarator));
    EXPECT_TRUE (frustum->affectsProjection (&frustum->pitch));
    EXPECT_TRUE (frustum->affectsProjection (&frustum->perspectiveAmount));
    EXPECT_TRUE (frustum->affectsProjection (&frustum->clippingDistances));
    EXPECT_FALSE (frustum->affectsProjection (&frustum->customAspectRatio));

    // A canvas of zero height: ratio 1.
    compo->rasterizer.resolution.linked.setValue (false, true);
    compo->rasterizer.resolution.setSize (1920, 0, true);
    EXPECT_EQ (frustum->getAspectRatio(), 1.0f);
}

} // namespace autoResolutionTest
