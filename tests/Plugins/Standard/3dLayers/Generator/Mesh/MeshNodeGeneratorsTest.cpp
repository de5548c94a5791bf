// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The generators of the box, cylinder, capsule, sphere, geosphere and torus: descriptions, variables
// (their own, then the geometry's), local matrices and the torus's legacy names; the registration
// order of the mesh component.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/GeosphereGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace meshNodeGeneratorsTest
{
using layer3dtest::Held;

// Checks the generator classes from two sides: their registered metadata, looked up by class name,
// and live instances whose changes are followed into the geometry they hold. The static helpers
// serve both, one listing the variables a class adds to its base, the other loading a state text
// into an object and returning what was reported. Geometry results are read straight after a
// change, without an explicit ensureGenerated call, so the tests also cover that a getter such as
// getNumTriangles sees the new value.
class MeshNodeGenerators : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Returns the names in signature order, which the callers compare as an ordered list. The
    // class must be registered, since the lookup result is used directly.
    static juce::StringArray ownVariables (const char* className)
    {
        juce::StringArray names;
        auto* cls = qel::findClassByName (className);
        // Signatures of inherited variables come before getFirstOwnVariable, so starting there
        // leaves them out.
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
            names.add (cls->getVariableSignature (i)->getName());
        return names;
    }

    static juce::String load (qel::Object& object, const juce::String& text)
    {
        // The context is given the address of this string, so the string is declared first and
        // outlives it. Problems while parsing or importing come back as text for the caller to
        // search.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }
};

TEST_F (MeshNodeGenerators, DescriptionsAndVariablesFollowTheirGeometries)
{
    const std::pair<const char*, const char*> descriptions[] = { { "CylinderNodeGenerator", "Generates a cylinder mesh." }, { "CapsuleNodeGenerator", "Generates a capsule mesh." }, { "SphereNodeGenerator", "Generates a sphere mesh." }, { "GeosphereNodeGenerator", "Generates a geosphere mesh." }, { "TorusNodeGenerator", "Generates a torus mesh." } };
    for (const auto& [name, description] : descriptions)
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->getDescription(), description);
        EXPECT_FALSE (cls->isAbstract());
    }
    for (const char* geometry : { "CylinderGeometry", "CapsuleGeometry", "TorusGeometry", "GeosphereGeometry" })
        EXPECT_EQ (qel::findClassByName (geometry)->getDescription(), "") << geometry;

    // The order matters as well as the names: StringArray compares element by element, so moving a
    // variable fails the test like renaming it would.
    EXPECT_EQ (ownVariables ("CylinderNodeGenerator"),
               juce::StringArray ({ "precision", "radius", "height", "horizontalSlice", "verticalSlice", "topCap", "bottomCap", "wireframe", "wireframeCaps" }));
    EXPECT_EQ (ownVariables ("CapsuleNodeGenerator"),
               juce::StringArray ({ "heightPrecision", "capPrecision", "rotationPrecision", "radius", "height", "horizontalSlice", "verticalSlice", "wireframe" }));
    EXPECT_EQ (ownVariables ("TorusNodeGenerator"),
               juce::StringArray ({ "precision", "ringRadius", "thickness", "twist", "twistOffset", "ringRadiusSlice", "thicknessSlice", "wireframe" }));
    // The radius comes first because it is the generator's own; the other two belong to the
    // geometry, which stays a unit sphere.
    EXPECT_EQ (ownVariables ("GeosphereNodeGenerator"), juce::StringArray ({ "radius", "subdivision", "sliceTriangles" }));
    EXPECT_EQ (ownVariables ("SphereNodeGenerator"), juce::StringArray ({ "radius", "precision", "longitudeSlice", "latitudeSlice", "wireframe" }));
    EXPECT_EQ (qel::findClassByName ("GeosphereGeometry")->getBaseClass(), qel::findClassByName ("BaseSphereGeometry"));
}

TEST_F (MeshNodeGenerators, SpheresAreScaledByTheirRadius)
{
    for (const char* name : { "SphereNodeGenerator", "GeosphereNodeGenerator" })
    {
        Held<vimor::ParametricNodeGenerator> generator (name);
        ASSERT_NE (generator.get(), nullptr) << name;
        EXPECT_EQ (generator->getLocalMatrix(), glm::mat4 (1.0f)) << name;
        const auto reports = load (*generator, "{radius = 2.5}");
        // Leaving out the first letter matches both "Error" and "error".
        EXPECT_FALSE (reports.contains ("rror")) << reports;
        // The radius goes into the matrix and not into the mesh: 2.5 gives a diagonal of 2.5, 2.5,
        // 2.5, 1. Both numbers are exact in binary, so plain equality works.
        EXPECT_EQ (generator->getLocalMatrix(), glm::scale (glm::mat4 (1.0f), glm::vec3 (2.5f))) << name;
    }
    Held<vimor::GeosphereNodeGenerator> geosphere ("GeosphereNodeGenerator");
    auto* subdivision = dynamic_cast<qel::Integer*> (geosphere->getVariable (geosphere->getClass()->findVariableIndex ("subdivision")));
    ASSERT_NE (subdivision, nullptr);
    auto* geometry = qel::dynamicCast<vimor::GeosphereGeometry> (geosphere->getGeometryObject());
    ASSERT_NE (geometry, nullptr);
    // Comparing addresses shows that the generator exposes the geometry's own variable and not a
    // copy. The steps below depend on it: they set the value through one pointer and read it
    // through the other.
    EXPECT_EQ (subdivision, &geometry->subdivision);
    subdivision->setValue (9);
    EXPECT_EQ (geometry->subdivision.getValue(), 8); // corrected by the geometry through the generator
    subdivision->setValue (1);
    // One subdivision turns each of the 20 faces into 4, hence 80.
    EXPECT_EQ (geometry->getNumTriangles(), 80u); // and regenerated

    Held<vimor::CylinderNodeGenerator> cylinder ("CylinderNodeGenerator");
    EXPECT_EQ (cylinder->getLocalMatrix(), glm::mat4 (1.0f));
}

TEST_F (MeshNodeGenerators, TheBoxGeneratorHandsItsGeometrysChangesOn)
{
    Held<vimor::BoxNodeGenerator> generator ("BoxNodeGenerator");
    ASSERT_NE (generator.get(), nullptr);
    auto* box = generator->getBoxGeometry();
    ASSERT_NE (box, nullptr);
    // Taken at the default precision, before any change, so that the test needs no fixed count and
    // only compares the two.
    const auto before = box->getNumTriangles();
    EXPECT_EQ (generator->getVariable (generator->getClass()->findVariableIndex ("precision")), &box->precision);
    box->precision.x.setValue (3, true);
    EXPECT_LT (box->getNumTriangles(), before); // regenerated at the lower precision
    box->precision.y.setValue (0, true);
    EXPECT_EQ (box->precision.y.getValue(), 2); // corrected
}

TEST_F (MeshNodeGenerators, AStoredTorusLoadsItsLegacyNames)
{
    Held<vimor::TorusNodeGenerator> generator ("TorusNodeGenerator");
    // The old names map to ringRadius, thickness, ringRadiusSlice and thicknessSlice, while twist
    // keeps its name. The two radii differ, and so do the two slices, so a swapped mapping would
    // show up below.
    const auto reports = load (*generator, "{majorRadius = 2.0, minorRadius = 0.4, majorSlice = {begin = 0.25, end = 0.5}, minorSlice = {begin = 0.0, end = 0.75}, twist = 1.0}");
    EXPECT_FALSE (reports.contains ("rror")) << reports;
    auto* torus = qel::dynamicCast<vimor::TorusGeometry> (generator->getGeometryObject());
    ASSERT_NE (torus, nullptr);
    EXPECT_DOUBLE_EQ (torus->ringRadius.getValue(), 2.0);
    EXPECT_DOUBLE_EQ (torus->thickness.getValue(), 0.4);
    EXPECT_DOUBLE_EQ (torus->ringRadiusSlice.getBegin(), 0.25);
    EXPECT_DOUBLE_EQ (torus->thicknessSlice.getEnd(), 0.75);
    EXPECT_DOUBLE_EQ (torus->twist.getValue(), 1.0);
}

TEST_F (MeshNodeGenerators, TheMeshComponentRegistersItsClassesInTableOrder)
{
    // The component is a library nested two levels down, and the classes are read from it in the
    // order in which it holds them.
    auto* mesh = _3dLayersTestSupport::ensure3dLayersLibrary().findChildLibrary ("Generator")->findChildLibrary ("Mesh");
    ASSERT_NE (mesh, nullptr);
    juce::StringArray names;
    for (auto* cls : mesh->getClasses())
        names.add (cls->getName());
    // A class added, removed or moved in the component has to be changed here too, as the whole
    // list is compared in order.
    EXPECT_EQ (names, juce::StringArray ({ "AutoResolutionPlaneNodeGenerator", "AutoResolutionFrustum", "SphereNodeGenerator", "TorusGeometry", "TorusNodeGenerator",
                                           "AxisWireframe", "CubeFacesActivation", "BoxUVMode", "BoxGeometry", "BoxNodeGenerator", "CylinderGeometry", "CylinderNodeGenerator",
                                           "GeosphereGeometry", "GeosphereNodeGenerator", "CapsuleGeometry", "CapsuleNodeGenerator" }));
}

} // namespace meshNodeGeneratorsTest
