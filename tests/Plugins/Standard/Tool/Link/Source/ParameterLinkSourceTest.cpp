// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"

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

} // namespace parameterLinkSourceTest
