// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"

namespace vertexModifiedGeometryTest
{
using vimor::GeometryProperty;

/** A modifier whose class says it adds texture coordinates. */
class TestTexturingModifier : public vimor::VertexModifier
{
    QEL_OBJECT (TestTexturingModifier, vimor::VertexModifier)

public:
    // The property is declared on the class by name, so it holds for every instance without any
    // state in the object.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("geometryProperty", "texCoords"); }
    TestTexturingModifier() : VertexModifier (staticMetaClass) {}
};

/** Stands for the mask-applying modifier: it holds the modifier it applies. */
class TestApplyMaskModifier : public vimor::VertexModifier
{
    QEL_OBJECT (TestApplyMaskModifier, vimor::VertexModifier)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestApplyMaskModifier::modifier, "WeakPointer(VertexModifier)", "modifier"); }
    // The pointer is a member and so exists only once the base is built, which is why its parent
    // is set in the constructor body.
    TestApplyMaskModifier() : VertexModifier (staticMetaClass) { modifier.setParent (this); }

    // Weak, so the mask does not own the modifier; the test can point it at an object on the
    // stack.
    qel::WeakPointer<vimor::VertexModifier> modifier;
};

class VertexModifierTestLibrary : public qel::Library
{
public:
    VertexModifierTestLibrary()
    {
        qel::declareClass<TestTexturingModifier> (*this, "TestTexturingModifier", "VertexModifier");
        // The registered name differs from the C++ name: a lookup by name finds this class as
        // ApplyMaskVertexModifier.
        qel::declareClass<TestApplyMaskModifier> (*this, "ApplyMaskVertexModifier", "VertexModifier");
    }
    juce::String getName() const override { return "VertexModifierTests"; }
};

class VertexModifiedGeometryProperties : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The geometry library goes first because the test classes name its VertexModifier as
        // their base.
        geometrytest::ensureGeometryLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a repeated run in the same process must not
        // add the test library a second time.
        if (top.findChildLibrary ("VertexModifierTests") == nullptr)
            top.addChildLibrary (new VertexModifierTestLibrary());
    }
};

TEST_F (VertexModifiedGeometryProperties, AModifierAddsThePropertyItsClassNamesAlsoThroughAMask)
{
    vimortest::Held points (new vimor::DummyGeometry());
    points.as<vimor::DummyGeometry>()->properties = { GeometryProperty::points };
    vimortest::Held held (new vimor::VertexModifiedGeometry (points.as<vimor::Geometry>()));
    auto& modified = *held.as<vimor::VertexModifiedGeometry>();
    // No modifier is set yet, so the answers come from the geometry alone, which was given points
    // and nothing else.
    EXPECT_FALSE (modified.hasProperty (GeometryProperty::texCoords));
    EXPECT_TRUE (modified.hasProperty (GeometryProperty::points));

    TestTexturingModifier texturing;
    modified.modifier.set (&texturing, false);
    EXPECT_TRUE (modified.hasProperty (GeometryProperty::texCoords));
    // The modifier adds just the property its class names; having one does not make other
    // properties appear.
    EXPECT_FALSE (modified.hasProperty (GeometryProperty::triangles));

    TestApplyMaskModifier mask;
    // The mask's own class declares no property, so texCoords can be found only by following the
    // mask to the modifier it holds.
    mask.modifier.set (&texturing, false);
    modified.modifier.set (&mask, false);
    EXPECT_TRUE (modified.hasProperty (GeometryProperty::texCoords));
    // The mask stays attached but is now empty, and texCoords goes with the modifier it held.
    mask.modifier.set (nullptr, false);
    EXPECT_FALSE (modified.hasProperty (GeometryProperty::texCoords));
    // Both modifiers were declared after the geometry and are destroyed before it, so the pointer
    // is cleared while they still exist.
    modified.modifier.set (nullptr, false);
}

TEST_F (VertexModifiedGeometryProperties, TheHomogeneousModifierStartsAtTheIdentity)
{
    vimortest::Made<vimor::HomogeneousVertexModifier> modifier ("HomogeneousVertexModifier");
    // Stops the test here on a failed creation, since the next line goes through the object.
    ASSERT_NE (modifier.object, nullptr);
    EXPECT_TRUE (modifier->matrix.isIdentity());
    auto* cls = qel::findClassByName ("SphericalToCartesianVertexModifier");
    EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "Graphics/Geometry/SphericalToCartesianVertexModifier.kglsl");
    // Looks into the embedded source itself, so a right origin path with the wrong text would
    // still fail.
    EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("struct SphericalToCartesianVertexModifier : VertexModifier"));
}

} // namespace vertexModifiedGeometryTest
