// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape component's registration, its templates, its converter and its unloading.
#include "ShapeTestSupport.h"

#include "Plugins/Standard/2dLayers/Shape/_2dLayersShapeLibrary.h"

namespace shapeLibraryTest
{
struct ShapeLibraryTest : ::testing::Test
{
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }
    std::vector<vimortest::Held> held;
};

// A trailing "*" marks an abstract class. The order is the order of registration that the first
// test demands, and the star has to be trimmed before a name is looked up. A class added to the
// component needs its entry at the right place.
const juce::StringArray tableOrder { "Shape*",
                                     "EmptyShape",
                                     "DecoratorShape*",
                                     "PlacedShape",
                                     "UnionShape",
                                     "MergedShape",
                                     "RenderShapeShader",
                                     "RenderedShape",
                                     "ShapeList*",
                                     "SingleShapeList",
                                     "GroupShapeList",
                                     "RenderedShapeList",
                                     "ShapeModifier*",
                                     "ParallelModifiedShapeList",
                                     "ParallelShapeModifier*",
                                     "ShapeGenerator*",
                                     "AtomicShapeGenerator*",
                                     "ShaderBasedShapeGenerator*",
                                     "ShapeJoinerOptions",
                                     "GroupShapeGenerator",
                                     "ShapeRenderer*",
                                     "AtomicShapeRenderer*",
                                     "ShapeColorizer*",
                                     "ShaderBasedShapeRenderer*",
                                     "GroupShapeRenderer",
                                     "ShapeLayer",
                                     "ShapeGeneratorToShapeLayer" };

TEST_F (ShapeLibraryTest, TheClassesAndTemplatesAreDeclaredInTableOrderUnderTheRoot)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Shape");
    juce::StringArray own;
    // Builds each name with its star the same way as the table, so one comparison checks the
    // names, their order and which classes are abstract.
    for (auto* cls : library->getClasses())
        own.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (own, tableOrder);
    juce::StringArray templates;
    for (auto* generator : library->getClassGenerators())
        templates.add (generator->getName());
    // Both templates share their name with an abstract class of the table, yet the library lists
    // them apart from its classes.
    EXPECT_EQ (templates, juce::StringArray ({ "ShaderBasedShapeGenerator", "ShaderBasedShapeRenderer" }));
    juce::StringArray children;
    for (auto* child : library->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Generator", "Modifier", "Renderer", "ShapeTests" })); // the last one is this test's
}

TEST_F (ShapeLibraryTest, AbstractClassesCreateNothingAndTheOthersCreateTheirInstances)
{
    for (auto name : tableOrder)
    {
        const bool abstract = name.endsWith ("*");
        auto* cls = qel::findClassByName (name.trimCharactersAtEnd ("*"));
        ASSERT_NE (cls, nullptr) << name;
        // An abstract class yields null, which goes into held like any instance, so the line below
        // can compare the two cases: "Shape*" must give null and "EmptyShape" an object.
        held.emplace_back (cls->createObject (nullptr));
        EXPECT_EQ (held.back().object == nullptr, abstract) << name;
    }
    auto* placed = qel::findClassByName ("PlacedShape");
    juce::StringArray chain;
    // Starts at the base, so PlacedShape itself is not in the chain, and stops at the root, which
    // has no base.
    for (auto* base = placed->getInitializedBaseClass(); base != nullptr; base = base->getInitializedBaseClass())
        chain.add (base->getName());
    EXPECT_EQ (chain, juce::StringArray ({ "DecoratorShape", "Shape", "Object" }));
}

TEST_F (ShapeLibraryTest, TemplateClassesAreAbstractAndNameTheirShaderClass)
{
    // A template with its argument in parentheses is looked up like a plain class name.
    for (const char* expression : { "ShaderBasedShapeRenderer(SimpleShapeColorizer)", "ShaderBasedShapeGenerator(TestDiscShape)" })
    {
        auto* cls = qel::findClassByName (expression);
        ASSERT_NE (cls, nullptr) << expression;
        EXPECT_TRUE (cls->isAbstract()) << expression;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << expression;
        auto* shader = cls->getClassAttribute ("shader", nullptr);
        ASSERT_NE (shader, nullptr) << expression;
        // The expected name is cut from the expression: what follows "(" is
        // "SimpleShapeColorizer)", and dropping the last character leaves "SimpleShapeColorizer".
        EXPECT_EQ (shader->getName(), juce::String (expression).fromFirstOccurrenceOf ("(", false, false).dropLastCharacters (1));
    }
    // The generated class derives from the plain class of the same name without an argument.
    EXPECT_EQ (qel::findClassByName ("ShaderBasedShapeRenderer(SimpleShapeColorizer)")->getInitializedBaseClass()->getName(), "ShaderBasedShapeRenderer");

    // A renderer built on a generated class hosts one colorizer of the named class, kept.
    auto* renderer = shapetest::make<shapetest::TestShapeRenderer> (held, "TestShapeRenderer");
    ASSERT_NE (renderer, nullptr);
    auto* colorizer = renderer->getColorizer();
    ASSERT_NE (colorizer, nullptr);
    EXPECT_EQ (colorizer->getClass()->getName(), "TestWhiteColorizer");
    // The second call must return the same object. A colorizer made afresh for each call would
    // lose what was set on it, such as paintEverywhere in the layer tests.
    EXPECT_EQ (renderer->getColorizer(), colorizer);
}

TEST_F (ShapeLibraryTest, AGeneratorConvertsIntoALayerThatOwnsIt)
{
    auto* converterClass = qel::findClassByName ("ShapeGeneratorToShapeLayer");
    ASSERT_NE (converterClass, nullptr);
    held.emplace_back (converterClass->createObject (nullptr));
    auto* converter = held.back().as<vimor::ShapeGeneratorToShapeLayer>();
    ASSERT_NE (converter, nullptr);

    // Not put into held, because the conversion passes the generator on to the layer.
    auto* generator = qel::findClassByName ("GroupShapeGenerator")->createObject (nullptr);
    static_cast<vimor::Element*> (generator)->label.setValue ("Star");
    qel::OwnedPointer<vimor::ShapeGenerator> source;
    source.set (static_cast<vimor::ShapeGenerator*> (generator), false);
    qel::OwnedPointer<vimor::ShapeLayer> target;
    juce::String errors;
    // Messages of the conversion are written to errors, which has to be still empty at the end,
    // after both conversions.
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (converter->convert (context, source, target));
    auto* layer = target.get();
    ASSERT_NE (layer, nullptr);
    EXPECT_EQ (layer->label.getValue(), "Star");
    EXPECT_EQ (layer->getFriendlyName(), "Star");
    EXPECT_EQ (layer->getGenerator(), generator);
    // The parent is the layer's generator property and not the layer itself.
    EXPECT_EQ (generator->getParent(), &layer->generator);
    // The conversion moves the generator: the source gives it up, so that it is not held in two
    // places.
    EXPECT_EQ (source.get(), nullptr);

    // An empty source empties the target.
    ASSERT_TRUE (converter->convert (context, source, target));
    // The source was emptied by the first conversion. Converting it again still succeeds and drops
    // the layer from the target, so the layer pointer from above must not be used any more.
    EXPECT_EQ (target.get(), nullptr);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (ShapeLibraryTest, ANewLayerHasNoGeneratorTheLabelShapeAndTheUnitBox)
{
    auto* layer = shapetest::make<vimor::ShapeLayer> (held, "ShapeLayer");
    ASSERT_NE (layer, nullptr);
    EXPECT_EQ (layer->getGenerator(), nullptr);
    // Contrast with the converted layer, which answers with the label "Star" taken from its
    // generator.
    EXPECT_EQ (layer->getFriendlyName(), "Shape");
    // With no generator to measure, the bounds are the box from 0 to 1 on both axes and not an
    // empty one.
    const auto box = layer->getBounds();
    EXPECT_EQ (box.min, glm::vec2 (0.0f));
    EXPECT_EQ (box.max, glm::vec2 (1.0f));
    // The default renderer's class comes with the renderer component.
    EXPECT_EQ (layer->getRenderer() == nullptr, qel::findClassByName ("SimpleShapeRenderer") == nullptr);
}

/** A child library that writes its name into a log when it is deleted. */
class RecordingLibrary : public qel::Library
{
public:
    // Keeps a reference to the caller's log and writes to it in the destructor, so the log has to
    // outlive the library.
    RecordingLibrary (const juce::String& libraryName, juce::StringArray& deletions) : name (libraryName), log (deletions) {}
    ~RecordingLibrary() override { log.add (name); }
    juce::String getName() const override { return name; }

private:
    juce::String name;
    juce::StringArray& log;
};

TEST_F (ShapeLibraryTest, UnloadingRemovesEveryNameAndTheChildrenLastCreatedFirst)
{
    auto& top = qel::getTopLevelLibrary();
    // This empties the library that all suites share. Until it is registered again, every lookup
    // of a shape class gives null, so the rest of the test uses EXPECT, which lets it run on to
    // the registration at the end even when a check fails.
    vimor::unloadPluginLibraries (top);
    for (auto name : tableOrder)
        EXPECT_EQ (qel::findClassByName (name.trimCharactersAtEnd ("*")), nullptr) << name;
    // The lookup by C++ type has to forget the class as well, or it would go on handing out a
    // class that has been removed.
    EXPECT_EQ (qel::classOf<vimor::ShapeLayer>(), nullptr);

    juce::StringArray deletions;
    {
        // The enclosing block ends the library's life before the log is compared, since its
        // destructor is what deletes the children.
        vimor::_2dLayersShapeLibrary library;
        for (const char* name : { "Generator", "Modifier", "Renderer" })
        {
            // Any child already present under the name makes way for a recorder. The recorders are
            // thereby added in the order Generator, Modifier, Renderer.
            library.removeChildLibrary (name);
            library.addChildLibrary (new RecordingLibrary (name, deletions));
        }
        // Drops whatever was logged while the children were being set up, which leaves only the
        // deletions made by the library's destructor.
        deletions.clear();
    }
    // The reverse of the order in which they were added.
    EXPECT_EQ (deletions, juce::StringArray ({ "Renderer", "Modifier", "Generator" }));
    // The library built in the block must not leave its classes registered either.
    EXPECT_EQ (qel::findClassByName ("MergedShape"), nullptr);
    shapetest::ensureShapeTestLibrary(); // for the suites that follow
    EXPECT_NE (qel::classOf<vimor::ShapeLayer>(), nullptr);
}
} // namespace shapeLibraryTest
