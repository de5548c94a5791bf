// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The spline component: its rows in order with their bases and attributes, removal in reverse,
// descriptions by language, the lines renderer of new nodes, and the generators' variables and
// local matrices.
#include "SplineTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/CircleSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/_3dLayersGeneratorSplineLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>

namespace splineLibraryTest
{
using layer3dtest::Held;

class SplineLibrary : public _3dLayersTestSupport::PluginSuite
{
protected:
    static qel::Library* spline()
    {
        // Walks from 3dLayers to Generator to Spline on each call, so a caller gets the library as
        // currently loaded. A missing level gives null, which the tests assert against before use.
        auto* generator = _3dLayersTestSupport::ensure3dLayersLibrary().findChildLibrary ("Generator");
        return generator != nullptr ? generator->findChildLibrary ("Spline") : nullptr;
    }
};

/** The component's table: class, base-class expression, description, whether a generator of lines. */
struct Row
{
    const char* name;
    // Text that findClassByName resolves, so it may be a plain class name or a template with its
    // arguments.
    const char* base;
    const char* description;
};
// The order is part of the test: it must match the order of registration. A row stands after the
// rows its base expression names, for example RectangleSplineGeometry before
// RectangleNodeGenerator.
const Row table[] = {
    { "RectangleSplineGeometry", "ParametricGeometry", "Generates a rectangular spline." },
    { "RectangleNodeGenerator", "ParametricNodeGenerator(RectangleSplineGeometry)", "" },
    { "HelixSplineGeometry", "ParametricGeometry", "" },
    { "HelixNodeGenerator", "ParametricNodeGenerator(HelixSplineGeometry)", "" },
    { "StarSplineGeometry", "ParametricGeometry", "Generates a star spline." },
    { "StarNodeGenerator", "ParametricNodeGenerator(StarSplineGeometry)", "" },
    { "JucePathSplineGeometry", "ParametricGeometry", "" },
    { "TextSplineGeometry", "JucePathSplineGeometry", "Generates a spline from a path." },
    { "TextNodeGenerator", "ParametricNodeGenerator(TextSplineGeometry)", "" },
    { "SvgSplineGeometry", "JucePathSplineGeometry", "" },
    { "ReferencedSvgSplineNodeGenerator", "NodeGenerator", "" },
    { "FileToReferencedSvgSplineNodeGenerator", "Converter({source=SvgFile, target=OwnedPointer(ReferencedSvgSplineNodeGenerator)})", "" },
    { "KnotType", "Enumeration", "" },
    { "KnotSplineGeometry", "ParametricGeometry", "" },
    { "KnotNodeGenerator", "ParametricNodeGenerator(KnotSplineGeometry)", "" },
    { "FunctionSplineGeometry", "ParametricGeometry", "" },
    { "FunctionSplineNodeGenerator", "ParametricNodeGenerator(FunctionSplineGeometry)", "" },
    { "SegmentSplineGeometry", "ParametricGeometry", "" },
    { "SegmentNodeGenerator", "ParametricNodeGenerator(SegmentSplineGeometry)", "" },
    { "CircleSplineGeometry", "ParametricGeometry", "Generates a circle spline." },
    { "CircleNodeGenerator", "ParametricNodeGenerator(CircleSplineGeometry)", "" },
};

/** The rows of the parametric and function splines, which every build of the component holds. */
const char* const parametricRows[] = { "RectangleSplineGeometry", "RectangleNodeGenerator", "HelixSplineGeometry", "HelixNodeGenerator", "StarSplineGeometry",
                                       "StarNodeGenerator", "KnotType", "KnotSplineGeometry", "KnotNodeGenerator", "FunctionSplineGeometry",
                                       "FunctionSplineNodeGenerator", "SegmentSplineGeometry", "SegmentNodeGenerator", "CircleSplineGeometry",
                                       "CircleNodeGenerator" };

// Checks the library's class list against the table, then each registered row's base, description
// and geometry type, and last the elements of the knot enumeration.
TEST_F (SplineLibrary, RegistersItsRowsInTableOrderWithTheirBasesAndDescriptions)
{
    auto* library = spline();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Spline");
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The registered classes keep the table's order (the outline splines may be built apart).
    juce::StringArray expected;
    // Rows that are not registered are left out of the expected list. With only the parametric
    // rows built, 15 of the 21 rows remain, still in table order. A registered class that has no
    // row makes the two lists differ.
    for (const auto& row : table)
        if (names.contains (row.name))
            expected.add (row.name);
    EXPECT_EQ (names, expected) << names.joinIntoString (", ");
    // Needed because the filter above would hide a missing row: this loop makes the 15 parametric
    // rows mandatory.
    for (const char* name : parametricRows)
        EXPECT_TRUE (names.contains (name)) << name;

    for (const auto& row : table)
    {
        auto* cls = qel::findClassByName (row.name);
        // Only the six outline rows can be absent here without an earlier failure, so skipping
        // them loses nothing.
        if (cls == nullptr)
            continue;
        SCOPED_TRACE (row.name);
        // Compares class pointers, so the base expression has to resolve to the very class object
        // that the row's class derives from.
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName (row.base));
        EXPECT_EQ (vimor::_3dLayersGeneratorSplineLibrary::getClassDescription (*cls, "us-en"), row.description);
        // The language code is matched exactly: an empty code, another language and even "us-en"
        // in capitals all give an empty description.
        for (const char* code : { "", "fr-fr", "US-EN" })
            EXPECT_EQ (vimor::_3dLayersGeneratorSplineLibrary::getClassDescription (*cls, code), "") << code;
        // Derived from inheritance instead of a table column.
        // FileToReferencedSvgSplineNodeGenerator is a converter, so it must have no geometry type
        // despite its name.
        const bool generator = cls->inheritsFrom (qel::findClassByName ("NodeGenerator"));
        EXPECT_EQ (cls->getString ("mainGeometryType", {}).unquoted(), generator ? "lines" : "");
    }
    auto* knotType = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("KnotType"));
    ASSERT_NE (knotType, nullptr);
    ASSERT_EQ (knotType->getNumElements(), 9);
    for (int i = 0; i < 9; ++i)
    {
        // Names count from one and values from zero: index 2 is "knot3" with the value 2.
        EXPECT_EQ (knotType->getElementName (i), "knot" + juce::String (i + 1));
        EXPECT_EQ (knotType->getElementValue (i), i);
        EXPECT_EQ (knotType->getElementLabel (i, "us-en"), "");
    }
}

// Converts a fresh generator of each kind into a node and checks which renderer the node receives.
TEST_F (SplineLibrary, NewNodesOfEverySplineGeneratorGetALinesRenderer)
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("NodeGeneratorToNode"));
    ASSERT_NE (converter, nullptr);
    // These seven are all among the mandatory parametric rows, so the test does not depend on the
    // outline splines being built.
    for (const char* name : { "RectangleNodeGenerator", "HelixNodeGenerator", "StarNodeGenerator", "KnotNodeGenerator", "FunctionSplineNodeGenerator",
                              "SegmentNodeGenerator", "CircleNodeGenerator" })
    {
        SCOPED_TRACE (name);
        Held<vimor::Group3d> group ("Group3d");
        qel::OwnedPointer<vimor::NodeGenerator> source;
        // The generator is placed in a group before the conversion and detached again after it.
        source.setParent (group.get());
        source.set (scenetest::make<vimor::NodeGenerator> (name), false);
        qel::OwnedPointer<vimor::Node> target;
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        ASSERT_TRUE (converter->convert (context, source, target)) << errors;
        source.setParent (nullptr);
        // The target gives up its pointer here and the holder takes it over, so the node stays
        // available for the checks below.
        vimortest::Held kept (target.release());
        auto* node = kept.as<vimor::Node>();
        ASSERT_NE (node, nullptr);
        ASSERT_NE (node->getRenderer(), nullptr);
        EXPECT_EQ (node->getRenderer()->getClassName(), "ThickLinesNodeRenderer");
        EXPECT_EQ (node->getRenderer()->label.getValue(), "Default Lines");
    }
}

TEST_F (SplineLibrary, TheCircleGeneratorListsRadiusThenPrecisionAndScalesByRadius)
{
    Held<vimor::CircleNodeGenerator> generator ("CircleNodeGenerator");
    ASSERT_NE (generator.get(), nullptr);
    auto* cls = generator->getClass();
    juce::StringArray own;
    // Starting at the first own variable leaves out the inherited ones, so the list compares just
    // what this generator adds, in order.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        own.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (own, juce::StringArray ({ "radius", "precision" }));

    auto* circle = dynamic_cast<vimor::CircleSplineGeometry*> (generator->getGeometryObject());
    ASSERT_NE (circle, nullptr);
    auto* precision = generator->getVariable (cls->findVariableIndex ("precision"));
    // Address equality shows that the generator exposes the geometry's own precision object, not a
    // copy. Setting it through the generator therefore changes the circle.
    EXPECT_EQ (precision, &circle->precision);
    dynamic_cast<qel::Integer*> (precision)->setValue (8, true);
    circle->ensureGenerated();
    // A precision of 8 gives 8 + 1 = 9 vertices.
    EXPECT_EQ (circle->getNumVertices(), 9u);

    // Read before the radius is touched, so this also fixes that the default radius leaves the
    // matrix at identity. After the change, x and y scale by 2.5 and z stays at 1 because the
    // circle is flat.
    EXPECT_EQ (generator->getLocalMatrix(), glm::mat4 (1.0f));
    generator->radius.setValue (2.5, true);
    const auto scaled = glm::scale (glm::mat4 (1.0f), glm::vec3 (2.5f, 2.5f, 1.0f));
    EXPECT_EQ (generator->getLocalMatrix(), scaled);
    EXPECT_EQ (generator->getTransformDecorator().localMatrix.getMatrix(), scaled); // followed at once
}

// Loads each generator from text and counts the indices of the resulting line strip, which shows
// that a precision written on the generator reached its geometry.
TEST_F (SplineLibrary, StoredGeneratorsLoadTheirGeometrysVariables)
{
    struct Case
    {
        const char* cls;
        const char* text;
        // Expected number of indices in the line strip.
        std::uint32_t strip;
    };
    // The circle expects 8 + 1 = 9, the rectangle 4 sides of 2 plus 1 = 9, and the star 3 branches
    // of 2 edges plus 1 = 7. The knot's slice covers half of its 10 steps and expects 5, and the
    // closed function expects 10, with no extra index for either.
    const Case cases[] = {
        { "CircleNodeGenerator", "{radius = 2.0, precision = 8}", 9 },
        { "RectangleNodeGenerator", "{size = {width = 2.0, height = 1.0}, precision = 2}", 9 },
        { "StarNodeGenerator", "{precision = 1, branchesCount = 3}", 7 },
        { "HelixNodeGenerator", "{precision = 10, radius = {begin = 1.0, end = 1.0}}", 11 },
        { "KnotNodeGenerator", "{precision = 10, knotType = \"knot3\", slice = {begin = 0.0, end = 0.5}}", 5 },
        { "FunctionSplineNodeGenerator", "{closed = True, precision = 10}", 10 },
        { "SegmentNodeGenerator", "{precision = 4}", 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cls);
        Held<vimor::ParametricNodeGenerator> generator (c.cls);
        ASSERT_NE (generator.get(), nullptr);
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*generator, c.text, errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto* geometry = dynamic_cast<vimor::ParametricGeometry*> (generator->getGeometryObject());
        ASSERT_NE (geometry, nullptr);
        // The primitives are read only after generation, since they depend on the variables just
        // loaded.
        geometry->ensureGenerated();
        // A geometry may hold primitives of other types, so the list is searched for a line strip;
        // null after the loop means there was none.
        const vimor::GeometryPrimitive* strip = nullptr;
        for (int i = 0; i < geometry->getPrimitives().size(); ++i)
            if (geometry->getPrimitives().get (i)->getType() == graphics::PrimitiveType::lineStrip)
                strip = geometry->getPrimitives().get (i);
        ASSERT_NE (strip, nullptr);
        EXPECT_EQ (strip->getNumIndices(), c.strip);
    }
}

// Covers the order of the generator's own variables and how size and anchor combine in its local
// matrix.
TEST_F (SplineLibrary, TheRectangleGeneratorScalesThePointLessItsAnchor)
{
    Held<vimor::RectangleNodeGenerator> generator ("RectangleNodeGenerator");
    ASSERT_NE (generator.get(), nullptr);
    auto* cls = generator->getClass();
    juce::StringArray own;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        own.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (own, juce::StringArray ({ "size", "anchor", "precision" }));
    EXPECT_EQ (generator->getLocalMatrix(), glm::mat4 (1.0f));
    generator->size.setSize (2.0, 3.0);
    generator->anchor.setValue (0.5, 0.5, 0.0, true);
    // The square's corner (0.5, 0.5) sits on the anchor, hence on the origin; its other corner
    // moves to scale x (-1, -1).
    const auto m = generator->getLocalMatrix();
    // The anchor is subtracted before scaling. Scaling first would send this corner to (1 - 0.5,
    // 1.5 - 0.5) = (0.5, 1) instead of the origin. The numbers are exact in binary floating point,
    // so plain equality holds.
    EXPECT_EQ (m * glm::vec4 (0.5f, 0.5f, 0.0f, 1.0f), glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f));
    // x is (-0.5 - 0.5) * 2 = -2 and y is (-0.5 - 0.5) * 3 = -3.
    EXPECT_EQ (m * glm::vec4 (-0.5f, -0.5f, 0.0f, 1.0f), glm::vec4 (-2.0f, -3.0f, 0.0f, 1.0f));
}

/** Probe(C) for any class C: deleted with C, it writes C's name into the log, which thus gives
    the order in which the classes went. */
struct RemovalLog
{
    // Maps a probe class to the name of the class it was made for. The name is stored beforehand,
    // so the probe's destructor need not touch a class that is being removed.
    static inline std::map<const qel::Class*, juce::String> parameters;
    // Names in the order in which the probes were destroyed.
    static inline juce::StringArray removed;
};

class ProbeClass : public qel::FixedBaseGeneratedClass<qel::Object>
{
public:
    ProbeClass() : FixedBaseGeneratedClass ("Object", "Probe of %1", "Probe") {}
    // A probe that was not entered in the map logs an empty name, because operator[] inserts one;
    // the test's filter drops it.
    ~ProbeClass() override { RemovalLog::removed.add (RemovalLog::parameters[this]); }
};

class ProbeGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new ProbeClass(); }
    // The parameter type "Object" is what lets the probe accept the spline classes regardless of
    // their kind.
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("target", "Object"); }
};

class ProbeLibrary : public qel::Library
{
public:
    // The test finds the generator under this name, so the two strings must stay equal.
    ProbeLibrary() { declareClassGenerator (*this, "SplineLibraryTestRemovalProbe", new ProbeGenerator()); }
    juce::String getName() const override { return "SplineLibraryTestProbes"; }
};

// Attaches a probe to each class of the spline library, removes the whole 3dLayers library, and
// compares the log with the reverse of the registration order.
TEST_F (SplineLibrary, UnloadingRemovesTheRowsInReverse)
{
    // Declared first, so the probe's generator is still alive while the library is removed.
    ProbeLibrary probes;
    auto* library = spline();
    ASSERT_NE (library, nullptr);
    juce::StringArray expected;
    // A reference into the library, so it must not be used after the removal below. The names are
    // copied into the expected list for that reason.
    const auto& classes = library->getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // Looking up the template with the class as its argument yields the probe that is tied to
        // that class.
        auto* probe = qel::findTemplateClass ("SplineLibraryTestRemovalProbe", *it);
        ASSERT_NE (probe, nullptr) << (*it)->getName();
        RemovalLog::parameters[probe] = (*it)->getName();
        expected.add ((*it)->getName());
    }
    // Empties the log so that it holds only what the next call removes.
    RemovalLog::removed.clear();
    qel::getTopLevelLibrary().removeChildLibrary ("3dLayers");
    juce::StringArray ours;
    // Keeps only the names probed above, so other entries in the log cannot disturb the
    // comparison.
    for (const auto& name : RemovalLog::removed)
        if (expected.contains (name))
            ours.add (name);
    EXPECT_EQ (ours, expected) << ours.joinIntoString (", ");
    // The expected list comes from the library itself; these two names tie its ends to the last
    // and first rows of the table.
    EXPECT_EQ (ours[0], "CircleNodeGenerator");
    EXPECT_EQ (ours[ours.size() - 1], "RectangleSplineGeometry");
    // The keys are addresses of destroyed classes, which a later class could reuse, so the map
    // must not outlive the test.
    RemovalLog::parameters.clear();
    _3dLayersTestSupport::ensure3dLayersLibrary(); // for the suites that follow
    // The lookup by name must work again once the library has been reloaded.
    EXPECT_NE (qel::findClassByName ("CircleSplineGeometry"), nullptr);
}

} // namespace splineLibraryTest
