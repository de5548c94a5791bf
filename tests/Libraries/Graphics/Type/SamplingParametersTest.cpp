// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

namespace samplingParametersTest
{
using SamplingParameters = graphicstest::GraphicsTest;
using graphics::TextureWrapMode;

// Checks the texture sampling settings: their defaults, how bound members follow each other,
// loading from text and the declared class signature. Two filters and three wrap modes are each
// tied by a bind flag that starts out true, so changing one member changes its partners. Within
// the two binding tests every step starts from the state the previous one left, so the order of
// the calls matters.
TEST_F (SamplingParameters, StartsLinearClampedToEdgeBoundAndAnisotropic)
{
    // The constructor and the class registry are separate ways to make an object, and both must
    // arrive at the same defaults.
    for (auto* made : { new graphics::SamplingParameters(), dynamic_cast<graphics::SamplingParameters*> (qel::findClassByName ("SamplingParameters")->createObject (nullptr)) })
    {
        // The cast gives null if the registered class makes some other type, so this has to stand
        // before the first use.
        ASSERT_NE (made, nullptr);
        // The objects are reference counted. This reference keeps the object alive through the
        // checks and is given back at the end of the loop body.
        made->addReference();
        EXPECT_TRUE (made->getMinificationFilter());
        EXPECT_TRUE (made->getMagnificationFilter());
        EXPECT_TRUE (made->areFiltersBound());
        EXPECT_EQ (made->getHorizontalWrapMode(), TextureWrapMode::clampToEdge);
        EXPECT_EQ (made->getVerticalWrapMode(), TextureWrapMode::clampToEdge);
        EXPECT_EQ (made->getDepthWrapMode(), TextureWrapMode::clampToEdge);
        EXPECT_TRUE (made->areWrapModesBound());
        EXPECT_EQ (made->getAnisotropy(), 16);
        EXPECT_FALSE (made->isComparingWithDepth());
        EXPECT_TRUE (made->recordsChangesAsWhole());
        made->releaseReference();
    }
}

TEST_F (SamplingParameters, BoundFiltersFollowEachOtherUnlessSetTogether)
{
    graphics::SamplingParameters sampling;
    // Both filters start as true and are bound, so switching off magnification has to switch off
    // minification too.
    sampling.magnificationFilter.setValue (false, true);
    EXPECT_FALSE (sampling.getMinificationFilter());
    EXPECT_FALSE (sampling.getMagnificationFilter());

    // Following works in the other direction as well; neither filter is the master.
    sampling.minificationFilter.setValue (true, true);
    EXPECT_TRUE (sampling.getMagnificationFilter());

    // Two different values cannot stand while the filters are bound, so this call also releases
    // the binding.
    sampling.setFilters (true, false);
    EXPECT_FALSE (sampling.areFiltersBound());
    EXPECT_TRUE (sampling.getMinificationFilter());
    EXPECT_FALSE (sampling.getMagnificationFilter());

    // Unbound, each filter is free.
    sampling.minificationFilter.setValue (false, true);
    EXPECT_FALSE (sampling.getMagnificationFilter());
    sampling.magnificationFilter.setValue (true, true);
    EXPECT_FALSE (sampling.getMinificationFilter());

    // Binding again makes both interpolated when either was.
    sampling.bindFilters.setValue (true, true);
    // Before binding, minification was false and magnification true. The true one wins, whichever
    // filter holds it.
    EXPECT_TRUE (sampling.getMinificationFilter());
    EXPECT_TRUE (sampling.getMagnificationFilter());

    // Equal values agree with the binding and leave it on, unlike the unequal pair above.
    sampling.setFilters (false, false);
    EXPECT_TRUE (sampling.areFiltersBound());
    EXPECT_FALSE (sampling.getMinificationFilter());
}

TEST_F (SamplingParameters, BoundWrapModesFollowTheOneChanged)
{
    graphics::SamplingParameters sampling;
    // The depth mode is changed first to show that any of the three can lead, not just the
    // horizontal one.
    sampling.depthWrapMode.setValue (TextureWrapMode::repeat);
    EXPECT_EQ (sampling.getHorizontalWrapMode(), TextureWrapMode::repeat);
    EXPECT_EQ (sampling.getVerticalWrapMode(), TextureWrapMode::repeat);

    sampling.verticalWrapMode.setValue (TextureWrapMode::clampToBorder);
    EXPECT_EQ (sampling.getHorizontalWrapMode(), TextureWrapMode::clampToBorder);
    EXPECT_EQ (sampling.getDepthWrapMode(), TextureWrapMode::clampToBorder);

    // setWrapMode leaves the depth mode alone even while the modes are bound.
    sampling.setWrapMode (TextureWrapMode::mirroredRepeat);
    EXPECT_EQ (sampling.getHorizontalWrapMode(), TextureWrapMode::mirroredRepeat);
    EXPECT_EQ (sampling.getVerticalWrapMode(), TextureWrapMode::mirroredRepeat);
    // The depth mode still has the value spread by the previous step, so bound modes can differ
    // after this call.
    EXPECT_EQ (sampling.getDepthWrapMode(), TextureWrapMode::clampToBorder);
    EXPECT_TRUE (sampling.areWrapModesBound());

    // Setting horizontal and vertical separately releases the binding, even though the depth mode
    // is not part of the call.
    sampling.setWrapModes (TextureWrapMode::repeat, TextureWrapMode::clampToEdge);
    EXPECT_FALSE (sampling.areWrapModesBound());
    EXPECT_EQ (sampling.getHorizontalWrapMode(), TextureWrapMode::repeat);
    EXPECT_EQ (sampling.getVerticalWrapMode(), TextureWrapMode::clampToEdge);
    EXPECT_EQ (sampling.getDepthWrapMode(), TextureWrapMode::clampToBorder);

    // Binding again spreads the horizontal mode.
    sampling.bindWrapModes.setValue (true, true);
    // The horizontal repeat replaces clampToEdge in the vertical and clampToBorder in the depth
    // mode.
    EXPECT_EQ (sampling.getVerticalWrapMode(), TextureWrapMode::repeat);
    EXPECT_EQ (sampling.getDepthWrapMode(), TextureWrapMode::repeat);
}

TEST_F (SamplingParameters, LoadingKeepsTheSavedValuesOfBoundMembers)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    graphics::SamplingParameters sampling;
    // The text gives two different filter values and does not mention bindFilters, which therefore
    // stays at its default of true.
    auto state = qel::State::parse (context, "{minificationFilter = False, magnificationFilter = True, horizontalWrapMode = \"repeat\"}", "test");
    ASSERT_TRUE (qel::loadObjectFromState (sampling, context, state, 1)) << errors;
    // If the binding acted during loading, the filter read later would overwrite the earlier one
    // and both would come out equal.
    EXPECT_FALSE (sampling.getMinificationFilter());
    EXPECT_TRUE (sampling.getMagnificationFilter());
    EXPECT_EQ (sampling.getHorizontalWrapMode(), TextureWrapMode::repeat);
    // The saved horizontal mode does not spread either; a mode missing from the text keeps its
    // default.
    EXPECT_EQ (sampling.getVerticalWrapMode(), TextureWrapMode::clampToEdge);
}

TEST_F (SamplingParameters, DeclaresDefaultsAndHiddenWrapModes)
{
    auto* cls = qel::findClassByName ("SamplingParameters");
    ASSERT_NE (cls, nullptr);
    // The names are compared by index, so this list also fixes the order of declaration.
    const char* names[] = { "minificationFilter", "magnificationFilter", "bindFilters", "horizontalWrapMode", "verticalWrapMode", "depthWrapMode", "bindWrapModes", "anisotropy", "compareWithDepth" };
    // A wrong count ends the test here, before the loop can ask for a signature that does not
    // exist.
    ASSERT_EQ (cls->getNumVariableSignatures(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (cls->getVariableSignature (i)->name, names[i]);
    EXPECT_EQ (qel::toText (*cls->findVariableSignature ("anisotropy")->getState ("default")).trim(), "16");
    // The empty fallback cannot equal the expected text, so a missing default fails the check.
    EXPECT_EQ (cls->findVariableSignature ("depthWrapMode")->getString ("default", {}), "clampToEdge");
    // The fallback is true, so false can only come from the declaration itself.
    EXPECT_FALSE (cls->findVariableSignature ("bindWrapModes")->getBoolean ("displayInParameters", true));
    EXPECT_FALSE (cls->findVariableSignature ("compareWithDepth")->has ("default"));
}

} // namespace samplingParametersTest
