// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/VariableAddress.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"

#include <cmath>

namespace parameterLinkSourceTest
{
using namespace toolLinkTestSupport;
using linkTestSupport::real;
using linkTestSupport::realOf;

/** A link on the owner's bank from a parameter source to a test target, and two watched values. */
class ParameterLinkSources : public ToolLinkFixture
{
protected:
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        watched = real (3.0);
        other = real (8.0);
        holder = make<TestLinkOwner>();
        holder->others.set (other, false);
        owner->others.set (watched, false);
        owner->children.append (holder, false);
        link = addLink (real (0.0));
        source = create<vimor::ParameterLinkSource> ("ParameterLinkSource");
        link->source.set (source, false);
    }

    using TestLinkOwner = linkTestSupport::TestLinkOwner;

    qel::Real* watched = nullptr;
    qel::Real* other = nullptr;
    TestLinkOwner* holder = nullptr;
    vimor::Link* link = nullptr;
    vimor::ParameterLinkSource* source = nullptr;
};

TEST_F (ParameterLinkSources, ChangesOfTheWatchedObjectFlagTheLinkAndTheLinkReadsIt)
{
    qel::SuccessStatus status;
    EXPECT_FALSE (source->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Source doesn't have a type");
    EXPECT_EQ (source->getFriendlyName(), "<null>");

    source->target.set (watched, true);
    EXPECT_TRUE (link->isLinkChanged()); // the new target's value flows at once
    EXPECT_EQ (source->getValueClass(), qel::classOf<qel::Real>());
    EXPECT_TRUE (source->checkValidity (status)) << status.getMessage();
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (realOf (*link->targets.get (0)), 3.0);
    EXPECT_FALSE (link->isLinkChanged());
    EXPECT_EQ (source->numChanges.getValue(), 1);

    watched->setValue (5.0);
    EXPECT_TRUE (link->isLinkChanged());
    step(); // the bank evaluates the flagged link in its post-update
    EXPECT_EQ (realOf (*link->targets.get (0)), 5.0);
    EXPECT_EQ (source->numChanges.getValue(), 2);

    // A read counts even when nothing changed.
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (source->numChanges.getValue(), 3);
}

TEST_F (ParameterLinkSources, ANewTargetMovesTheView)
{
    source->target.set (watched, true);
    source->target.set (other, true);
    EXPECT_TRUE (link->isLinkChanged());
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (realOf (*link->targets.get (0)), 8.0);

    watched->setValue (1.0);
    EXPECT_FALSE (link->isLinkChanged()); // the old target is no longer watched
    other->setValue (2.0);
    EXPECT_TRUE (link->isLinkChanged());

    // A target that goes answers no value; the link is not evaluated.
    link->setLinkChanged (false);
    holder->others.set (nullptr, true);
    EXPECT_EQ (source->getValue (engine->renderingContext.frameInformation), nullptr);
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (realOf (*link->targets.get (0)), 8.0);
}

TEST_F (ParameterLinkSources, SendingAValueWritesTheWatchedObject)
{
    qel::Real ignored (1.0);
    source->sendValueToDevice (ignored); // no target: nothing
    source->target.set (watched, true);
    qel::Real value (6.5);
    source->sendValueToDevice (value);
    EXPECT_EQ (watched->getValue(), 6.5);
}

/** A standard audio device without driver: the test hands it its blocks. */
class DrivenAudioDevice : public vimor::StandardAudioDevice
{
    QEL_OBJECT (DrivenAudioDevice, vimor::StandardAudioDevice)
};

class DrivenAudioLibrary : public qel::Library
{
public:
    DrivenAudioLibrary() { qel::declareClass<DrivenAudioDevice> (*this, "DrivenAudioDevice", "StandardAudioDevice"); }
    ~DrivenAudioLibrary() override { removeClass (qel::classOf<DrivenAudioDevice>()); }
    juce::String getName() const override { return "DrivenAudioTests"; }
};

TEST_F (ParameterLinkSources, ALinkReadsAnAudioChannelsSpectrumThroughItsAddress)
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("DrivenAudioTests") == nullptr)
        top.addChildLibrary (new DrivenAudioLibrary());
    // The device classes were declared before the tool library brought the sampled functions:
    // a channel's functions are declared again with their class.
    auto* channelClass = qel::findClassByName ("AudioDeviceChannel");
    ASSERT_NE (channelClass, nullptr);
    channelClass->deinitialize();
    channelClass->initialize();
    auto* device = make<DrivenAudioDevice>();
    auto* channel = make<vimor::AudioDeviceChannel>();
    device->inputChannels.append (channel, false);
    engine->devices.append (device, true);
    ASSERT_TRUE (device->initializeIfNeeded());

    // The address names the spectrum inside the engine's space; the source finds it from the data space.
    qel::VariableAddress address;
    ASSERT_TRUE (address.setFromObject (channel->spectrum, nullptr));
    EXPECT_EQ (address.path, (std::vector<juce::String> { "spectrum" }));
    EXPECT_NE (address.uid, 0u);
    auto* followed = link->targets.get (0);
    static_cast<linkTestSupport::TestLinkTarget*> (followed)->current.set (make<vimor::SampledRealFunction>(), false);
    source->target.setVariableAddress (address, true);
    EXPECT_EQ (source->target.get(), &channel->spectrum);
    EXPECT_EQ (source->getValueClass(), qel::classOf<vimor::SampledRealFunction>());
    qel::SuccessStatus status;
    EXPECT_TRUE (source->checkValidity (status)) << status.getMessage();
    link->update (engine->renderingContext.frameInformation);
    link->setLinkChanged (false);

    // A block of a constant 0.5: all its energy in the first bin.
    std::vector<float> samples (1024, 0.5f);
    const float* inputs[] = { samples.data() };
    device->processAudio (inputs, 1, nullptr, nullptr, 0, nullptr, (int) samples.size(), nullptr);
    device->update (engine->renderingContext.frameInformation);
    EXPECT_TRUE (link->isLinkChanged()) << "the analysis announces the spectrum";
    step();
    auto& read = *static_cast<vimor::SampledRealFunction*> (followed->getValue());
    ASSERT_EQ (read.getNumValues(), 512);
    EXPECT_NEAR (read.getValue (0), std::log10 (512.0 * 512.0 + 1.0) / 10.0, 1e-5);
    EXPECT_NEAR (read.getValue (1), 0.0f, 1e-6f);
    for (int i = 0; i < read.getNumValues(); ++i)
        ASSERT_EQ (read.getValue (i), channel->spectrum.getValue (i)) << i;

    engine->clearDevices();
    top.removeChildLibrary ("DrivenAudioTests");
}

} // namespace parameterLinkSourceTest
