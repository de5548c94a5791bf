// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RendererTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

namespace rendererRegistrySweepTest
{
using RendererRegistrySweep = renderertest::RendererTest;

// Compares the component's whole class list, order included, with one string, so adding, moving or
// renaming a class means editing that string.
TEST_F (RendererRegistrySweep, ClassesAreRegisteredInOrderAndConcreteOnesInstantiateUnderTheirNames)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Graphics/Renderer")->collectClasses (qel::classOf<qel::Object>(), false, classes);
    juce::StringArray names;
    // The star puts abstractness into the same comparison: GraphicsRendererVertexShader is listed
    // as "GraphicsRendererVertexShader*" because it cannot be instantiated.
    for (auto* cls : classes)
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "BaseGeometryAttributes GeometryAttributes VertexToFragmentAttributes GraphicsRendererGlobals "
                                           "GraphicsRendererVertexShader* GraphicsRendererWithoutGSVertexShader GraphicsRendererWithGSVertexShader "
                                           "Simple2dVertexShader");
    for (auto* cls : classes)
    {
        // The global lookup must return this very class object, so another class answering to the
        // same name would fail here.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        // Asserted rather than expected, because the next check dereferences the object.
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (RendererRegistrySweep, ShaderSourcesAndTheirOriginsAreCarriedByTheClasses)
{
    // BaseGeometryAttributes is the one collected class left out here; its source is what the
    // include alternative below refers to.
    for (const char* name : { "GeometryAttributes", "VertexToFragmentAttributes", "GraphicsRendererGlobals", "GraphicsRendererVertexShader", "GraphicsRendererWithoutGSVertexShader",
                              "GraphicsRendererWithGSVertexShader", "Simple2dVertexShader" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        auto origin = cls->getState ("shaderSourceCodeOrigin");
        // The origin is dereferenced on the next line, so a class without that state ends the test
        // here, with its name in the message.
        ASSERT_NE (origin, nullptr) << name;
        EXPECT_EQ (origin->getString(), "src/Libraries/VimorSDK/Graphics/Renderer/" + juce::String (name) + ".kglsl");
        const auto text = cls->getState ("shaderSourceCode")->getString();
        // A source passes if it declares a struct of the class's name or if it pulls in the base
        // attributes' source.
        EXPECT_TRUE (text.contains ("struct " + juce::String (name)) || text.contains ("#include \"BaseGeometryAttributes.kglsl\"")) << name;
    }
}

TEST_F (RendererRegistrySweep, GlobalsDeclareTwentyVariablesInOrderWithTheDerivedMatricesReadOnly)
{
    auto* cls = qel::findClassByName ("GraphicsRendererGlobals");
    // Has to hold before the loop, which reads signatures 0 to 19 without a further bound check.
    ASSERT_EQ (cls->getNumVariableSignatures(), 20);
    juce::StringArray readOnly;
    for (int i = 0; i < 20; ++i)
        if (cls->getVariableSignature (i)->isReadOnly())
            readOnly.add (cls->getVariableSignature (i)->name);
    EXPECT_EQ (cls->getVariableSignature (0)->name, "renderingGamma");
    EXPECT_EQ (cls->getVariableSignature (18)->name, "numRenderingInstances");
    // Ten of the twenty variables are expected here, in declaration order. A new derived matrix
    // changes both this list and the count above.
    EXPECT_EQ (readOnly.joinIntoString (" "), "inverseWindow inverseView inverseModel modelView inverseModelView projectionWindow inverseProjectionWindow "
                                              "modelViewProjectionWindow inverseModelViewProjectionWindow inverseViewProjectionWindow");
}

} // namespace rendererRegistrySweepTest
