// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace renderingParametersTest
{
using RenderingParameters = vimortest::SdkTest;
using vimor::DownSamplingFactor;

TEST_F (RenderingParameters, LinkedDownSamplingTakesTheStrongerReduction)
{
    vimor::DownSamplingFactors factors;
    // The link has to be off while the two differ; with it on, setting the height would overwrite
    // the width.
    factors.link.setValue (false, true);
    factors.width.setValue (DownSamplingFactor::oneOverTwo);
    factors.height.setValue (DownSamplingFactor::oneOverEight);
    // Linking has to settle on one value for both: of 1/2 and 1/8 the smaller scale wins,
    // whichever extent holds it.
    factors.link.setValue (true, true);
    EXPECT_EQ (factors.width.getValue(), DownSamplingFactor::oneOverEight);
    EXPECT_EQ (factors.height.getValue(), DownSamplingFactor::oneOverEight);

    // Once linked, the last value set wins, even if it is a weaker reduction: both go from 1/8 to
    // 1/4.
    factors.height.setValue (DownSamplingFactor::oneOverFour);
    EXPECT_EQ (factors.width.getValue(), DownSamplingFactor::oneOverFour);

    // The scales are powers of two, exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ (DownSamplingFactor::getScale (DownSamplingFactor::oneOverThiryTwo), 0.03125);
    EXPECT_EQ (DownSamplingFactor::getScale (DownSamplingFactor::one), 1.0);
    EXPECT_EQ (DownSamplingFactor::getScale (DownSamplingFactor::oneOverSixtyFour), 0.015625);
    EXPECT_EQ (DownSamplingFactor (DownSamplingFactor::oneOverTwo).getFriendlyName(), "1 / 2");
}

TEST_F (RenderingParameters, StartAutomaticWithGammaOne)
{
    vimortest::Made<vimor::RenderingParameters> made ("RenderingParameters");
    // One object is created through its class and one by the plain constructor, and both paths
    // must give the same defaults.
    for (auto* parameters : { made.object, new vimor::RenderingParameters() })
    {
        EXPECT_TRUE (parameters->automatic.getValue());
        EXPECT_EQ (parameters->multiSampling.getValue(), 1);
        EXPECT_EQ (parameters->gammaValue.getValue(), 1.0);
        EXPECT_EQ (parameters->pixelType.getValue(), graphics::PixelType::clamped8Bits);
        EXPECT_FALSE (parameters->enableMipMapping.getValue());
        EXPECT_TRUE (parameters->downSampling.link.getValue());
        // Only the object allocated in the loop header is deleted here; the other one is left to
        // made.
        if (parameters != made.object)
            delete parameters;
    }
}

/** A composition providing its parameters to an element inside it. */
struct CompositionWithElement
{
    CompositionWithElement()
    {
        // The composition offers its own parameters as the ones its content follows. The element
        // can pick up the values below only through this pointer and its place in the content.
        compo.object->providedParameters = &compo.object->renderingParameters;
        compo.object->content.set (element, false);
        auto& source = compo.object->renderingParameters;
        // The values set from here on differ from the defaults, so a test can tell a followed
        // value from one that was never touched.
        source.multiSampling.setValue (4, true);
        source.pixelType.setValue (graphics::PixelType::hdr16Bits);
        source.enableMipMapping.setValue (true, true);
        // Only the width is set. The link is on by default, so the height becomes 1/4 too, and
        // that is the one the tests read.
        source.downSampling.width.setValue (DownSamplingFactor::oneOverFour);
        source.samplingParameters.anisotropy.setValue (2, true);
        source.gammaValue.setValue (2.2, true);
    }
    vimortest::Made<vimortest::TestCanvas> compo { "Compo" };
    // Created before the constructor body runs, which then hands it to the composition's content.
    // The pointer is kept so tests can reach the element's parameters.
    vimortest::TestElement* element = new vimortest::TestElement();
};

TEST_F (RenderingParameters, AutomaticParametersFollowTheirCanvas)
{
    if (! vimortest::usesTestOwnerClasses())
        GTEST_SKIP() << "the composition's own class is loaded";
    CompositionWithElement setup;
    auto& parameters = setup.element->renderingParameters;
    ASSERT_TRUE (parameters.canBeAutomatic());
    // The element's parameters are brought up to date by this call, which the tests make
    // explicitly before reading them.
    parameters.updateFromCanvas();
    EXPECT_EQ (parameters.multiSampling.getValue(), 4);
    EXPECT_EQ (parameters.pixelType.getValue(), graphics::PixelType::hdr16Bits);
    EXPECT_TRUE (parameters.enableMipMapping.getValue());
    EXPECT_EQ (parameters.downSampling.height.getValue(), DownSamplingFactor::oneOverFour);
    EXPECT_EQ (parameters.samplingParameters.anisotropy.getValue(), 2);
    EXPECT_EQ (parameters.gammaValue.getValue(), 2.2);

    qel::IgnoreVariableDependenciesDeclarator ignore;
    // While the parameters follow the canvas, single values are locked, but the automatic switch
    // stays visible so that it can be turned off.
    EXPECT_FALSE (parameters.isVariableEditable (&parameters.gammaValue, ignore));
    EXPECT_TRUE (parameters.isVariableVisible (&parameters.automatic, ignore));

    // Manual parameters keep their own values.
    parameters.automatic.setValue (false, true);
    // Changing the source to 8 separates the two: the element must keep the 4 it took while it was
    // still automatic.
    setup.compo.object->renderingParameters.multiSampling.setValue (8, true);
    parameters.updateFromCanvas();
    EXPECT_EQ (parameters.multiSampling.getValue(), 4);
    EXPECT_TRUE (parameters.isVariableEditable (&parameters.gammaValue, ignore));
}

/** Records the batches a space posts to its mirror source. */
class BatchRecorder : public qel::MessageProcessor
{
public:
    BatchRecorder() : qel::MessageProcessor ("batches") {}
    // Each call is kept as one entry, so the size of batches counts the posts and the size of an
    // entry counts the messages in that post. The shared pointers keep the states alive for later
    // inspection.
    void postMessages (const std::vector<std::shared_ptr<qel::State>>& messages, qel::MessageOrigin*) override { batches.push_back (messages); }
    std::vector<std::vector<std::shared_ptr<qel::State>>> batches;
};

TEST_F (RenderingParameters, FollowingTheCanvasPostsOneVolatileBatch)
{
    if (! vimortest::usesTestOwnerClasses())
        GTEST_SKIP() << "the composition's own class is loaded";
    qel::ObjectSpace space ("data");
    BatchRecorder source;
    space.setMirrorSource (&source);
    // The composition receives its values before it enters the space, so they cause no posts. The
    // single batch counted below therefore belongs to updateFromCanvas alone.
    CompositionWithElement setup;
    space.setRootObject (*setup.compo.object, true);

    setup.element->renderingParameters.updateFromCanvas();
    // All changes of one update must arrive together; posting value by value would give several
    // batches here.
    ASSERT_EQ (source.batches.size(), 1u);
    EXPECT_GE (source.batches[0].size(), 4u); // one message per changed object
    EXPECT_EQ (setup.element->renderingParameters.multiSampling.getValue(), 4);

    // Already following: nothing more is posted.
    setup.element->renderingParameters.updateFromCanvas();
    // An update that finds no difference must stay silent, or repeated updates would flood the
    // mirror source.
    EXPECT_EQ (source.batches.size(), 1u);

    // Locals are destroyed in reverse order, so the composition and the recorder go before the
    // space. The space has to let go of both first, or it would be left pointing at destroyed
    // objects.
    space.clear();
    space.clearMirrorSource();
}

TEST_F (RenderingParameters, TopLevelCompositionCannotBeAutomatic)
{
    // Must come before the casts below: they are valid only when the class named Compo creates a
    // TestCanvas.
    if (! vimortest::usesTestOwnerClasses())
        GTEST_SKIP() << "the document's own class is loaded";
    vimortest::TestDocument document;
    auto* compo = qel::findClassByName ("Compo")->createObject (nullptr);
    document.content.set (compo, false);
    auto& parameters = static_cast<vimortest::TestCanvas*> (compo)->renderingParameters;

    // A composition placed directly in a document has no canvas around it to follow.
    EXPECT_FALSE (parameters.canBeAutomatic());
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // Where automatic is impossible, the switch is hidden and the values are editable. Locking
    // them here would leave no way to change them.
    EXPECT_FALSE (parameters.isVariableVisible (&parameters.automatic, ignore));
    EXPECT_TRUE (parameters.isVariableEditable (&parameters.gammaValue, ignore));

    // A composition held elsewhere follows its canvas.
    vimortest::TestCanvas holder;
    auto* nested = qel::findClassByName ("Compo")->createObject (nullptr);
    holder.content.set (nested, false);
    // The same class gives the opposite answer inside another canvas, so what counts is the holder
    // and not the composition itself.
    EXPECT_TRUE (static_cast<vimortest::TestCanvas*> (nested)->renderingParameters.canBeAutomatic());
}

TEST_F (RenderingParameters, DeclarationCanForbidAutomatic)
{
    if (! vimortest::usesTestOwnerClasses())
        GTEST_SKIP() << "the composition's own class is loaded";
    CompositionWithElement setup;
    // A second set of parameters on the same composition, whose declaration rules automatic out.
    auto& fixed = setup.compo.object->fixedParameters;
    EXPECT_FALSE (fixed.canBeAutomatic());
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_FALSE (fixed.isVariableVisible (&fixed.automatic, ignore));
    EXPECT_TRUE (fixed.isVariableEditable (&fixed.multiSampling, ignore));

    // Even a direct copy request changes nothing: the composition provides a multisampling of 4,
    // and the fixed parameters stay at their 1.
    fixed.copyFromCanvas (setup.compo.object);
    EXPECT_EQ (fixed.multiSampling.getValue(), 1);

    // Without an owner there is no declaration, so no automatic either.
    vimor::RenderingParameters loose;
    EXPECT_FALSE (loose.canBeAutomatic());
}

TEST_F (RenderingParameters, GammaCheckWarnsForEightBitPixelsAwayFromSrgb)
{
    vimor::RenderingParameters parameters;
    // One status is passed to all the checks, so the success tested further down covers both
    // passing cases.
    qel::SuccessStatus status;
    // The pixel type is still the default 8 bits here, which is accepted with a gamma of 2.2.
    parameters.gammaValue.setValue (2.2, true);
    EXPECT_TRUE (parameters.checkGamma (status));
    // A gamma of 1.0 is accepted as well once the pixels have more than 8 bits; only the
    // combination of the two is reported.
    parameters.gammaValue.setValue (1.0, true);
    parameters.pixelType.setValue (graphics::PixelType::hdr32Bits);
    EXPECT_TRUE (parameters.checkGamma (status));
    EXPECT_TRUE (status.isSuccess());

    parameters.pixelType.setValue (graphics::PixelType::clamped8Bits);
    // The check returns false but records a warning, not an error, and leaves the gamma as it was.
    // Note that 1.0 with 8 bits is also the default pair of new parameters.
    EXPECT_FALSE (parameters.checkGamma (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Using a gamma different of sRGB requires a better pixel resolution than 8bits Clamped");
    EXPECT_EQ (parameters.gammaValue.getValue(), 1.0);
}

TEST_F (RenderingParameters, VideoTimeBaseLabels)
{
    struct Case
    {
        int p, q;
        const char* label;
    };
    // Named rates are matched on the exact pair p and q. Rates without a name show the quotient
    // with two decimals, which is why 48 / 1 gives "48.00 fps" but 50 / 1 gives "50 fps". A q of
    // zero is shown as a rate of 0.00.
    const Case cases[] = {
        { 30000, 1001, "29.97 fps (NTSC)" },
        { 24, 1, "24 fps (Film)" },
        { 50, 1, "50 fps" },
        { 48000, 1, "48000 Hz" },
        { 48, 1, "48.00 fps" },
        { 48, 2, "24.00 fps" }, // not reduced, so not the named rate
        { 1, 0, "0.00 fps" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::VideoTimeBase (c.p, c.q).getLabel(), c.label) << c.p << "/" << c.q;

    // 60000 / 1001 is 59.94006 and has no named label, so unlike 30000 / 1001 it gets the plain
    // two decimals.
    qel::Rational rational (60000, 1001);
    EXPECT_EQ (vimor::VideoTimeBase (rational).getLabel(), "59.94 fps");
}

} // namespace renderingParametersTest
