// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"

namespace sizesTest
{
using Sizes = vimortest::SdkTest;
using vimortest::Made;

/** An owner declaring a 2D size with a minimum, a precision with a maximum and a percentage interval. */
class SizeOwner : public qel::Object
{
    QEL_OBJECT (SizeOwner, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The limit belongs to this declaration, not to the size's class, so sizes held elsewhere
        // don't have it. The class named here matches the Real components the member is
        // constructed with.
        c.variable (&SizeOwner::size, "Size2d(Real)", "size", { { "minimum", "10.0" } });
        c.variable (&SizeOwner::precision, "Precision2d", "precision", { { "maximum", "64" } });
        // Declares the same maximum as the 2D precision, so the test can show that the 3D type
        // doesn't apply it.
        c.variable (&SizeOwner::precision3d, "Precision3d", "precision3d", { { "maximum", "64" } });
    }
    SizeOwner() : Object (staticMetaClass)
    {
        // The members are plain fields, so the owner links them to itself. Through this link they
        // can reach the limits declared above.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &size, &precision, &precision3d })
            member->setParent (this);
    }
    // The extents give a ratio of 2 and lie well above the minimum of 10, so the clamping test
    // starts from a size that is not limited yet.
    vimor::Size2d size { qel::classOf<qel::Real>(), 100.0, 50.0 };
    vimor::Precision2d precision;
    vimor::Precision3d precision3d;
};

class SizeOwnerLibrary : public qel::Library
{
public:
    SizeOwnerLibrary() { qel::declareClass<SizeOwner> (*this, "SizeOwner", "Object"); }
    // Must stay equal to the name that OwnedSizes looks up before adding the library.
    juce::String getName() const override { return "SizeOwnerLibrary"; }
};

class OwnedSizes : public Sizes
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the one of the base fixture, so that one has to be called explicitly
        // for its setup to happen.
        Sizes::SetUpTestSuite();
        // The library stays registered after the suite ends. The lookup keeps SizeOwner from being
        // registered twice when the suite is set up again, as with repeated runs.
        if (qel::getTopLevelLibrary().findChildLibrary ("SizeOwnerLibrary") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new SizeOwnerLibrary());
    }
};

TEST_F (Sizes, GeneratedClassesMakeComponentsOfTheirNumberClass)
{
    auto* cls = qel::findClassByName ("Size2d(PositivePixels)");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::classOf<vimor::Size2d>());
    // Size2d itself is abstract; the classes that can be created are those naming a number class
    // in parentheses.
    EXPECT_TRUE (qel::classOf<vimor::Size2d>()->isAbstract());
    EXPECT_EQ (cls->getFriendlyName(), "2D Size in " + qel::classOf<qel::PositivePixels>()->getFriendlyName());

    Made<vimor::Size2d> size ("Size2d(PositivePixels)");
    ASSERT_NE (size.object, nullptr);
    EXPECT_EQ (size->getWidthObject()->getClass(), qel::classOf<qel::PositivePixels>());
    EXPECT_EQ (size->getWidthObject()->getParent(), size.object);

    Made<vimor::Size3d> size3 ("Size3d(Meters)");
    EXPECT_EQ (size3->getVector(), glm::vec3 (1.0f));
    EXPECT_EQ (qel::findClassByName ("Size3d(Meters)")->getFriendlyName(), "3D Size in " + qel::classOf<qel::Meters>()->getFriendlyName());

    // The size of an interval is of its value class's difference class.
    Made<vimor::Interval> interval ("Interval(Percentage)");
    // Component 0 is the center and component 1 the size. A difference of percentages may be
    // negative, hence the signed class for the size.
    EXPECT_EQ (interval->getComponentObject (1)->getClass(), qel::classOf<qel::SignedPercentage>());
    EXPECT_EQ (interval->getComponentObject (0)->getClass(), qel::classOf<qel::Percentage>());
    EXPECT_EQ (interval->getCenter(), 0.5);
    EXPECT_EQ (interval->getSize(), 1.0);
    EXPECT_EQ (interval->getBegin(), 0.0);
    EXPECT_EQ (interval->getEnd(), 1.0);
    EXPECT_EQ (qel::findClassByName ("Interval(Percentage)")->getFriendlyName(), qel::classOf<qel::Percentage>()->getFriendlyName() + " Interval");
}

TEST_F (Sizes, Size2dKeepsTheRatioRecordedBeforeLinking)
{
    vimor::Size2d size (qel::classOf<qel::Real>(), 1920.0, 1080.0);
    EXPECT_DOUBLE_EQ (size.getRatio(), 1920.0 / 1080.0);
    size.linked.setValue (true, true);
    // The constructor already recorded 1920 / 1080, and linking keeps it, so the height becomes
    // 960 / (1920 / 1080) = 540.
    size.setWidth (960.0);
    EXPECT_DOUBLE_EQ (size.getHeight(), 540.0);

    vimor::Size2d other (qel::classOf<qel::Real>(), 1920.0, 1080.0);
    // Set while unlinked, so the height stays 1080 and the ratio changes to 960 / 1080. Once
    // linked, a width of 1920 then gives a height of 2160, not 1080.
    other.setWidth (960.0);
    EXPECT_DOUBLE_EQ (other.getRatio(), 960.0 / 1080.0);
    other.linked.setValue (true, true);
    other.setWidth (1920.0);
    EXPECT_DOUBLE_EQ (other.getHeight(), 2160.0);
    // The link works in both directions: halving the height halves the width.
    other.setHeight (1080.0);
    EXPECT_DOUBLE_EQ (other.getWidth(), 960.0);
}

TEST_F (Sizes, Size2dWithoutRatioPropagatesNothingUntilBothExtentsAreSet)
{
    // The constructor does not derive a ratio from a zero height; it stays at 1.0.
    vimor::Size2d size (qel::classOf<qel::Real>(), 5.0, 0.0);
    EXPECT_EQ (size.getRatio(), 1.0);
    // Unlike the constructor, this call leaves a ratio of 0, which stands for no usable ratio.
    size.setSize (5.0, 0.0, true);
    EXPECT_EQ (size.getRatio(), 0.0);
    size.linked.setValue (true, true);
    // With a ratio of 0 there is nothing to scale by, so the height stays 0 even though the
    // extents are linked.
    size.setWidth (7.0);
    EXPECT_EQ (size.getHeight(), 0.0);
    // Now both extents are non-zero and the ratio is recorded from them, 7 / 2 = 3.5. The width is
    // not rescaled by this first height.
    size.setHeight (2.0);
    EXPECT_DOUBLE_EQ (size.getRatio(), 3.5);
}

TEST_F (OwnedSizes, Size2dHoldsTheDeclaredMinimum)
{
    SizeOwner owner;
    owner.size.linked.setValue (true, true);
    ASSERT_DOUBLE_EQ (owner.size.getRatio(), 2.0);
    // The width is raised from 4 to 10. The linked height would be 2 or 5, depending on which
    // width it is derived from, and both are below the minimum, so it becomes 10 as well. The
    // limit takes precedence over the ratio, which is then recorded anew as 1.
    owner.size.setWidth (4.0);
    EXPECT_EQ (owner.size.getWidth(), 10.0);
    EXPECT_EQ (owner.size.getHeight(), 10.0);
    EXPECT_EQ (owner.size.getRatio(), 1.0);
}

TEST_F (Sizes, Size2dConvertsWithVectorsAndCopiesItsState)
{
    vimor::Size2d size (qel::classOf<qel::Real>(), 1.0, 2.0);
    size.linked.setValue (true, true);
    graphics::Vector2d vector (0.1, 4.0);
    size.convertFrom (vector);
    // The vector holds floats, so 0.1 comes back as the double value of 0.1f and not as 0.1.
    EXPECT_EQ (size.getWidth(), (double) 0.1f);
    EXPECT_TRUE (size.linked.getValue()); // 2D conversions leave linked alone
    // Both extents are taken as given despite the link, and the ratio is recorded from them;
    // scaling by the old ratio would have changed one of the two.
    EXPECT_DOUBLE_EQ (size.getRatio(), (double) 0.1f / 4.0);

    graphics::Vector2d out;
    size.convertTo (out);
    EXPECT_EQ (out.getVector(), glm::vec2 (0.1f, 4.0f));

    // Starts as a default size, so its number class, link and ratio must all come from the copy.
    vimor::Size2d target;
    size.copyTo (target);
    EXPECT_EQ (target.getClass(), size.getClass());
    EXPECT_EQ (target.getWidth(), size.getWidth());
    EXPECT_TRUE (target.linked.getValue());
    EXPECT_EQ (target.getRatio(), size.getRatio());
}

TEST_F (Sizes, Size3dScalesLinkedExtentsByItsSnapshot)
{
    Made<vimor::Size3d> size ("Size3d(Real)");
    size->setSize (1.0, 2.0, 4.0);
    size->linked.setValue (true, true);
    // Extents are scaled against the snapshot (1, 2, 4) taken before: x goes from 1 to 3, so y and
    // z are tripled. The snapshot itself stays as it was, which keeps repeated edits from
    // drifting.
    static_cast<qel::Real*> (size->getComponent (0))->setValue (3.0, true);
    EXPECT_EQ (size->getVector(), glm::vec3 (3.0f, 6.0f, 12.0f));
    EXPECT_EQ (size->getRatio(), glm::vec3 (1.0f, 2.0f, 4.0f));

    size->setSize (0.0, 2.0, 4.0);
    // The snapshot now has 0 for x, and no factor leads from 0 to 5. The other extents therefore
    // stay, and a new snapshot is taken that later edits can scale from.
    static_cast<qel::Real*> (size->getComponent (0))->setValue (5.0, true);
    EXPECT_EQ (size->getVector(), glm::vec3 (5.0f, 2.0f, 4.0f));
    EXPECT_EQ (size->getRatio(), glm::vec3 (5.0f, 2.0f, 4.0f));

    // Converting a vector links the size; the snapshot is taken from the vector.
    Made<vimor::Size3d> other ("Size3d(Real)");
    EXPECT_FALSE (other->linked.getValue());
    other->convertFrom (graphics::Vector3d (qel::classOf<qel::Real>(), 2.0, 3.0, 4.0));
    // Differs from Size2d, whose conversion leaves the link as it was.
    EXPECT_TRUE (other->linked.getValue());
    EXPECT_EQ (other->getRatio(), glm::vec3 (2.0f, 3.0f, 4.0f));
}

TEST_F (Sizes, IntervalsKeepTheCenterWithinItsBounds)
{
    struct Case
    {
        const char* name;
        int component; // 0 center, 1 size
        double value;
        double center, size, begin, end;
    };
    // Each case starts from 0.3 to 0.7 within bounds of 0 to 1. A center of 0.9 with size 0.4
    // would end at 1.1, so the center stops at 0.8 and the size is kept. A size of 1.6 is cut to
    // 1.0, the most that fits around a center of 0.5.
    const Case cases[] = {
        { "center past the maximum", 0, 0.9, 0.8, 0.4, 0.6, 1.0 },
        { "center below the minimum", 0, 0.1, 0.2, 0.4, 0.0, 0.4 },
        { "size past the maximum", 1, 1.6, 0.5, 1.0, 0.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        // A new interval for each case, so no case starts from the clamped result of the one
        // before.
        Made<vimor::Interval> interval ("Interval(Percentage)");
        interval->setBeginEnd (0.3, 0.7);
        ASSERT_NEAR (interval->getSize(), 0.4, 1e-12);
        static_cast<qel::Real*> (interval->getComponentObject (c.component))->setValue (c.value, true);
        EXPECT_NEAR (interval->getCenter(), c.center, 1e-12) << c.name;
        EXPECT_NEAR (interval->getSize(), c.size, 1e-12) << c.name;
        EXPECT_NEAR (interval->getBegin(), c.begin, 1e-12) << c.name;
        EXPECT_NEAR (interval->getEnd(), c.end, 1e-12) << c.name;
    }
}

TEST_F (Sizes, IntervalsPullBeginBackToEnd)
{
    Made<vimor::Interval> interval ("Interval(Real)");
    // Begin is applied before end. At that moment 5 lies past the current end, so begin is pulled
    // back to 1, and only then does end become 10. The center (1 + 10) / 2 and the size 10 - 1
    // follow from that.
    interval->convertFrom (graphics::Vector2d (5.0, 10.0));
    EXPECT_EQ (interval->getBegin(), 1.0);
    EXPECT_EQ (interval->getEnd(), 10.0);
    EXPECT_EQ (interval->getCenter(), 5.5);
    EXPECT_EQ (interval->getSize(), 9.0);

    // Begin and end are not held within the center's bounds.
    Made<vimor::Interval> bounded ("Interval(Percentage)");
    // Component 3 is the end. Set directly, it may leave the range that limits the center, and the
    // center moves to (0 + 1.5) / 2 = 0.75.
    static_cast<qel::Real*> (bounded->getComponentObject (3))->setValue (1.5, true);
    EXPECT_EQ (bounded->getEnd(), 1.5);
    EXPECT_EQ (bounded->getCenter(), 0.75);
}

TEST_F (Sizes, IntervalsOfEachRealClassReadTheirComponents)
{
    // Several intervals of each class, read again: a component's reading is the same whichever
    // object of its class was read before.
    for (const char* name : { "Interval(Real)", "Interval(Percentage)", "Interval(Meters)", "Interval(Real)" })
        for (double begin : { 0.25, 0.5 })
        {
            Made<vimor::Interval> interval (name);
            // Quarters are exact in binary, so begin, end and size can be compared without a
            // tolerance.
            interval->setBeginEnd (begin, begin + 0.25);
            for (int round = 0; round < 2; ++round)
            {
                EXPECT_EQ (interval->getBegin(), begin) << name << " round " << round;
                EXPECT_EQ (interval->getEnd(), begin + 0.25) << name << " round " << round;
                EXPECT_EQ (interval->getSize(), 0.25) << name << " round " << round;
            }
        }
}

TEST_F (OwnedSizes, PrecisionsFollowUniformAndTheDeclaredMaximum)
{
    SizeOwner owner;
    // Uniform is on by default, so y follows x, and it follows the limited 64 and not the 100 that
    // was asked for.
    owner.precision.x.setValue (100, true);
    EXPECT_EQ (owner.precision.x.getValue(), 64);
    EXPECT_EQ (owner.precision.y.getValue(), 64);
    owner.precision3d.x.setValue (100, true);
    EXPECT_EQ (owner.precision3d.z.getValue(), 100); // no maximum in 3D

    struct Case
    {
        int x, y, mean;
    };
    // Turning uniform on sets both to the mean, cut to a whole number: (3 + 8) / 2 = 5.5 gives 5.
    // For 1 and 0 the cut result would be 0, which is raised to 1.
    for (const auto& c : { Case { 3, 8, 5 }, Case { 1, 0, 1 } })
    {
        vimor::Precision2d precision (c.x, c.y);
        precision.uniform.setValue (true, true);
        EXPECT_EQ (precision.x.getValue(), c.mean);
        EXPECT_EQ (precision.y.getValue(), c.mean);
    }

    vimor::Precision3d precision3d;
    // Uniform has to be off while the three values differ, or each set would overwrite the others.
    // Turning it on again gives (1 + 2 + 6) / 3 = 3.
    precision3d.uniform.setValue (false, true);
    precision3d.x.setValue (1, true);
    precision3d.y.setValue (2, true);
    precision3d.z.setValue (6, true);
    precision3d.uniform.setValue (true, true);
    EXPECT_EQ (precision3d.x.getValue(), 3);
    EXPECT_EQ (precision3d.z.getValue(), 3);
}

TEST_F (Sizes, PrecisionsConvertVectorsToWholeCounts)
{
    vimor::Precision2d precision;
    // Values are rounded, with 2.5 going up to 3, and a result below 1 is raised to 1. Uniform is
    // then set from the resulting counts: off for 1 and 3, on for 4 and 4.
    precision.convertFrom (graphics::Vector2d (0.2, 2.5));
    EXPECT_EQ (precision.x.getValue(), 1);
    EXPECT_EQ (precision.y.getValue(), 3);
    EXPECT_FALSE (precision.uniform.getValue());
    precision.convertFrom (graphics::Vector2d (4.4, 4.4));
    EXPECT_EQ (precision.x.getValue(), 4);
    EXPECT_TRUE (precision.uniform.getValue());
}

TEST_F (Sizes, EarlierVariableNamesLoad)
{
    juce::String errors;
    Made<vimor::Size2d> size ("Size2d(Real)");
    // The text uses x, y and uniform for what are now width, height and linked. Both extents
    // arrive unchanged although the link is loaded too, and the ratio is recorded from them.
    ASSERT_TRUE (vimortest::loadText (*size, "{x = 4.0, y = 2.0, uniform = True}", errors)) << errors;
    EXPECT_EQ (size->getWidth(), 4.0);
    EXPECT_EQ (size->getHeight(), 2.0);
    EXPECT_TRUE (size->linked.getValue());
    EXPECT_EQ (size->getRatio(), 2.0);

    Made<vimor::Size3d> size3 ("Size3d(Real)");
    ASSERT_TRUE (vimortest::loadText (*size3, "{width = 2.0, height = 3.0, length = 4.0, uniform = True}", errors)) << errors;
    EXPECT_EQ (size3->getVector(), glm::vec3 (2.0f, 3.0f, 4.0f));
    EXPECT_EQ (size3->getRatio(), glm::vec3 (2.0f, 3.0f, 4.0f));
    EXPECT_TRUE (size3->linked.getValue());

    Made<vimor::Interval> interval ("Interval(Real)");
    // For an interval, x and y mean begin and end, not the first two components, center and size.
    // Its uniform entry is accepted without an error.
    ASSERT_TRUE (vimortest::loadText (*interval, "{x = 2.0, y = 6.0, uniform = True}", errors)) << errors;
    EXPECT_EQ (interval->getBegin(), 2.0);
    EXPECT_EQ (interval->getEnd(), 6.0);
    EXPECT_EQ (interval->getCenter(), 4.0);
    EXPECT_EQ (interval->getSize(), 4.0);
    // All three loads write to the same text, so this also catches a load that succeeded but
    // reported something.
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (Sizes, SizesSaveTheirRatioAndRoundTrip)
{
    Made<vimor::Size2d> size ("Size2d(PositivePixels)");
    size->setSize (300.0, 200.0, true);
    size->linked.setValue (true, true);
    const auto text = qel::toText (*qel::saveObjectToState (*size, false));
    // The ratio is saved as a value of its own, 300 / 200, beside the extents it was taken from.
    EXPECT_TRUE (text.contains ("ratio = 1.5")) << text;

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*size, errors);
    // Stops the test when the text could not be turned back into a Size2d, since the lines below
    // use the copy directly.
    ASSERT_NE (copy.as<vimor::Size2d>(), nullptr) << errors;
    EXPECT_TRUE (copy.object->equals (*size));
    // Checked separately from equals, so the test doesn't depend on whether that comparison covers
    // the ratio.
    EXPECT_EQ (copy.as<vimor::Size2d>()->getRatio(), 1.5);
}

} // namespace sizesTest
