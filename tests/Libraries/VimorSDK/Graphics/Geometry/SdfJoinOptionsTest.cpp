// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"

namespace sdfJoinOptionsTest
{
using geometrytest::GeometryTest;
using vimor::SdfJoiner;

/** User joiner options: the class is abstract, so shapes embed a concrete subclass like this one. */
class TestJoinerOptions : public vimor::SdfJoinerOptions
{
public:
    // This subclass registers no class of its own, so it hands the base the one found by name.
    // That class must be registered before an instance is made, because the lookup gives null for
    // an unknown name.
    TestJoinerOptions() : SdfJoinerOptions (qel::findClassByName ("SdfJoinerOptions")) {}
};

bool editable (const qel::Object& owner, qel::Object& variable)
{
    // The call requires a declarator to take the dependencies it meets; the tests need just the
    // yes or no.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    return owner.isVariableEditable (&variable, declarator);
}

using SdfOptions = GeometryTest;

TEST_F (SdfOptions, SetJoinerCopiesTheShapeAndRadiusOnlyFromEnabledOptions)
{
    vimortest::Made<vimor::SdfJoinOptions> join ("SdfJoinOptions");
    TestJoinerOptions user;
    user.shape.setValue (SdfJoiner::stairs);
    user.exponent.setValue (3.5, false);
    user.count.setValue (7, false);

    // The options are still disabled here, so stairs and 0.4 are dropped for fillet and 0.0. The
    // exponent 3.5 and the count 7 are copied all the same.
    join->setJoiner (&user, 0.4);
    EXPECT_EQ (join->joiner.getValue(), SdfJoiner::fillet);
    EXPECT_EQ (join->joinerRadius.getValue(), 0.0);
    EXPECT_EQ (join->joinerExponent.getValue(), 3.5);
    EXPECT_EQ (join->joinerCount.getValue(), 7);

    // Only the flag changes between the two calls, so the new joiner and radius can come from
    // nothing else.
    user.enabled.setValue (true, false);
    join->setJoiner (&user, 0.4);
    EXPECT_EQ (join->joiner.getValue(), SdfJoiner::stairs);
    EXPECT_EQ (join->joinerRadius.getValue(), 0.4);

    // Null resets all four values. The join held stairs, 0.4, 3.5 and 7 before, so a value left
    // untouched would show up here.
    join->setJoiner (nullptr, 0.4);
    EXPECT_EQ (join->joiner.getValue(), SdfJoiner::fillet);
    EXPECT_EQ (join->joinerRadius.getValue(), 0.0);
    EXPECT_EQ (join->joinerExponent.getValue(), 2.0);
    EXPECT_EQ (join->joinerCount.getValue(), 5);
}

TEST_F (SdfOptions, SetClampsTheOpacityAndStoresTheMerger)
{
    vimortest::Made<vimor::SdfMergeOptions> merge ("SdfMergeOptions");
    EXPECT_EQ (merge->merger.getValue(), vimor::SdfMerger::passThrough);
    EXPECT_EQ (merge->mergeOpacity.getValue(), 0.0);
    // The opacity is limited to the range 0 to 1, so 1.7 is stored as 1.0.
    merge->set (vimor::SdfMerger::groove, 1.7, nullptr, 0.5);
    EXPECT_EQ (merge->merger.getValue(), vimor::SdfMerger::groove);
    EXPECT_EQ (merge->mergeOpacity.getValue(), 1.0);
    // The opacity stood at 1.0, so the 0.0 found next comes from limiting -0.2 and is not the
    // initial value.
    merge->set (vimor::SdfMerger::replace, -0.2, nullptr, 0.5);
    EXPECT_EQ (merge->mergeOpacity.getValue(), 0.0);
}

TEST_F (SdfOptions, ExponentAndCountAreEditableOnlyForTheJoinersThatUseThem)
{
    TestJoinerOptions user;
    // While the options are disabled even the shape is locked.
    EXPECT_FALSE (editable (user, user.shape));
    user.enabled.setValue (true, false);
    struct Case
    {
        SdfJoiner::Value shape;
        bool exponent, count;
    };
    // The exponent belongs to smoothExponential alone among these four, the count to columns and
    // stairs, and fillet uses neither.
    for (const auto& c : { Case { SdfJoiner::fillet, false, false }, Case { SdfJoiner::smoothExponential, true, false }, Case { SdfJoiner::columns, false, true },
                           Case { SdfJoiner::stairs, false, true } })
    {
        user.shape.setValue (c.shape);
        EXPECT_TRUE (editable (user, user.shape));
        EXPECT_EQ (editable (user, user.exponent), c.exponent) << c.shape;
        EXPECT_EQ (editable (user, user.count), c.count) << c.shape;
    }
    // The loop ended on stairs, whose count was editable, so it is the flag that locks the count
    // now.
    user.enabled.setValue (false, false);
    EXPECT_FALSE (editable (user, user.exponent));
    EXPECT_FALSE (editable (user, user.count));
}

} // namespace sdfJoinOptionsTest
