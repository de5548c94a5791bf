// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Link/Target/ElementLinkTarget.h"

namespace elementLinkTargetTest
{
using namespace toolLinkTestSupport;

/** An element target on a fading element of the owner, in a running engine. */
class ElementLinkTargets : public ToolLinkFixture
{
protected:
    // The label is set here because the target takes its friendly name from it. As the target sits
    // on the owner without a link, send() is what drives it.
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        element = create<FadingElement> ("FadingElement");
        element->label.setValue ("Fader", false);
        owner->children.append (element, false);
        target = create<vimor::ElementLinkTarget> ("ElementLinkTarget");
        target->target.set (element, false);
        owner->others.set (target, false);
        owner->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    void send (double value) { target->setValue (qel::Percentage (value)); }
    bool loaded() const { return element->loading.getValue() == qel::ActivationState::active; }
    bool active() const { return element->activation.getValue() == qel::ActivationState::active; }

    FadingElement* element = nullptr;
    vimor::ElementLinkTarget* target = nullptr;
};

TEST_F (ElementLinkTargets, AValueLoadsActivatesAndFadesTheElement)
{
    // One row of thresholds, the value sent under them and the state expected afterwards. The
    // thresholds keep the order preload <= activation <= intensity.
    struct Case
    {
        double intensityThreshold, activationThreshold, preloadThreshold;
        double value;
        bool loaded, active;
        double intensity;
    };
    // Reaching a threshold counts as passing it: 0.02 activates at 0.02. Above the intensity
    // threshold the rest of the range is stretched to 0..1, so 0.515 gives (0.515 - 0.03) / (1 -
    // 0.03) = 0.5. The rows share one target and run in sequence, so 0.005 after 1.0 also checks
    // that the element is deactivated and unloaded again.
    const Case cases[] = {
        { 0.03, 0.02, 0.01, 0.015, true, false, 0.0 },
        { 0.03, 0.02, 0.01, 0.02, true, true, 0.0 },
        { 0.03, 0.02, 0.01, 0.515, true, true, 0.5 },
        { 0.03, 0.02, 0.01, 1.0, true, true, 1.0 },
        { 0.03, 0.02, 0.01, 0.005, false, false, 0.0 },
        { 1.0, 1.0, 0.01, 1.0, true, true, 1.0 },  // activation at 1: full whenever active
        { 1.0, 1.0, 0.01, 0.5, true, false, 1.0 }, // … and the intensity is 1 regardless
        { 1.0, 0.5, 0.01, 0.99, true, true, 0.0 }, // intensity threshold 1: nothing below 1
        { 1.0, 0.5, 0.01, 1.0, true, true, 1.0 },  // … and full at 1
    };
    for (const auto& c : cases)
    {
        target->preloadThreshold.setValue (c.preloadThreshold);
        // Activation goes before intensity, since an intensity threshold below the current
        // activation threshold is raised to it. In the other order, lowering both could leave the
        // intensity threshold at the old activation value.
        target->activationThreshold.setValue (c.activationThreshold);
        target->intensityThreshold.setValue (c.intensityThreshold);
        send (c.value);
        const juce::String what = "value " + juce::String (c.value) + " with thresholds " + juce::String (c.intensityThreshold) + ", " + juce::String (c.activationThreshold);
        EXPECT_EQ (loaded(), c.loaded) << what;
        EXPECT_EQ (active(), c.active) << what;
        EXPECT_NEAR (element->opacity.getValue(), c.intensity, 1e-12) << what;
        // The target reports the value it was sent, not the intensity derived from it: 0.515 stays
        // 0.515 while the opacity is 0.5.
        EXPECT_NEAR (static_cast<qel::Percentage*> (target->getValue())->getValue(), c.value, 1e-12) << what;
    }
}

TEST_F (ElementLinkTargets, ThresholdsStayInOrderAndApplyTheLastValueAgain)
{
    send (0.515);
    // This result shows the default intensity threshold to be 0.03.
    EXPECT_NEAR (element->opacity.getValue(), 0.5, 1e-12);
    // Raising activation above the intensity threshold pushes that one up too, and the stored
    // 0.515 is applied again without another send().
    target->activationThreshold.setValue (0.5);
    EXPECT_EQ (target->intensityThreshold.getValue(), 0.5);
    EXPECT_NEAR (element->opacity.getValue(), 0.03, 1e-12); // (0.515 − 0.5) / 0.5
    // Preload gives way in the other direction: 0.8 lies above activation, so it is cut to 0.5 and
    // activation stays put.
    target->preloadThreshold.setValue (0.8);
    EXPECT_EQ (target->preloadThreshold.getValue(), 0.5);
    // Intensity cannot go below activation, so 0.2 ends up as 0.5.
    target->intensityThreshold.setValue (0.2);
    EXPECT_EQ (target->intensityThreshold.getValue(), 0.5);
}

TEST_F (ElementLinkTargets, ChecksLabelsAndIgnoresOtherValues)
{
    qel::SuccessStatus status;
    EXPECT_TRUE (target->checkValidity (status)) << status.getMessage();
    EXPECT_EQ (target->getFriendlyName(), "Fader");
    EXPECT_EQ (target->getValue(), &element->opacity); // no value yet: the intensity
    // A Real is ignored even though its number would fit: taken as a percentage, 0.0 would have
    // turned the opacity to 0.
    target->setValue (qel::Real (0.0));
    EXPECT_EQ (element->opacity.getValue(), 1.0);
    // The class has a fixed friendly name, while that of an object follows its target and falls
    // back to a placeholder without one.
    EXPECT_EQ (qel::findClassByName ("ElementLinkTarget")->getFriendlyName(), "Element Target");

    target->target.set (nullptr, false);
    EXPECT_EQ (target->getFriendlyName(), "<Disconnected>");
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing target");
}

} // namespace elementLinkTargetTest
