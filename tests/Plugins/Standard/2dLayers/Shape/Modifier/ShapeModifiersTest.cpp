// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape modifier component: its registry, the boxes of the expand and annular shapes and the
// trace modifier's stretches.
#include "../ShapeTestSupport.h"

#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"

namespace shapeModifiersTest
{
using namespace vimor;

struct ShapeModifiersTest : ::testing::Test
{
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }

    template <class T>
    T* make (const char* name)
    {
        return shapetest::make<T> (held, name);
    }

    /** A disc of radius r pixels centred on (500, 500) of a 1000 × 1000 target. */
    static void placeDisc (shapetest::TestDiscShape& disc, float r)
    {
        // The matrix maps the unit square onto the disc's box in pixels: for r = 50 that is 450 to
        // 550 on both axes.
        disc.placeShape (shapetest::TestDiscShape::placementFor ({ 500.0f, 500.0f }, r), { 1000.0f, 1000.0f });
    }

    // Keeps what make creates alive for the whole test, so the tests can work with plain pointers.
    std::vector<vimortest::Held> held;
};

TEST_F (ShapeModifiersTest, TheTenClassesAreDeclaredInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape/Modifier");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The comparison includes the order, so a class added, removed or moved has to be reflected
    // here.
    EXPECT_EQ (names, juce::StringArray ({ "ExpandShape", "ExpandShapeModifier", "ShapeStrokeGroupBehavior", "TraceShape", "TraceShapeModifier",
                                           "AnnularShape", "AnnularShapeModifier", "ElongateShape", "ElongateShapeModifier", "RasterizeShapeModifier" }));
    for (const char* name : { "ExpandShapeModifier", "TraceShapeModifier", "AnnularShapeModifier", "ElongateShapeModifier", "RasterizeShapeModifier" })
        EXPECT_NE (make<ShapeModifier> (name), nullptr) << name;
    // The modifier's radius is its expand shape's.
    auto* expand = make<ExpandShapeModifier> ("ExpandShapeModifier");
    // Comparing addresses shows that the name leads to the nested shape's own variable and not to
    // a copy.
    EXPECT_EQ (expand->findVariable ("radius"), &expand->expand.radius);
    EXPECT_EQ (expand->expand.radius.getValue(), 10.0);
}

TEST_F (ShapeModifiersTest, ExpandAndAnnularGrowTheBoxByTheRadiusAndAShrinkBeyondTheShapeEmptiesIt)
{
    shapetest::TestDiscShape disc;
    placeDisc (disc, 50.0f);
    auto* expand = make<ExpandShapeModifier> ("ExpandShapeModifier");
    auto* decorated = expand->decorate (disc);
    ASSERT_EQ (decorated, &expand->expand);
    // The decorated shape gets the disc's own matrix, so its box is expressed in the disc's local
    // units.
    decorated->placeShape (disc.placement.getMatrix(), { 1000.0f, 1000.0f });
    // The unit square of a 100-pixel box: 10 pixels are 0.1 local units.
    auto box = decorated->getBoundingBox();
    EXPECT_NEAR (box.min.x, -0.1f, 1e-6f);
    EXPECT_NEAR (box.max.y, 1.1f, 1e-6f);
    // Shrinking by 60 pixels moves each side in by 0.6 units, which would put the minimum at 0.6
    // and the maximum at 0.4. The shape is placed again before its box is read, so that the new
    // radius counts.
    expand->expand.radius.setValue (-60.0);
    decorated->placeShape (disc.placement.getMatrix(), { 1000.0f, 1000.0f });
    EXPECT_TRUE (decorated->getBoundingBox().isEmpty());

    auto* annular = make<AnnularShapeModifier> ("AnnularShapeModifier");
    annular->annular.radius.setValue (5.0);
    auto* ring = annular->decorate (disc);
    ring->placeShape (disc.placement.getMatrix(), { 1000.0f, 1000.0f });
    // 5 pixels of a 100-pixel box are 0.05 units beyond the edge at 1.
    EXPECT_NEAR (ring->getBoundingBox().max.x, 1.05f, 1e-6f);
}

TEST_F (ShapeModifiersTest, TheTraceKeepsAStretchOfEveryOutline)
{
    shapetest::TestDiscShape disc;
    // The radius is 100 / 2π, about 15.9 pixels, so a fraction of the outline reads directly as a
    // number of pixels times 100.
    placeDisc (disc, 100.0f / 6.2831853f); // an outline of 100 pixels
    auto* modifier = make<TraceShapeModifier> ("TraceShapeModifier");
    // Sets all four inputs before decorating, so no case depends on the one before. A null result
    // means that nothing of the outline remains; it is reported as -1, which no kept stretch in
    // the table uses.
    const auto traceOf = [&] (double begin, double end, double offset, bool loop) -> glm::vec2 {
        modifier->begin.setValue (begin);
        modifier->end.setValue (end);
        modifier->offset.setValue (offset);
        modifier->loop.setValue (loop);
        auto* traced = modifier->decorate (disc);
        if (traced == nullptr)
            return glm::vec2 (-1.0f);
        EXPECT_EQ (traced, &modifier->trace);
        return modifier->trace.interval.getVector();
    };
    // Expected stretches are in pixels along the outline. Begin 0.2 and end 0.8 with offset 0.5
    // give 70 to 130: the end runs past 100 and is not wrapped, with or without the loop. A begin
    // behind the end is swapped, so 0.8 and 0.2 give 20 to 80. Without the loop, an offset of 1
    // moves 0.2 to 0.5 to 120 to 150, wholly past the outline.
    const struct
    {
        double begin, end, offset;
        bool loop;
        glm::vec2 expected;
    } cases[] = {
        { 0.0, 0.5, 0.0, true, { 0.0f, 50.0f } },
        { 0.2, 0.8, 0.5, true, { 70.0f, 130.0f } },
        { 0.2, 0.8, 0.5, false, { 70.0f, 130.0f } },
        { 0.8, 0.2, 0.0, true, { 20.0f, 80.0f } },
        { 0.4, 0.4, 0.0, true, { 40.0f, 40.0f } },
        { 0.2, 0.5, 1.0, false, glm::vec2 (-1.0f) }, // beyond the end: dropped
    };
    for (const auto& c : cases)
    {
        const auto interval = traceOf (c.begin, c.end, c.offset, c.loop);
        EXPECT_NEAR (interval.x, c.expected.x, 1e-3f) << c.begin << " " << c.end << " " << c.offset;
        EXPECT_NEAR (interval.y, c.expected.y, 1e-3f) << c.begin << " " << c.end << " " << c.offset;
    }
    // The last case of the table was dropped, so a looping stretch is set up again before the
    // trace's other values are read.
    traceOf (0.2, 0.8, 0.5, true);
    EXPECT_NEAR (modifier->trace.loopLength.getValue(), 100.0, 1e-3);
    EXPECT_EQ (modifier->trace.sizeOffset.getValue(), 10.0);
    modifier->trace.placeShape (disc.placement.getMatrix(), { 1000.0f, 1000.0f });
    // Once placed, the trace is as long as its stretch: 130 - 70 = 60 pixels.
    EXPECT_NEAR (modifier->trace.edgeLength.getValue(), 60.0, 1e-3);

    // An outline without length is handed on as it is.
    shapetest::TestDiscShape point;
    placeDisc (point, 0.0f);
    EXPECT_EQ (modifier->decorate (point), &point);
}

} // namespace shapeModifiersTest
