// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape generator component's registration: order, templates, base chains, abstract rows.
#include "ShapeGeneratorTestSupport.h"

#include "Libraries/Framework/Value/Enumeration.h"

namespace shapeGeneratorLibraryTest
{
// Checks how the shape generator library is registered, by looking its classes up by name and
// reading their metadata, without drawing. The tableOrder list serves two tests: it is the exact
// declaration order expected, and it names the classes to instantiate. A trailing star marks an
// abstract class and has to come off before a name is looked up. The later tests follow a base
// chain, parse an enumeration from text and send a generator through a text round trip.
const juce::StringArray tableOrder { "CenteredShape*",
                                     "CenteredShapeGenerator*",
                                     "PointShape",
                                     "PointShapeGenerator",
                                     "LineShape",
                                     "LineShapeGenerator",
                                     "CircleShape",
                                     "CircleShapeGenerator",
                                     "RectangleShape",
                                     "RectangleShapeGenerator",
                                     "SegmentsRadialShape*",
                                     "SegmentsRadialShapeGenerator*",
                                     "NSidesShape",
                                     "NSidesShapeGenerator",
                                     "StarShape",
                                     "StarShapeGenerator",
                                     "PathSectionType",
                                     "Path2dControlPoint",
                                     "Path2d",
                                     "Path2dShape",
                                     "PathShapeGenerator",
                                     "GroupBasedShapeGenerator*",
                                     "TextShapeGenerator" };

struct ShapeGeneratorLibraryTest : ::testing::Test
{
    // Runs once, before the suite's first test, so the tests can look classes up by name with no
    // set-up of their own.
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }
    std::vector<vimortest::Held> held;
};

TEST_F (ShapeGeneratorLibraryTest, ClassesAndTemplatesAreDeclaredInTableOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape/Generator");
    ASSERT_NE (library, nullptr);
    juce::StringArray own;
    // The star is added by the same convention as in tableOrder, so one comparison covers names,
    // order and abstractness together.
    for (auto* cls : library->getClasses())
        own.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (own, tableOrder);
    juce::StringArray templates;
    // Templates are listed apart from classes, and one name can be in both lists:
    // CenteredShapeGenerator is a template here and an abstract class in tableOrder.
    for (auto* generator : library->getClassGenerators())
        templates.add (generator->getName());
    EXPECT_EQ (templates, juce::StringArray ({ "CenteredShapeGenerator", "SegmentsRadialShapeGenerator" }));
    EXPECT_EQ (qel::findClassByName ("NSidesShapeGenerator")->getFriendlyName(), "n-Side");
    EXPECT_EQ (qel::findClassByName ("PathShapeGenerator")->getFriendlyName(), "Bezier");
}

TEST_F (ShapeGeneratorLibraryTest, AbstractRowsCreateNothingAndTheOthersTheirInstances)
{
    for (auto name : tableOrder)
    {
        const bool abstract = name.endsWith ("*");
        auto* cls = qel::findClassByName (name.trimCharactersAtEnd ("*"));
        ASSERT_NE (cls, nullptr) << name;
        // Abstract classes are asked for an object too. The null they give back is the expected
        // result, so the check below compares nullness with the star.
        held.emplace_back (cls->createObject (nullptr));
        EXPECT_EQ (held.back().object == nullptr, abstract) << name;
    }
}

TEST_F (ShapeGeneratorLibraryTest, TheStarGeneratorsTemplateClassDerivesThroughTheCenteredTemplate)
{
    auto* cls = qel::findClassByName ("SegmentsRadialShapeGenerator(StarShape)");
    ASSERT_NE (cls, nullptr);
    EXPECT_TRUE (cls->isAbstract());
    juce::StringArray chain;
    // Stops after five names, which ends the comparison at ShapeGenerator whatever bases follow
    // it.
    for (auto* base = cls; base != nullptr && chain.size() < 5; base = base->getInitializedBaseClass())
        chain.add (base->getName());
    // The instantiated templates come first, then the plain CenteredShapeGenerator that the
    // template class itself derives from.
    EXPECT_EQ (chain, juce::StringArray ({ "SegmentsRadialShapeGenerator(StarShape)", "CenteredShapeGenerator(StarShape)", "CenteredShapeGenerator",
                                           "AtomicShapeGenerator", "ShapeGenerator" }));
    EXPECT_NE (cls->findVariableSignature ("position"), nullptr);
}

TEST_F (ShapeGeneratorLibraryTest, PathSectionTypeParsesCubicAsTwo)
{
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("PathSectionType"));
    ASSERT_NE (cls, nullptr);
    // The index is the element's place in the enumeration and the value is the number stored for
    // it. The two need not agree, so the value is read through the index.
    const int index = cls->findIndexByName ("cubic");
    ASSERT_GE (index, 0);
    EXPECT_EQ (cls->getElementValue (index), 2);
    juce::String errors;
    held.emplace_back (cls->createObject (nullptr));
    auto* value = held.back().as<qel::Enumeration>();
    ASSERT_NE (value, nullptr);
    // The quotes are part of the text being parsed, since the enumeration is written by name as a
    // quoted string.
    ASSERT_TRUE (vimortest::loadText (*value, "\"cubic\"", errors)) << errors;
    EXPECT_EQ (value->getValue(), 2);
}

TEST_F (ShapeGeneratorLibraryTest, ShapeParametersShowAsTheGeneratorsOwnAndSurviveATextRoundTrip)
{
    auto* star = shapetest::make<vimor::StarShapeGenerator> (held, "StarShapeGenerator");
    ASSERT_NE (star, nullptr);
    auto* shape = dynamic_cast<vimor::StarShape*> (star->getUpdatedShape());
    ASSERT_NE (shape, nullptr);
    // Comparing addresses shows that the generator exposes the shape's own variable and not a
    // copy, so an edit through either is seen by both.
    EXPECT_EQ (star->findVariable ("points"), &shape->points);
    EXPECT_EQ (shape->points.getValue(), 8);
    // Differs from the default of 8 checked above, so a copy that lost the value in the round trip
    // could not pass by accident.
    shape->points.setValue (5);
    shape->innerRadius.setValue (0.25);
    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*star, errors);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* copied = copy.as<vimor::StarShapeGenerator>();
    ASSERT_NE (copied, nullptr);
    auto* copiedShape = dynamic_cast<vimor::StarShape*> (copied->getUpdatedShape());
    ASSERT_NE (copiedShape, nullptr);
    EXPECT_EQ (copiedShape->points.getValue(), 5);
    EXPECT_DOUBLE_EQ (copiedShape->innerRadius.getValue(), 0.25);

    auto* line = shapetest::make<vimor::LineShapeGenerator> (held, "LineShapeGenerator");
    ASSERT_NE (line, nullptr);
    auto* lineShape = dynamic_cast<vimor::LineShape*> (line->getUpdatedShape());
    ASSERT_NE (lineShape, nullptr);
    EXPECT_EQ (lineShape->segment.end.getVector(), glm::vec2 (1.0f, 0.5f)); // the generator's default
}
} // namespace shapeGeneratorLibraryTest
