// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The collider component without a GPU: its classes, their shader sources and what a new
// collider holds.
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"
#include "Plugins/Standard/3dLayers/Collider/GeometryCollider.h"
#include "Plugins/Standard/3dLayers/Collider/NullCollider.h"

namespace colliderLibraryTest
{
using _3dLayersTestSupport::PluginSuite;
using layer3dtest::Held;

// The class names are compared as an ordered list, so adding, renaming or moving a class in the
// library fails this test until the list here follows.
TEST_F (PluginSuite, ColliderClassesCarryTheirShaderSources)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Collider");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    EXPECT_EQ (names, juce::StringArray ({ "CollisionResponse", "Collider", "NullCollider", "GeometryCollider", "ColliderSelection", "CompositeCollider" }));
    // ColliderSelection is left out of this loop because its shader source must be empty; it is
    // checked on its own at the end.
    for (const char* name : { "CollisionResponse", "Collider", "NullCollider", "GeometryCollider", "CompositeCollider" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // The origin is a path without a file extension, so NullCollider gives
        // "src/Plugins/Standard/3dLayers/Collider/NullCollider".
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}).unquoted(), "src/Plugins/Standard/3dLayers/Collider/" + juce::String (name));
        // The right-hand side is true for "Collider" alone: the base must be abstract and the
        // other four classes concrete.
        EXPECT_EQ (cls->isAbstract(), juce::String (name) == "Collider") << name;
    }
    for (const char* name : { "NullCollider", "GeometryCollider", "CompositeCollider" })
    {
        EXPECT_EQ (qel::findClassByName (name)->getBaseClass(), qel::findClassByName ("Collider")) << name;
        // The text is matched literally, spaces around the colon included, so even reformatting
        // the struct's header in the shader source fails here.
        EXPECT_TRUE (qel::findClassByName (name)->getString ("shaderSourceCode", {}).contains ("struct " + juce::String (name) + " : Collider")) << name;
    }
    auto* selection = qel::findClassByName ("ColliderSelection");
    ASSERT_NE (selection, nullptr);
    EXPECT_TRUE (selection->inheritsFrom (qel::findClassByName ("Selection(Collider)")));
    EXPECT_EQ (selection->getString ("shaderSourceCode", {}), "");
}

TEST_F (PluginSuite, ANewGeometryColliderHoldsNothingAtIdentityWithDynamicMatrices)
{
    Held<vimor::GeometryCollider> collider ("GeometryCollider");
    ASSERT_NE (collider.get(), nullptr);
    EXPECT_EQ (collider->geometry.get(), nullptr);
    EXPECT_EQ (collider->worldMatrix.getMatrix(), glm::mat4 (1.0f));
    EXPECT_EQ (collider->inverseWorldMatrix.getMatrix(), glm::mat4 (1.0f));
    auto* cls = collider->getClass();
    // The geometry must not be dynamic while both matrices below must be, so the two kinds of
    // variable are checked with opposite expectations.
    EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("geometry"), "dynamic", false)) << "part of the shader's structure";
    for (const char* name : { "worldMatrix", "inverseWorldMatrix" })
        EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature (name), "dynamic", false)) << name;

    Held<vimor::CompositeCollider> composite ("CompositeCollider");
    ASSERT_NE (composite.get(), nullptr);
    EXPECT_EQ (composite->colliders.size(), 0);
    EXPECT_EQ (composite->colliders.getClassName(), "ColliderSelection");
    Held<vimor::NullCollider> null ("NullCollider");
    // Two different collider classes go into one selection. Index 1 must give back the very
    // NullCollider that was passed second, which shows that the order and the object's identity
    // are kept.
    composite->colliders.set ({ collider.get(), null.get() }, true);
    EXPECT_EQ (composite->colliders.get (1), null.get());
}

} // namespace colliderLibraryTest
