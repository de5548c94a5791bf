// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The renderer component: its children, its classes in order with their attributes and defaults,
// and what removing it leaves.
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/State.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

namespace rendererLibraryTest
{
using _3dLayersTestSupport::childNames;
using _3dLayersTestSupport::PluginSuite;

TEST_F (PluginSuite, TheRendererComponentHoldsItsChildrenAndClassesInOrder)
{
    // Builds the library when it is absent, which the removal test below relies on to restore it.
    auto* renderer = _3dLayersTestSupport::ensure3dLayersLibrary().findChildLibrary ("Renderer");
    ASSERT_NE (renderer, nullptr);
    EXPECT_EQ (childNames (*renderer), juce::StringArray ({ "Surface", "Lines", "Points" }));
    juce::StringArray names;
    // An abstract class gets a star after its name. Comparing the whole joined text fixes the
    // names, bases, order and number of classes at once, and since the expected text has no star,
    // each class must be concrete.
    for (auto* cls : renderer->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : "") + ":" + cls->getBaseClass()->getName());
    EXPECT_EQ (names.joinIntoString (" "), "DiffuseTextureFragmentColorShader:LightFragmentColorShader PathAnimationNodeUser:NodeUser "
                                           "VertexMaskDiscardFragmentModifier:VertexMaskBasedFragmentModifier "
                                           "VertexMaskAlphaFragmentModifier:VertexMaskBasedFragmentModifier");

    auto* discard = qel::classOf<vimor::VertexMaskDiscardFragmentModifier>();
    ASSERT_NE (discard, nullptr);
    EXPECT_EQ (discard->getString ("friendlyName", {}), "3D Discard");
    EXPECT_EQ (discard->getString ("mainValue", {}), "threshold");
    EXPECT_EQ (qel::classOf<vimor::VertexMaskAlphaFragmentModifier>()->getString ("friendlyName", {}), "3D Alpha");
    for (auto* cls : renderer->getClasses())
    {
        if (cls->getName() != "PathAnimationNodeUser") // it has no shader
        {
            EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Renderer/" + cls->getName())) << cls->getName();
        }
    }

    // The lit base's members and defaults, through the diffuse texture shader.
    layer3dtest::Held<vimor::DiffuseTextureFragmentColorShader> shader ("DiffuseTextureFragmentColorShader");
    ASSERT_NE (shader.get(), nullptr);
    EXPECT_EQ (shader->opacity.getValue(), 1.0);
    EXPECT_EQ (shader->autoIlluminate.getValue(), 0.0);
    EXPECT_EQ (shader->lights.size(), 0);
    EXPECT_EQ (shader->texture.get(), nullptr);
    auto* lit = qel::findClassByName ("LightFragmentColorShader");
    ASSERT_NE (lit, nullptr);
    EXPECT_TRUE (lit->isAbstract());
    // The raw state is read here, not a boolean with a fallback, because a missing attribute and a
    // stored false would otherwise look alike. The type is checked before the value is taken.
    auto creatable = lit->getState ("creatableInteractively");
    ASSERT_NE (creatable, nullptr);
    EXPECT_EQ (creatable->getType(), qel::State::Type::booleanType);
    EXPECT_FALSE (creatable->getBoolean());
    // With false as the fallback, an attribute that is absent fails this check.
    for (const char* name : { "opacity", "autoIlluminate" })
        EXPECT_TRUE (lit->getVariableBooleanAttribute (lit->findVariableSignature (name), "dynamic", false)) << name;
    layer3dtest::Held<vimor::VertexMaskDiscardFragmentModifier> modifier ("VertexMaskDiscardFragmentModifier");
    EXPECT_FALSE (modifier->invert.getValue());
    EXPECT_EQ (modifier->threshold.getValue(), 0.0);
}

// Changes the global library that other suites share, so it has to put everything back before it
// ends.
TEST_F (PluginSuite, RemovingTheRendererComponentLeavesNoneOfItsClassesOrChildren)
{
    auto& root = _3dLayersTestSupport::ensure3dLayersLibrary();
    root.removeChildLibrary ("Renderer");
    for (const char* name : { "DiffuseTextureFragmentColorShader", "PathAnimationNodeUser", "VertexMaskDiscardFragmentModifier", "VertexMaskAlphaFragmentModifier" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    // The lookup by C++ type must forget the class as well as the lookup by name, or callers would
    // still be handed a class that was removed.
    EXPECT_EQ (qel::classOf<vimor::DiffuseTextureFragmentColorShader>(), nullptr);
    // The three children are looked up by full path, since removing their parent has to take them
    // along.
    for (const char* path : { "3dLayers/Renderer", "3dLayers/Renderer/Surface", "3dLayers/Renderer/Lines", "3dLayers/Renderer/Points" })
        EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath (path), nullptr) << path;
    // The remaining 3dLayers library goes too, so that the call below starts from nothing and
    // registers the whole tree again, Renderer included. The last check confirms this with one of
    // the classes that had been removed.
    qel::getTopLevelLibrary().removeChildLibrary ("3dLayers");
    _3dLayersTestSupport::ensure3dLayersLibrary(); // for the suites that follow
    EXPECT_NE (qel::findClassByName ("VertexMaskAlphaFragmentModifier"), nullptr);
}

} // namespace rendererLibraryTest
