// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"

#include "Libraries/Framework/Value/Enumeration.h"

namespace shapeLibraryTest
{
using namespace shapeTestSupport;

/** A registered class as users and the shader generator see it. */
struct Expected
{
    const char* name;
    const char* base;
    const char* friendlyName;
    bool increasing;
    bool ownShader;
};

const Expected classes[] = {
    { "LinearRampFunctionShape", "FunctionShape", "Linear Ramp", true, true },
    { "SinusFunctionShape", "FunctionShape", "Sinus", false, true },
    { "SquareFunctionShape", "FunctionShape", "Square", true, true },
    { "TriangleFunctionShape", "FunctionShape", "Triangle", false, true },
    { "GaussFunctionShape", "FunctionShape", "Gauss", true, true },
    { "BoxFunctionShape", "FunctionShape", "Box", true, true },
    { "SigmoidFunctionShape", "FunctionShape", "Sigmoid", true, true },
    { "BrightnessContrastGammaFunctionShape", "FunctionShape", "Brightness Contrast Gamma", false, true },
    { "SuperFormulaFunctionShape", "FunctionShape", "Super Formula", false, true },
    { "WhiteNoiseFunctionShape", "BufferFunctionShape", "White Noise", false, false },
    { "NoiseFunctionShapeType", "Enumeration", "Noise Function Shape Type", false, false },
    { "NoiseFunctionShape", "BufferFunctionShape", "Noise", false, false },
    { "SineFunctionShape", "EasingFunctionShape", "Sine", true, true },
    { "QuadFunctionShape", "EasingFunctionShape", "Quad", true, true },
    { "CubicFunctionShape", "EasingFunctionShape", "Cubic", true, true },
    { "QuartFunctionShape", "EasingFunctionShape", "Quart", true, true },
    { "QuintFunctionShape", "EasingFunctionShape", "Quint", true, true },
    { "ExpoFunctionShape", "EasingFunctionShape", "Expo", true, true },
    { "CircFunctionShape", "EasingFunctionShape", "Circ", true, true },
    { "BackFunctionShape", "EasingFunctionShape", "Back", true, true },
    { "ElasticFunctionShape", "EasingFunctionShape", "Elastic", true, true },
    { "BounceFunctionShape", "EasingFunctionShape", "Bounce", true, true },
};

using ShapeLibrary = ShapeSuite;

TEST_F (ShapeLibrary, RegistersItsClassesInOrderUnderTheirBasesWithDerivedFriendlyNames)
{
    auto* first = qel::findClassByName ("LinearRampFunctionShape");
    ASSERT_NE (first, nullptr);
    auto* library = first->getLibrary();
    ASSERT_NE (dynamic_cast<vimor::ToolFunctionShapeLibrary*> (library), nullptr);
    EXPECT_EQ (library->getName(), "Shape");
    const auto& registered = library->getClasses();
    ASSERT_EQ (registered.size(), std::size (classes));
    for (size_t i = 0; i < std::size (classes); ++i)
    {
        const auto& c = classes[i];
        auto* cls = qel::findClassByName (c.name);
        ASSERT_NE (cls, nullptr) << c.name;
        EXPECT_EQ (registered[i], cls) << c.name;
        ASSERT_NE (cls->getBaseClass(), nullptr) << c.name;
        EXPECT_EQ (cls->getBaseClass()->getName(), c.base) << c.name;
        EXPECT_FALSE (cls->isAbstract()) << c.name;
        EXPECT_EQ (cls->getFriendlyName(), c.friendlyName) << c.name;
        EXPECT_EQ (cls->getBoolean ("increasingFunction", false), c.increasing) << c.name;
        if (c.ownShader)
        {
            EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "src/Plugins/Standard/Tool/Function/Shape/" + juce::String (c.name) + ".kglsl");
            const auto source = cls->getString ("shaderSourceCode", {});
            EXPECT_TRUE (source.contains ("struct " + juce::String (c.name) + " : ")) << c.name;
        }
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << c.name;
        EXPECT_EQ (object.object->getClass(), cls) << c.name;
    }
    // The noise shapes read their samples through the buffer shape's shader.
    EXPECT_EQ (qel::findClassByName ("NoiseFunctionShape")->getString ("shaderSourceCode", {}),
               qel::findClassByName ("BufferFunctionShape")->getString ("shaderSourceCode", {}));
}

TEST_F (ShapeLibrary, TheNoiseTypeHoldsSimplexThenPerlinWithoutLabels)
{
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("NoiseFunctionShapeType"));
    ASSERT_NE (cls, nullptr);
    ASSERT_EQ (cls->getNumElements(), 2);
    EXPECT_EQ (cls->getElementName (0), "simplexNoise");
    EXPECT_EQ (cls->getElementValue (0), 0);
    EXPECT_EQ (cls->getElementName (1), "perlinNoise");
    EXPECT_EQ (cls->getElementValue (1), 1);
    EXPECT_EQ (cls->getElementLabel (1, "us-en"), "");
    Made<vimor::NoiseFunctionShapeType> value ("NoiseFunctionShapeType");
    EXPECT_EQ (value->get(), vimor::NoiseFunctionShapeType::simplexNoise);
}

TEST_F (ShapeLibrary, NoClassResolvesOnceThePluginIsRemovedAndAllDoAgainWhenItReturns)
{
    vimor::unloadPluginLibraries (qel::getTopLevelLibrary());
    // A name resolves again only where a library still loaded (a test stand-in) declares it too.
    const auto remaining = toolTestSupport::classNamesUnder (qel::getTopLevelLibrary());
    for (const auto& c : classes)
        EXPECT_EQ (qel::findClassByName (c.name) != nullptr, remaining.contains (c.name)) << c.name;
    EXPECT_EQ (qel::classOf<vimor::SinusFunctionShape>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::NoiseFunctionShapeType>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::BounceFunctionShape>(), nullptr);

    toolTestSupport::ensureToolLibrary();
    for (const auto& c : classes)
        EXPECT_NE (qel::findClassByName (c.name), nullptr) << c.name;
    auto* sinus = qel::classOf<vimor::SinusFunctionShape>();
    ASSERT_EQ (sinus, qel::findClassByName ("SinusFunctionShape"));
    EXPECT_EQ (sinus->getBaseClass(), qel::findClassByName ("FunctionShape"));
    vimortest::Held shape (sinus->createObject (nullptr));
    EXPECT_NE (shape.as<vimor::SinusFunctionShape>(), nullptr);
}

} // namespace shapeLibraryTest
