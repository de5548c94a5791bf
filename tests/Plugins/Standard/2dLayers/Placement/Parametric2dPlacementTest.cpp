// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../_2dLayersTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace parametric2dPlacementTest
{
using _2dLayersTestSupport::PluginSuite;
using ParametricPlacements = PluginSuite;

constexpr float pi = glm::pi<float>();

/** A canvas of a fixed resolution (and no size). */
struct FixedCanvas : vimor::Canvas
{
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution { 0.0f };
};

/** Holds a placement between a target canvas and a content canvas. */
class PlacementHost : public qel::Object, public vimor::CanvasProvider
{
public:
    PlacementHost (glm::vec2 targetResolution, glm::vec2 contentResolution)
    {
        target.resolution = targetResolution;
        content.resolution = contentResolution;
        // The parent is set before the placement goes in, as the placement's canvases come from
        // this host.
        pointer.setParent (this);
        auto* cls = qel::findClassByName ("Parametric2dPlacement");
        // If the class is not registered the placement stays null, which a test can assert on,
        // instead of the constructor dereferencing a null class.
        placement = cls != nullptr ? static_cast<vimor::Parametric2dPlacement*> (cls->createObject (nullptr)) : nullptr;
        pointer.set (placement, false);
    }
    ~PlacementHost() override { pointer.set (nullptr, false); }

    // The placement itself is measured against the target, while what lies inside it is measured
    // against the content. Swapping the two would invert the scale factors expected below.
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &target; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return &content; }

    FixedCanvas target, content;
    qel::OwnedPointer<vimor::Placement2d> pointer;
    vimor::Parametric2dPlacement* placement = nullptr;
};

// Gives the largest absolute difference between matching elements, so one tolerance bounds the
// whole matrix. glm matrices are indexed by column first, then row.
float maxDifference (const glm::mat4& a, const glm::mat4& b)
{
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            d = std::max (d, std::abs (a[c][r] - b[c][r]));
    return d;
}

// The cast is unchecked, so T has to be the named class or one of its bases, and the name has to
// be registered. Each caller hands the new object to a placement's scale pointer.
template <class T>
T* makeScale (const char* name)
{
    return static_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
}

// Imports the text into an existing object and returns the importer's success. The reports are
// dropped here, so a test that needs their wording builds the importer itself.
bool load (qel::Object& object, const juce::String& text)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    qel::ObjectImporter importer (context, qel::State::parse (context, text, "test"));
    return importer.importObject (object);
}

//==============================================================================
TEST_F (ParametricPlacements, ADefaultPlacementOnItsOwnSizeIsTheIdentity)
{
    PlacementHost host ({ 1920, 1080 }, { 1920, 1080 });
    ASSERT_NE (host.placement, nullptr);
    EXPECT_LT (maxDifference (host.placement->getMatrix(), glm::mat4 (1.0f)), 1e-6f);
}

TEST_F (ParametricPlacements, HalfSizeContentScalesByHalfAndStretchingKeepsThePicture)
{
    // Content of 960 by 540 on a target of 1920 by 1080 covers 960 / 1920 = 0.5 of each axis at
    // the default factor.
    PlacementHost host ({ 1920, 1080 }, { 960, 540 });
    auto& placement = *host.placement;
    EXPECT_EQ (placement.scale.get()->getScale(), glm::vec2 (0.5f, 0.5f));
    const auto before = placement.getMatrix();

    auto* size = makeScale<vimor::SizePlacement2dScale> ("SizePlacement2dScale");
    ASSERT_TRUE (placement.scale.get()->canConvertTo (*size));
    // The new scale takes over the old one's effect while the old one is still installed in the
    // placement, and only then replaces it. After the swap the old object can no longer be relied
    // on.
    placement.scale.get()->convertTo (*size);
    placement.scale.set (size, true);
    EXPECT_FLOAT_EQ ((float) size->size.getWidth(), 0.5f);
    EXPECT_FLOAT_EQ ((float) size->size.getHeight(), 0.5f);
    EXPECT_LT (maxDifference (placement.getMatrix(), before), 1e-6f);
}

TEST_F (ParametricPlacements, TurnedPastAQuarterTheRotationIsStoredWithBothFlips)
{
    PlacementHost source ({ 1920, 1080 }, { 960, 540 }), copy ({ 1920, 1080 }, { 960, 540 });
    // The angle of 2π/3 is 120 degrees. Flipping both axes equals a half turn, so 120 - 180 = -60
    // degrees with both flips describes the same picture, and that is the form read back.
    source.placement->rotation.setValue (2.0 * glm::pi<double>() / 3.0);
    copy.placement->setFromMatrix (source.placement->getMatrix());
    EXPECT_NEAR (copy.placement->rotation.getValue(), -glm::pi<double>() / 3.0, 1e-5);
    EXPECT_TRUE (copy.placement->horizontalFlip.getValue());
    EXPECT_TRUE (copy.placement->verticalFlip.getValue());
    EXPECT_LT (maxDifference (copy.placement->getMatrix(), source.placement->getMatrix()), 1e-5f);

    // These angles come back without flips. 1.5 lies just below a quarter turn (about 1.571), and
    // -2.5 is kept although it is past one in the negative direction. The copy still has both
    // flips set from above, so this also shows that reading a matrix clears them.
    for (float angle : { 0.3f, -1.2f, -2.5f, 1.5f })
    {
        source.placement->rotation.setValue (angle);
        copy.placement->setFromMatrix (source.placement->getMatrix());
        EXPECT_NEAR (copy.placement->rotation.getValue(), angle, 1e-5) << angle;
        EXPECT_FALSE (copy.placement->horizontalFlip.getValue()) << angle;
        EXPECT_FALSE (copy.placement->verticalFlip.getValue()) << angle;
    }
}

TEST_F (ParametricPlacements, SetFromMatrixRoundTripsRotationsFlipsAndScales)
{
    struct Case
    {
        float rotation;
        bool horizontal, vertical;
        glm::vec2 factor, position;
    };
    // Each row combines a rotation, flips, a scale factor that may differ per axis, and a
    // position, which may lie on the target's edge.
    const Case cases[] = { { 0.0f, false, false, { 1.0f, 1.0f }, { 0.5f, 0.5f } }, { 0.7f, false, false, { 0.5f, 2.0f }, { 0.2f, 0.8f } }, { -2.0f, true, false, { 1.5f, 0.25f }, { 0.6f, 0.1f } }, { 2.8f, false, true, { 0.75f, 0.75f }, { 0.0f, 1.0f } }, { pi / 2.0f, true, true, { 3.0f, 1.0f }, { 0.3f, 0.3f } } };
    // The wide target has different scales along its axes, so a rotation that ignored the aspect
    // ratio could pass on the square target but not on this one.
    for (auto target : { glm::vec2 (1920, 1080), glm::vec2 (512, 512) })
        for (auto& c : cases)
        {
            PlacementHost source (target, { 640, 480 }), copy (target, { 640, 480 });
            auto& p = *source.placement;
            p.rotation.setValue (c.rotation);
            p.horizontalFlip.setValue (c.horizontal);
            p.verticalFlip.setValue (c.vertical);
            p.position.setVector (c.position);
            p.anchor.setVector ({ 0.25f, 0.75f });
            // Anchor and position both shift the picture, so a matrix alone does not tell them
            // apart. The copy therefore gets the source's anchor before it reads the matrix.
            copy.placement->anchor.setVector ({ 0.25f, 0.75f });
            static_cast<vimor::ScaleFactorPlacement2dScale*> (p.scale.get())->scaleFactor.setSize (c.factor.x, c.factor.y, false);
            copy.placement->setFromMatrix (p.getMatrix());
            // The matrices are compared and not the parameters, because different rotations and
            // flips can give the same matrix.
            EXPECT_LT (maxDifference (copy.placement->getMatrix(), p.getMatrix()), 1e-5f) << "rotation " << c.rotation << " on " << target.x << "x" << target.y;
        }
}

TEST_F (ParametricPlacements, SnappingMovesThePositionToWholePixels)
{
    PlacementHost host ({ 100, 50 }, { 100, 50 }), source ({ 100, 50 }, { 100, 50 });
    source.placement->position.setVector ({ 0.5043f, 0.2149f });
    // The last argument turns snapping on. On 100 by 50 pixels, 0.5043 * 100 = 50.43 goes to 50,
    // which is 0.5, and 0.2149 * 50 = 10.745 goes to 11, which is 0.22.
    host.placement->transformControlPoints (*source.placement, glm::mat3 (1.0f), true);
    EXPECT_NEAR (host.placement->position.getVector().x, 0.5f, 1e-6f);
    EXPECT_NEAR (host.placement->position.getVector().y, 0.22f, 1e-6f);

    // Without a target resolution (a size scale, so that the matrix stays decomposable).
    PlacementHost unsized ({ 0, 0 }, { 0, 0 }), unsizedSource ({ 0, 0 }, { 0, 0 });
    auto* size = makeScale<vimor::SizePlacement2dScale> ("SizePlacement2dScale");
    size->setScale ({ 0.5f, 0.5f });
    unsizedSource.placement->scale.set (size, true);
    unsizedSource.placement->position.setVector ({ 0.5043f, 0.2149f });
    unsized.placement->transformControlPoints (*unsizedSource.placement, glm::mat3 (1.0f), true);
    // With a target resolution of zero there is no pixel grid to snap to, so the position stays as
    // it was.
    EXPECT_NEAR (unsized.placement->position.getVector().x, 0.5043f, 1e-5f);
}

TEST_F (ParametricPlacements, StoredScalesOfEveryFormLoad)
{
    PlacementHost host ({ 1920, 1080 }, { 1920, 1080 });
    auto& scale = host.placement->scale;
    struct Case
    {
        const char* text;
        const char* className;
        glm::vec2 values;
    };
    // Each row gives a stored form, the class it has to load as and its two values. Forms that
    // stretch or are absolute become a size scale, and the relative one becomes a scale factor.
    for (auto& c : { Case { "{stretch = True, size = {width=1.0,height=1.0,linked=True}}", "SizePlacement2dScale", { 1.0f, 1.0f } },
                     Case { "{scaleFactor = {width = 0.5, height = 0.5}}", "ScaleFactorPlacement2dScale", { 0.5f, 0.5f } },
                     Case { "{mode = \"relative\", ratio = {width = 2.0, height = 2.0, sourceUnit = \"pixels\", targetUnit = \"pixels\"}}", "ScaleFactorPlacement2dScale", { 2.0f, 2.0f } },
                     Case { "{mode = \"absolute\", size = {width = 0.25, height = 0.5}}", "SizePlacement2dScale", { 0.25f, 0.5f } } })
    {
        // Every row starts from a scale factor, so a row that expects a size scale shows that
        // loading replaced the object behind the pointer.
        scale.set (makeScale<vimor::Placement2dScale> ("ScaleFactorPlacement2dScale"), true);
        EXPECT_TRUE (load (scale, c.text)) << c.text;
        ASSERT_NE (scale.get(), nullptr);
        EXPECT_EQ (scale.get()->getClass()->getName(), c.className) << c.text;
        // The two scale classes keep their values under different names, so the name to look up
        // follows from the expected class.
        qel::Object* values = scale.get()->findVariable (juce::String (c.className) == "SizePlacement2dScale" ? "size" : "scaleFactor");
        auto* size = dynamic_cast<vimor::Size2d*> (values);
        ASSERT_NE (size, nullptr);
        EXPECT_FLOAT_EQ ((float) size->getWidth(), c.values.x) << c.text;
        EXPECT_FLOAT_EQ ((float) size->getHeight(), c.values.y) << c.text;
    }

    // An empty inline state keeps the scale; differing units fail and keep it too.
    auto* kept = scale.get();
    EXPECT_TRUE (load (scale, "{}"));
    // The pointer is compared, not the values: the scale object has to be the same one, not a new
    // one with equal contents.
    EXPECT_EQ (scale.get(), kept);
    renderertest::ScopedReports reports;
    juce::String text;
    qel::ToStringExecutionContext context (&text);
    qel::ObjectImporter importer (context, qel::State::parse (context, "{mode = \"relative\", ratio = {width = 2.0, height = 2.0, sourceUnit = \"percents\", targetUnit = \"pixels\"}}", "test"));
    EXPECT_FALSE (importer.importObject (scale));
    EXPECT_EQ (scale.get(), kept);
    EXPECT_TRUE (text.contains ("source unit \"percents\" differs from its target unit \"pixels\"")) << text;
}

TEST_F (ParametricPlacements, OlderAddressesResolveThroughTheScale)
{
    PlacementHost host ({ 1920, 1080 }, { 1920, 1080 });
    auto& scale = host.placement->scale;
    // The pointer forwards names to the scale it holds. With a scale factor inside, names of the
    // other form give null, while scaleFactor reaches the inner object itself.
    EXPECT_EQ (scale.getVariableByName ("stretch"), nullptr);
    EXPECT_EQ (scale.getVariableByName ("size"), nullptr);
    auto* factor = static_cast<vimor::ScaleFactorPlacement2dScale*> (scale.get());
    EXPECT_EQ (scale.getVariableByName ("scaleFactor"), &factor->scaleFactor);
}

TEST_F (ParametricPlacements, AFactorWithoutCanvasesKeepsItsValueAndWarns)
{
    FixedCanvas sized;
    sized.resolution = { 100, 100 };
    // The content has neither a size nor a resolution, so a factor has nothing to refer to.
    PlacementHost host ({ 100, 100 }, { 0, 0 });
    auto* factor = static_cast<vimor::ScaleFactorPlacement2dScale*> (host.placement->scale.get());
    factor->scaleFactor.setSize (0.4, 0.6, false);
    EXPECT_EQ (factor->getScale(), glm::vec2 (0.0f));
    // Without a reference the wanted scale cannot be turned into a factor, so the call leaves 0.4
    // and 0.6 in place instead of overwriting them.
    factor->setScale ({ 0.5f, 0.5f });
    EXPECT_FLOAT_EQ ((float) factor->scaleFactor.getWidth(), 0.4f);
    EXPECT_FLOAT_EQ ((float) factor->scaleFactor.getHeight(), 0.6f);
    qel::SuccessStatus status;
    EXPECT_FALSE (host.placement->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "The scale factor has no reference: the target and the content have neither both sizes nor both resolutions");
}

TEST_F (ParametricPlacements, AnUndecomposableMatrixChangesNothing)
{
    PlacementHost host ({ 1920, 1080 }, { 1920, 1080 });
    // A rotation other than the default makes a partial change or a reset visible in the
    // comparison below.
    host.placement->rotation.setValue (0.4);
    const auto before = host.placement->getMatrix();
    renderertest::ScopedReports reports;
    // A zero scale along x flattens the picture to a line, so the matrix has no inverse and no
    // rotation or scale can be recovered from it.
    EXPECT_FALSE (host.placement->trySetFromMatrix (glm::scale (glm::mat4 (1.0f), { 0.0f, 1.0f, 1.0f })));
    EXPECT_EQ (host.placement->getMatrix(), before);
    EXPECT_EQ (reports.count ("Cannot decompose the matrix"), 1);
}

TEST_F (ParametricPlacements, TheLibraryRegistersItsRowsInOrder)
{
    juce::StringArray names;
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Placement")->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "ObjectGrid2dVector Canvas2dTangent PointWithTangents2d PatchGridBased2dTransform* Fit2dPlacement Quadrilateral2dPlacement* "
                                           "Perspective2dPlacement Bilinear2dPlacement Bezier2dTransform Bezier2dPlacement Placement2dScale* SizePlacement2dScale "
                                           "ScaleFactorPlacement2dScale Placement2dScaleOwnedPointer Parametric2dPlacement PerspectiveInterpolation2dPlacement "
                                           "PerspectiveRemapping2dPlacement PolarCoordinates2dPlacement BezierPatch2dTransform BezierPatch2dPlacement");
    // Creating an abstract class gives null instead of an object, which code that creates classes
    // by name has to expect.
    EXPECT_EQ (qel::findClassByName ("Placement2dScale")->createObject (nullptr), nullptr);
    EXPECT_EQ (qel::findClassByName ("SizePlacement2dScale")->getString ("friendlyName", {}), "Stretch to Fit");
    EXPECT_EQ (qel::findClassByName ("ScaleFactorPlacement2dScale")->getString ("friendlyName", {}), "Scale factor");
}

} // namespace parametric2dPlacementTest
