// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"
#include "Support/RegistrySweep.h"

namespace generatorLibraryTest
{
using GeneratorLibrary = _2dLayersTestSupport::PluginSuite;

/** A new generator of the class named name, made through its meta-class. */
vimortest::Held make (const char* name)
{
    // An unknown class name gives a Held around a null object instead of a crash here, so a test
    // can stop with an ASSERT on `object` or on the result of as<>().
    auto* cls = qel::findClassByName (name);
    return vimortest::Held (cls != nullptr ? cls->createObject (nullptr) : nullptr);
}

/** The names of the object's properties after those of its class's bases. */
juce::StringArray ownPropertyNames (qel::Object& object)
{
    juce::StringArray names;
    auto* cls = object.getClass();
    // Signatures are indexed with the inherited ones first, so starting at the first own index
    // skips them. If the bases bring five and the class adds two, i takes 5 and 6. Declaration
    // order is kept, and callers compare it too.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    return names;
}

// The class list is checked as a whole, names, bases and order together. Adding, moving or
// rebasing a class in this library means changing the expected rows as well, unless its name
// contains "Image", which the loop skips.
TEST_F (GeneratorLibrary, TheClassesAreDeclaredInOrderWithTheirBases)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Generator");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Generator");
    EXPECT_EQ (library->getDescription(), "");
    juce::StringArray rows;
    // Each row is "class:base" with all spaces taken out, so the expected rows must be written
    // without spaces too, even inside template arguments such as
    // ShaderBasedLayerGenerator(UniformTexture).
    for (auto* cls : library->getClasses())
        if (! cls->getName().contains ("Image"))
            rows.add ((cls->getName() + ":" + cls->getInitializedBaseClass()->getName()).removeCharacters (" ")); // a converter's base prints spaced once resolved
    EXPECT_EQ (rows, juce::StringArray ({ "ReferenceLayerGenerator:ExternalResolutionLayerGenerator",
                                          "CustomShaderTexture:LeafTexture",
                                          "ShaderLayerGenerator:ConfigurableResolutionLayerGenerator",
                                          "ShaderToyTexture:Texture",
                                          "ShaderToyLayerGenerator:ConfigurableResolutionLayerGenerator",
                                          "IsfLayerGenerator:ConfigurableResolutionLayerGenerator",
                                          "FileToIsfLayerGenerator:Converter({source=IsfFile,target=OwnedPointer(IsfLayerGenerator)})",
                                          "UniformLayerGenerator:ShaderBasedLayerGenerator(UniformTexture)",
                                          "GlitchTexture:LeafTexture",
                                          "GlitchLayerGenerator:ShaderBasedLayerGenerator(GlitchTexture)",
                                          "GradientTexture:SingleComponentTexture",
                                          "GradientLayerGenerator:ShaderBasedLayerGenerator(GradientTexture)",
                                          "LinearGradientTexture:SingleComponentTexture",
                                          "LinearGradientLayerGenerator:ShaderBasedLayerGenerator(LinearGradientTexture)",
                                          "CircularGradientTexture:SingleComponentTexture",
                                          "RadialGradientLayerGenerator:ShaderBasedLayerGenerator(CircularGradientTexture)",
                                          "MultiPointGradientInterpolator:Enumeration",
                                          "MultiPointGradientPoint:Object",
                                          "MultiPointGradientBorder:Object",
                                          "MultiPointGradientTexture:LeafTexture",
                                          "MultiPointGradientLayerGenerator:ShaderBasedLayerGenerator(MultiPointGradientTexture)",
                                          "SoftEdgeTexture:SingleComponentTexture",
                                          "SoftEdgeLayerGenerator:ShaderBasedLayerGenerator(SoftEdgeTexture)",
                                          "WhiteNoiseTexture:LeafTexture",
                                          "WhiteNoiseLayerGenerator:ShaderBasedLayerGenerator(WhiteNoiseTexture)",
                                          "NoiseTexture:SingleComponentTexture",
                                          "NoiseLayerGenerator:ShaderBasedLayerGenerator(NoiseTexture)",
                                          "CheckerBoardTexture:LeafTexture",
                                          "CheckerBoardLayerGenerator:ShaderBasedLayerGenerator(CheckerBoardTexture)",
                                          "BrickTexture:SingleComponentTexture",
                                          "BrickLayerGenerator:ShaderBasedLayerGenerator(BrickTexture)",
                                          "WoodTexture:SingleComponentTexture",
                                          "WoodLayerGenerator:ShaderBasedLayerGenerator(WoodTexture)",
                                          "MarbleTexture:SingleComponentTexture",
                                          "MarbleLayerGenerator:ShaderBasedLayerGenerator(MarbleTexture)",
                                          "MandelbrotFractalsTexture:SingleComponentTexture",
                                          "MandelbrotFractalsLayerGenerator:ShaderBasedLayerGenerator(MandelbrotFractalsTexture)",
                                          "LensFlare:AnnotatedElement",
                                          "LightLensFlare:LensFlare",
                                          "TrailLensFlare:LensFlare",
                                          "LensFlareLayerGenerator:ConfigurableResolutionLayerGenerator",
                                          "LensFlareFragmentColorShader:FragmentColorShader",
                                          "DotsTexture:SingleComponentTexture",
                                          "DotsLayerGenerator:ShaderBasedLayerGenerator(DotsTexture)",
                                          "FunctionCurveTexture:SingleComponentTexture",
                                          "FunctionCurveLayerGenerator:ShaderBasedLayerGenerator(FunctionCurveTexture)",
                                          "RadialFunctionTexture:SingleComponentTexture",
                                          "RadialFunctionLayerGenerator:ShaderBasedLayerGenerator(RadialFunctionTexture)",
                                          "TextOutlineParameters:Object", "TextLayerGenerator:JuceBasedLayerGenerator",
                                          "TestPatternGridSize:Enumeration",
                                          "TestPatternComponent:Optional",
                                          "LineTestPatternComponent:TestPatternComponent",
                                          "TextTestPatternComponent:TestPatternComponent",
                                          "MovingBarTestPatternComponent:TestPatternComponent",
                                          "TestPatternTexture:LeafTexture",
                                          "TestPatternLayerGenerator:JuceBasedLayerGenerator",
                                          "ParentInputLayerGenerator:ExternalResolutionLayerGenerator",
                                          "MonjoriTexture:LeafTexture",
                                          "MonjoriLayerGenerator:ShaderBasedLayerGenerator(MonjoriTexture)",
                                          "VideoInputLayerGeneratorBase:ExternalResolutionLayerGenerator",
                                          "VideoInputLayerGenerator:VideoInputLayerGeneratorBase" }));
}

// These are attributes read from the meta-class by name, without making an object of the texture
// class.
TEST_F (GeneratorLibrary, TexturesCarryTheirShaderSourceThenTheirAttributes)
{
    struct Row
    {
        const char* cls;
        double cost; // 0: none declared
    };
    for (auto row : { Row { "GradientTexture", 0.1 }, Row { "LinearGradientTexture", 0.7 }, Row { "CircularGradientTexture", 0.1 },
                      Row { "SoftEdgeTexture", 1.0 }, Row { "FunctionCurveTexture", 0.0 }, Row { "RadialFunctionTexture", 1.1 } })
    {
        auto* cls = qel::findClassByName (row.cls);
        ASSERT_NE (cls, nullptr) << row.cls;
        // The origin is the folder plus the class name, with no file extension: for
        // GradientTexture it ends in "Generator/GradientTexture". Renaming a class therefore
        // changes the expected origin.
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), juce::String ("src/Plugins/Standard/2dLayers/Generator/") + row.cls);
        // The shader source has to declare a struct with the same name as the C++ class and the
        // same base, for example "struct SoftEdgeTexture : SingleComponentTexture", with exactly
        // this spacing.
        EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains (juce::String ("struct ") + row.cls + " : SingleComponentTexture")) << row.cls;
        // A row with 0.0 goes to the else branch. There the attribute may still be visible on the
        // class, but then its state must equal the one the base class has, which means it is
        // inherited and not declared again. FunctionCurveTexture is the one row that takes this
        // path.
        if (row.cost > 0.0)
            EXPECT_DOUBLE_EQ (cls->getReal ("baseLookupCost", 0.0), row.cost) << row.cls;
        else
            EXPECT_FALSE (cls->has ("baseLookupCost") && cls->getState ("baseLookupCost") != cls->getBaseClass()->getState ("baseLookupCost")) << row.cls;
        EXPECT_EQ (cls->getVersion(), 0);
        EXPECT_FALSE (cls->isAbstract());
    }
    // The main value is given by property name, so it has to match the `color` property that the
    // generator shows.
    EXPECT_EQ (qel::findClassByName ("UniformLayerGenerator")->getString ("mainValue", {}), "color");
}

// The sweep takes the library's current class list, so a class added later is covered here without
// an edit, unlike in the handwritten list of the first test.
TEST_F (GeneratorLibrary, EveryClassSurvivesTextAndBinary)
{
    // Elements and inherited resolutions do not compare equal across objects: their texts do.
    testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Generator")->getClasses());
}

// The generator and the texture it hosts share their properties: the generator lists them under
// its own class, but the objects behind them belong to the texture. One generator is checked in
// detail, then the property names of several others.
TEST_F (GeneratorLibrary, AGeneratorHoldsOneNodeParentedToItAndShowsItsProperties)
{
    auto generator = make ("RadialFunctionLayerGenerator");
    auto* g = generator.as<vimor::RadialFunctionLayerGenerator>();
    ASSERT_NE (g, nullptr);
    auto* node = g->getHostedShader();
    ASSERT_NE (dynamic_cast<vimor::RadialFunctionTexture*> (node), nullptr);
    EXPECT_EQ (node->getParent(), g);
    // Asking again must give the same node. A getter that built a new texture on each call would
    // lose the values set on the earlier one.
    EXPECT_EQ (g->getHostedShader(), node);
    EXPECT_EQ (ownPropertyNames (*g), juce::StringArray ({ "gradient", "function", "ellipse", "center" }));
    // The addresses are compared, not the values: a copy with an equal value would fail. The
    // static_cast is allowed because the dynamic_cast above has already proved the node's type.
    EXPECT_EQ (g->findVariable ("center"), &static_cast<vimor::RadialFunctionTexture*> (node)->center);

    struct Row
    {
        const char* generator;
        juce::StringArray names;
    };
    // The order of the names matters as well as the set. GradientLayerGenerator puts `gradient`
    // last, while the other generators in these rows put it first.
    for (const auto& row : { Row { "LinearGradientLayerGenerator", { "gradient", "segment" } }, Row { "RadialGradientLayerGenerator", { "gradient", "ellipse" } },
                             Row { "SoftEdgeLayerGenerator", { "gradient", "orientation", "interval", "power", "centralBrightness", "gamma" } },
                             Row { "FunctionCurveLayerGenerator", { "gradient", "function", "zero", "multiplier" } },
                             Row { "GradientLayerGenerator", { "type", "position", "smoothness", "gradient" } } })
    {
        auto other = make (row.generator);
        ASSERT_NE (other.object, nullptr) << row.generator;
        EXPECT_EQ (ownPropertyNames (*other.object), row.names) << row.generator;
    }
}

// This applies the sharing rule to all the generator classes collected below, so a new generator
// that shows a copy of a node property under the same name is caught without a row of its own.
TEST_F (GeneratorLibrary, EveryShownPropertyIsTheNodesPropertyOfItsNameOrTheGeneratorsOwn)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().collectClasses (qel::classOf<vimor::ShaderBasedLayerGenerator>(), true, classes);
    // A loop over an empty list would pass without checking anything. At least 16 classes must be
    // found, so a broken class lookup shows up here.
    ASSERT_GT (classes.size(), 15u);
    for (auto* cls : classes)
    {
        // The pointer from toRawUTF8 is valid as long as its String, and a temporary String lasts
        // until the end of this statement. That is enough, since make uses the name during the
        // call and does not keep it.
        auto generator = make (cls->getName().toRawUTF8());
        auto* g = generator.as<vimor::ShaderBasedLayerGenerator>();
        ASSERT_NE (g, nullptr) << cls->getName();
        auto* node = g->getHostedShader();
        ASSERT_NE (node, nullptr) << cls->getName();
        // The same index serves the signature in the class and the variable in the instance, so
        // both have to number their variables alike.
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        {
            const auto name = cls->getVariableSignature (i)->getName();
            auto* shown = g->getVariable (i);
            ASSERT_NE (shown, nullptr) << cls->getName() << "::" << name;
            // When the node has a property of this name, the generator must show that very object.
            // When it has none, the property is the generator's own and must have the generator as
            // its parent. A property parented to anything else fails in the second branch.
            if (auto* ofNode = node->findVariable (name))
                EXPECT_EQ (shown, ofNode) << cls->getName() << "::" << name;
            else
                EXPECT_EQ (shown->getParent(), g) << cls->getName() << "::" << name;
        }
    }
}

// Writing goes through the generator's property and reading through the node's C++ member, so the
// test fails if a value has to be copied from one to the other and is not.
TEST_F (GeneratorLibrary, EditingAShownPropertyEditsTheNode)
{
    auto generator = make ("SoftEdgeLayerGenerator");
    auto* g = generator.as<vimor::SoftEdgeLayerGenerator>();
    auto* node = dynamic_cast<vimor::SoftEdgeTexture*> (g->getHostedShader());
    ASSERT_NE (node, nullptr);
    EXPECT_DOUBLE_EQ (node->gamma.getValue(), 2.2);
    // The static_cast does no check at run time: `power` has to remain a PositiveReal for this
    // line to be valid.
    static_cast<qel::PositiveReal*> (g->findVariable ("power"))->setValue (3.5);
    EXPECT_DOUBLE_EQ (node->power.getValue(), 3.5);
    // The interval was not touched, so these are still its defaults, 0 to 1.
    EXPECT_DOUBLE_EQ (node->interval.getBegin(), 0.0);
    EXPECT_DOUBLE_EQ (node->interval.getEnd(), 1.0);
}

TEST_F (GeneratorLibrary, UniformShowsOnlyColorWhichIsTheNodesAndStartsOpaqueBlack)
{
    auto generator = make ("UniformLayerGenerator");
    auto* g = generator.as<vimor::UniformLayerGenerator>();
    ASSERT_NE (g, nullptr);
    EXPECT_EQ (ownPropertyNames (*g), juce::StringArray ({ "color" }));
    auto* node = dynamic_cast<vimor::UniformTexture*> (g->getHostedShader());
    ASSERT_NE (node, nullptr);
    // The same address proves that the colour is held once, in the texture.
    EXPECT_EQ (g->findVariable ("color"), &node->color);
    // The colours are compared by their text, so all four components count: red, green and blue 0
    // with alpha 1. A default with alpha 0 would also be black but would fail here.
    EXPECT_EQ (node->color.toString(), qel::ColorWithAlpha (0.0, 0.0, 0.0, 1.0).toString());
}

TEST_F (GeneratorLibrary, TheRawTextureTakesTheGeneratorsResolution)
{
    auto generator = make ("LinearGradientLayerGenerator");
    auto* g = generator.as<vimor::LinearGradientLayerGenerator>();
    auto* node = dynamic_cast<vimor::SingleComponentTexture*> (g->getHostedShader());
    ASSERT_NE (node, nullptr);
    // The gradient has to be set before the texture is asked for: without a colour function
    // getRawTexture gives null, as the test for missing functions shows. The pointer takes the new
    // function over, so nothing here deletes it.
    node->gradient.set (new _2dLayersTestSupport::TestGreyFunction(), true);
    g->resolution.setResolution ({ 640, 360 });
    // The node's size is read after this call, so the checks hold whether the generator hands its
    // size on when it is set or when the texture is requested.
    EXPECT_EQ (g->getRawTexture(), node);
    EXPECT_EQ (node->resolution.getWidth(), 640);
    EXPECT_EQ (node->resolution.getHeight(), 360);
}

// A generator whose node lacks a needed function must refuse in two ways: no raw texture, and a
// failed validity check whose message ends with the name of the empty property.
TEST_F (GeneratorLibrary, ANodeWithoutItsFunctionGivesNoTextureAndNamesIt)
{
    struct Row
    {
        const char* generator;
        bool withGradient;
        const char* missing;
    };
    // The first FunctionCurveLayerGenerator row has neither gradient nor function, and expects
    // "gradient": that one is reported first. The rows expecting "function" never clear it
    // themselves. They rely on its default naming a class that is not loaded at this point, which
    // leaves the pointer empty.
    for (auto row : { Row { "LinearGradientLayerGenerator", false, "gradient" }, Row { "FunctionCurveLayerGenerator", false, "gradient" },
                      Row { "FunctionCurveLayerGenerator", true, "function" }, Row { "RadialFunctionLayerGenerator", true, "function" },
                      Row { "GradientLayerGenerator", true, "type" } })
    {
        auto generator = make (row.generator);
        auto* g = dynamic_cast<vimor::SingleComponentLayerGenerator*> (generator.object);
        ASSERT_NE (g, nullptr) << row.generator;
        auto* node = dynamic_cast<vimor::SingleComponentTexture*> (g->getHostedShader());
        // The rows without a gradient set null explicitly, so they do not depend on what the
        // default left in the pointer.
        node->gradient.set (row.withGradient ? new _2dLayersTestSupport::TestGreyFunction() : nullptr, true);
        // For the other generators this cast gives null and the step is skipped. For
        // GradientLayerGenerator the gradient is present and the kind removed, so the message
        // becomes "Missing function: type".
        if (auto* gradient = dynamic_cast<vimor::GradientTexture*> (node))
            gradient->type.set (nullptr, true); // a kind-less gradient does not compose into a shader
        EXPECT_EQ (g->getRawTexture(), nullptr) << row.generator;
        // A new status for each row keeps the message of one generator from being read as that of
        // the next.
        qel::SuccessStatus status;
        EXPECT_FALSE (g->checkValidity (status)) << row.generator;
        EXPECT_EQ (status.getMessage(), juce::String ("Missing function: ") + row.missing) << row.generator;
    }

    // The opposite case: with both functions set, the same generator gives its node as texture and
    // passes the check. This shows that the refusals above come from the empty pointers and not
    // from the generator itself.
    auto generator = make ("FunctionCurveLayerGenerator");
    auto* node = dynamic_cast<vimor::FunctionCurveTexture*> (generator.as<vimor::FunctionCurveLayerGenerator>()->getHostedShader());
    node->gradient.set (new _2dLayersTestSupport::TestGreyFunction(), true);
    node->function.set (new _2dLayersTestSupport::TestIdentityFunction(), true);
    EXPECT_EQ (generator.as<vimor::FunctionCurveLayerGenerator>()->getRawTexture(), node);
    qel::SuccessStatus status;
    EXPECT_TRUE (generator.as<vimor::FunctionCurveLayerGenerator>()->checkValidity (status)) << status.getMessage();
}
} // namespace generatorLibraryTest

namespace generatorLibraryTest
{
// A default that names an unknown class must not stop the object from being made. The pointer
// stays null, and the problem is reported once for the missing class, not once per object.
TEST_F (GeneratorLibrary, DefaultsNamingMissingFunctionClassesLeaveThePointerEmpty)
{
    // The recorder has to exist before the first generator is made, since the reports arise while
    // objects are being created.
    renderertest::ScopedReports reports;
    auto first = make ("FunctionCurveLayerGenerator");
    // The second object of the same class is what makes the limit of one meaningful: a report per
    // object would count two.
    auto second = make ("FunctionCurveLayerGenerator");
    auto* node = dynamic_cast<vimor::FunctionCurveTexture*> (first.as<vimor::FunctionCurveLayerGenerator>()->getHostedShader());
    EXPECT_EQ (node->gradient.get(), nullptr);
    EXPECT_EQ (node->function.get(), nullptr);
    // Said once per missing class, whatever the suites before did.
    EXPECT_LE (reports.count ("No class ParametricScalarFunction: "), 1) << reports.lines.joinIntoString ("\n");
    // A second recorder starts from zero, and a different generator class is made whose default
    // needs the same missing class. That class has been reported by now, so the count must be
    // exactly 0. The earlier limit allows 0 or 1, because a previous test may have used up the
    // single report.
    renderertest::ScopedReports later;
    auto third = make ("RadialFunctionLayerGenerator");
    EXPECT_EQ (later.count ("No class ParametricScalarFunction: "), 0) << later.lines.joinIntoString ("\n");
    EXPECT_EQ (dynamic_cast<vimor::RadialFunctionTexture*> (third.as<vimor::RadialFunctionLayerGenerator>()->getHostedShader())->function.get(), nullptr);
}
} // namespace generatorLibraryTest

namespace generatorLibraryTest
{
// GradientLayerGenerator sets its own defaults on the texture it hosts and builds its label from
// the kind held in `type`, so the label has to change when the kind does.
TEST_F (GeneratorLibrary, TheGradientGeneratorViewsItsNodeWithItsOwnDefaultsAndItsLabelFollowsTheKind)
{
    auto generator = make ("GradientLayerGenerator");
    auto* g = generator.as<vimor::GradientLayerGenerator>();
    ASSERT_NE (g, nullptr);
    auto* node = dynamic_cast<vimor::GradientTexture*> (g->getHostedShader());
    ASSERT_NE (node, nullptr);
    EXPECT_DOUBLE_EQ (node->smoothness.getValue(), 2.0) << "the generator's default over the node's";
    // A texture made without a generator keeps its own default of 3.0. This proves that the 2.0
    // above is put there by the generator and is not the texture's value.
    auto bare = make ("GradientTexture");
    EXPECT_DOUBLE_EQ (bare.as<vimor::GradientTexture>()->smoothness.getValue(), 3.0);
    EXPECT_EQ (g->findVariable ("smoothness"), &node->smoothness);
    EXPECT_EQ (g->findVariable ("type"), &node->type);
    EXPECT_EQ (g->findVariable ("position"), &node->position);
    EXPECT_EQ (g->findVariable ("gradient"), &node->gradient);
    static_cast<qel::PositiveReal*> (g->findVariable ("smoothness"))->setValue (1.5);
    EXPECT_DOUBLE_EQ (node->smoothness.getValue(), 1.5);

    ASSERT_NE (dynamic_cast<vimor::Circular2dGradient*> (node->type.get()), nullptr);
    EXPECT_TRUE (node->type.hasFlag (qel::Object::flagPropagateChildrenChanges)) << "changes inside the kind are changes of type";
    // The expected text is built from the class's friendly name, so renaming a kind for display
    // does not break the test.
    EXPECT_EQ (g->getDefaultLabel(), qel::findClassByName ("Circular2dGradient")->getFriendlyName() + " Gradient");
    // Replacing the kind must show in the label at once, with nothing else called in between. A
    // label stored when the generator was made would still name the circular kind.
    node->type.set (qel::findClassByName ("Box2dGradient")->createObject (nullptr), true);
    EXPECT_EQ (g->getDefaultLabel(), qel::findClassByName ("Box2dGradient")->getFriendlyName() + " Gradient");
    // Without a kind there is no friendly name to read, so this also checks that an empty pointer
    // is handled. The fallback text is left open; it just must not end like a composed label.
    node->type.set (nullptr, true);
    EXPECT_FALSE (g->getDefaultLabel().endsWith (" Gradient"));

    // The label's dependency is the node's type.
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        // The recorder keeps bare pointers for comparison and does not own the objects.
        void declareDependency (qel::Object* object) override { objects.push_back (object); }
        std::vector<qel::Object*> objects;
    } recorder;
    g->declareVariableDependencies (recorder);
    // The address searched for is that of the `type` property, not of the kind inside it. The
    // property stays in place when the kind is replaced or, as here, null. Further dependencies
    // are allowed.
    EXPECT_NE (std::find (recorder.objects.begin(), recorder.objects.end(), &node->type), recorder.objects.end());
}

TEST_F (GeneratorLibrary, TheGradientGeneratorRecordsItsKindAsAHelperOfTheNode)
{
    auto generator = make ("GradientLayerGenerator");
    auto* g = generator.as<vimor::GradientLayerGenerator>();
    auto* node = dynamic_cast<vimor::GradientTexture*> (g->getHostedShader());
    // Without a colour function getRawTexture would return null, and the checks below need the
    // texture.
    node->gradient.set (new _2dLayersTestSupport::TestGreyFunction(), true);
    // The helper display is a static setting shared by all textures, so its old value is kept to
    // be put back for later tests.
    const bool wasOn = vimor::Texture::isHelperDisplayOn();
    vimor::Texture::setHelperDisplay (true);
    EXPECT_EQ (g->getRawTexture(), node);
    // The second call stands for a second frame. If the helpers were not cleared in between, the
    // list would hold two entries instead of one.
    EXPECT_EQ (g->getRawTexture(), node);
    // The setting is restored before the ASSERT below, because a failed ASSERT leaves the function
    // at once and would skip anything placed after it.
    vimor::Texture::setHelperDisplay (wasOn);
    ASSERT_EQ (node->getHelpers().size(), 1) << "cleared before each frame's record";
    EXPECT_EQ (node->getHelpers()[0].object, node->type.get());
}

// Older texts store `beginPosition` and `endPosition` directly on the generator. Loading has to
// carry them to the `begin` and `end` of the shown segment.
TEST_F (GeneratorLibrary, ALinearGeneratorLoadsTheEarlierSegmentEndsOfTheirKindOnly)
{
    juce::String errors;
    // The context is given the address of `errors`, so the string is declared first and outlives
    // it. The failure messages below print what was collected.
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'LinearGradientLayerGenerator {beginPosition = {x = 0.2, y = 0.3}, endPosition = {x = 0.7, y = 0.9}}", "legacy");
    ASSERT_NE (state, nullptr) << errors;
    // Parsing gives just a state. The old names are turned into segment ends while the object is
    // made from it, so a failure here and one in the parse are asserted separately.
    vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* g = loaded.as<vimor::LinearGradientLayerGenerator>();
    ASSERT_NE (g, nullptr) << errors;
    auto* segment = static_cast<vimor::Segment2d*> (g->findVariable ("segment"));
    EXPECT_EQ (segment->begin.getVector(), glm::vec2 (0.2f, 0.3f));
    EXPECT_EQ (segment->end.getVector(), glm::vec2 (0.7f, 0.9f));

    // A value of another kind under the old name is left out; the default segment stays.
    auto wrong = qel::State::parse (context, "'LinearGradientLayerGenerator {beginPosition = \"far\", endPosition = 4}", "legacy");
    // A text and a number are well-formed values, so parsing must succeed. Their kind matters
    // later, when the object is created.
    ASSERT_NE (wrong, nullptr) << errors;
    vimortest::Held kept (qel::createObjectFromState (context, wrong, 1, nullptr));
    // A value of the wrong kind must not make the whole load fail: the generator is still created.
    ASSERT_NE (kept.object, nullptr) << errors;
    auto* defaults = static_cast<vimor::Segment2d*> (kept.object->findVariable ("segment"));
    // The default segment runs at x = 0.5 from y = 0 to y = 1. Neither "far" nor 4 may have
    // changed any part of it.
    EXPECT_EQ (defaults->begin.getVector(), glm::vec2 (0.5f, 0.0f));
    EXPECT_EQ (defaults->end.getVector(), glm::vec2 (0.5f, 1.0f));
}
} // namespace generatorLibraryTest

namespace generatorLibraryTest
{
// Old texts keep two colours on the generator itself. They now belong to the colour function in
// `gradient`, and each is judged separately: one valid and one invalid value are loaded together.
TEST_F (GeneratorLibrary, EarlierGeneratorColoursGoToTheColourFunctionWhenTheyAreColours)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The text names its colour function explicitly, so the test does not depend on the default
    // function. The old colours need a function with `beginColor` and `endColor` members to go to.
    auto state = qel::State::parse (context,
                                    "'RadialGradientLayerGenerator {gradient = => 'TestTwoColorFunction void, "
                                    "beginColor = {red = 1.0, green = 0.5, blue = 0.25, alpha = 1.0}, endColor = \"blue\"}",
                                    "legacy");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* g = loaded.as<vimor::RadialGradientLayerGenerator>();
    ASSERT_NE (g, nullptr) << errors;
    // The path goes from the shown property to the owning pointer and then to the function in it.
    // The last cast is a checked one, so an empty pointer or another function class ends the test
    // below.
    auto* function = dynamic_cast<_2dLayersTestSupport::TestTwoColorFunction*> (static_cast<qel::ObjectOwnedPointer*> (g->findVariable ("gradient"))->get());
    ASSERT_NE (function, nullptr) << errors;
    EXPECT_EQ (function->beginColor.toString(), qel::ColorWithAlpha (1.0, 0.5, 0.25, 1.0).toString());
    // The rejected value leaves the default colour in place, while the valid begin colour beside
    // it has still been applied.
    EXPECT_EQ (function->endColor.toString(), qel::ColorWithAlpha().toString()) << "a text is no colour";
}
} // namespace generatorLibraryTest

namespace generatorLibraryTest
{
// The other tests create objects with createObject; this one calls createInstance directly, so the
// node and its flag must already be in place when that call returns.
TEST_F (GeneratorLibrary, TheGradientGeneratorsFactoryMakesItsNodeAtOnce)
{
    auto* cls = qel::findClassByName ("GradientLayerGenerator");
    // createInstance returns a bare pointer, which the unique_ptr deletes at the end of the test.
    std::unique_ptr<qel::Object> generator (cls->createInstance());
    auto* g = dynamic_cast<vimor::GradientLayerGenerator*> (generator.get());
    ASSERT_NE (g, nullptr);
    auto* node = dynamic_cast<vimor::GradientTexture*> (g->getHostedShader());
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->getParent(), g);
    // With the flag set this early, changes inside the kind count as changes of `type` from the
    // start, with no later setup step needed.
    EXPECT_TRUE (node->type.hasFlag (qel::Object::flagPropagateChildrenChanges));
}
} // namespace generatorLibraryTest

namespace generatorLibraryTest
{
/** The colour of the texture's colour function at x. */
std::array<float, 4> colourAt (vimor::SingleComponentTexture& texture, double x)
{
    // The cast gives null both for an empty pointer and for a function that is not a colour
    // function. The result is then -1 in all four channels, which matches none of the expected
    // colours, so the comparison fails with a readable value instead of crashing.
    auto* function = dynamic_cast<vimor::ColorFunction*> (texture.gradient.get());
    return function != nullptr ? function->evaluateColor (x) : std::array<float, 4> { -1.0f, -1.0f, -1.0f, -1.0f };
}

/** Drops the prototypes of the classes whose defaults name the function plugin's classes. */
void releaseFunctionDefaultPrototypes()
{
    // Textures and their generators are both listed because each class has a prototype of its own.
    // A class that gets a default naming a function plugin class has to be added here, or its old
    // prototype would be used on. All names must be registered, as the lookup result is used
    // unchecked.
    for (const char* name : { "LinearGradientTexture", "LinearGradientLayerGenerator", "SoftEdgeTexture", "SoftEdgeLayerGenerator", "FunctionCurveTexture",
                              "FunctionCurveLayerGenerator", "RadialFunctionTexture", "RadialFunctionLayerGenerator", "Noise2dGradient" })
        qel::findClassByName (name)->releaseDefaultObject();
}

// This test loads the plugin that supplies the function classes and checks the defaults that stay
// empty elsewhere in this suite. It then undoes the loading, so that tests run afterwards find the
// classes missing again.
TEST_F (GeneratorLibrary, DefaultsNamingFunctionPluginClassesResolveOnceThePluginIsLoaded)
{
    auto& top = qel::getTopLevelLibrary();
    auto* tool = vimor::createToolPluginLibrary();
    ASSERT_NE (tool, nullptr);
    // The library is initialized before it is attached, and the end of the test undoes this with
    // deinitialize and then removeChildLibrary.
    tool->initialize();
    top.addChildLibrary (tool);
    // Instances copy their class's prototype: the ones made by earlier tests, while the function
    // classes were missing, go, as they would not exist yet when the player loads its plugins.
    releaseFunctionDefaultPrototypes();
    {
        // The inner block makes all instances go out of scope before the prototypes are released
        // and the plugin is removed, since they hold functions whose classes belong to the plugin.
        auto linear = make ("LinearGradientLayerGenerator");
        auto* linearNode = dynamic_cast<vimor::SingleComponentTexture*> (linear.as<vimor::LinearGradientLayerGenerator>()->getHostedShader());
        ASSERT_NE (linearNode, nullptr);
        ASSERT_NE (linearNode->gradient.get(), nullptr);
        EXPECT_EQ (linearNode->gradient.get()->getClass()->getName(), "BitoneColorFunction");
        // The default runs from opaque black at 0 to opaque white at 1. Both ends are checked, so
        // swapped colours would fail.
        EXPECT_EQ (colourAt (*linearNode, 0.0), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 1.0f }));
        EXPECT_EQ (colourAt (*linearNode, 1.0), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));

        // The soft edge's own default: opaque black fading to transparent black.
        auto softEdge = make ("SoftEdgeLayerGenerator");
        auto* softEdgeNode = dynamic_cast<vimor::SingleComponentTexture*> (softEdge.as<vimor::SoftEdgeLayerGenerator>()->getHostedShader());
        ASSERT_NE (softEdgeNode, nullptr);
        EXPECT_EQ (colourAt (*softEdgeNode, 0.0), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 1.0f }));
        // Just the alpha changes between the ends, from 1 to 0; red, green and blue stay 0.
        EXPECT_EQ (colourAt (*softEdgeNode, 1.0), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 0.0f }));

        // The curves' parametric functions: a ramp to 1 over one period, half-way at its middle.
        for (const char* name : { "FunctionCurveLayerGenerator", "RadialFunctionLayerGenerator" })
        {
            auto curve = make (name);
            auto* node = curve.as<vimor::ShaderBasedLayerGenerator>()->getHostedShader();
            // The two generators host different texture classes, so `function` is found by name
            // instead of through a member. A missing node gives null here and is reported by the
            // ASSERT below.
            auto* function = node != nullptr ? dynamic_cast<vimor::Function*> (qel::dynamicCast<qel::ObjectOwnedPointer> (node->findVariable ("function"))->get()) : nullptr;
            ASSERT_NE (function, nullptr) << name;
            // The class name carries its parameters in brackets, so just the part up to the
            // opening bracket is compared.
            EXPECT_TRUE (function->getClass()->getName().startsWith ("ParametricScalarFunction(")) << function->getClass()->getName();
            double begin = 0.0, end = 0.0, middle = 0.0;
            ASSERT_TRUE (function->getDefinitionBounds (begin, end)) << name;
            EXPECT_GT (end, begin) << name;
            // The middle is computed from the function's own bounds: for bounds 0 and 2 it would
            // be evaluated at 1 and should give 0.5. The check before it makes sure that the range
            // is not empty or reversed.
            ASSERT_TRUE (function->evaluateScalar ((begin + end) / 2.0, middle)) << name;
            EXPECT_NEAR (middle, 0.5, 1e-9) << name;
        }

        // Noise2dGradient is a kind of gradient and not a generator, so its function is read from
        // the object directly, without a hosted node.
        auto noise = make ("Noise2dGradient");
        auto* noiseKind = noise.as<vimor::Noise2dGradient>();
        ASSERT_NE (noiseKind, nullptr);
        ASSERT_NE (noiseKind->function.get(), nullptr);
        EXPECT_EQ (noiseKind->function.get()->getClass()->getName(), "PerlinNoiseFunction");
    }
    // The prototypes now hold functions of the plugin: they go while its classes exist.
    releaseFunctionDefaultPrototypes();
    // The order matters: instances are gone, then the prototypes, and after that the library is
    // shut down and detached. Releasing prototypes later would destroy functions whose classes no
    // longer exist.
    tool->deinitialize();
    top.removeChildLibrary (tool);
    // The class can no longer be found by name, which shows that detaching the library also took
    // its classes out of the lookup.
    EXPECT_EQ (qel::findClassByName ("BitoneColorFunction"), nullptr);
}
} // namespace generatorLibraryTest
