// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sampler component on the CPU: its rows, the samplers' declared values, the names of older
// files, the point sampler's matrix and the cylinder's helper kept by the rendering copy only.
#include "../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/gtc/matrix_transform.hpp>

namespace samplerLibraryTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;
using SamplerLibrary = maskTestSupport3d::MaskSuite;

// Checks the sampler classes through their registry and as live objects on the CPU. The library is
// found by its path, objects are made by name or parsed from text with the shared mask helpers,
// and each holder is cast to its concrete type to read the variables. The tests go from the
// registered rows and declared defaults to text with older names, then to values derived by an
// update or by a change on the rendering thread. Matrices are compared element by element to 1e-5,
// and a failure names its column and row.
void expectMatrix (const glm::mat4& actual, const glm::mat4& expected, const std::string& what)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (actual[c][r], expected[c][r], 1e-5) << what << " [" << c << "][" << r << "]";
}

// The registry is compared with the table by index, so a class added, removed or moved needs the
// same change in the table.
TEST_F (SamplerLibrary, RegistersItsThirteenRowsInOrderUnderTheirBases)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Sampler");
    ASSERT_NE (library, nullptr);
    struct Row
    {
        const char* name;
        const char* base;
        bool abstract;
    };
    // Name, base class and whether the class is abstract, in registration order. The enumeration
    // row sits between the direction samplers.
    const Row rows[] = { { "GeometryPositionSampler", "PositionSampler", false }, { "PointPositionSampler", "PositionSampler", false }, { "LinePositionSampler", "PositionSampler", false }, { "PlanePositionSampler", "PositionSampler", false }, { "BoxPositionSampler", "PositionSampler", false }, { "SpherePositionSampler", "PositionSampler", false }, { "CylinderPositionSampler", "PositionSampler", false }, { "DirectionSampler", "AnnotatedElement", true }, { "RandomDirectionSampler", "DirectionSampler", false }, { "TargetDirectionSamplerMode", "Enumeration", false }, { "TargetDirectionSampler", "DirectionSampler", false }, { "NormalDirectionSampler", "DirectionSampler", false }, { "ParallelDirectionSampler", "DirectionSampler", false } };
    const auto classes = library->getClasses();
    // Stops before the loop, which indexes the table by the registry's count.
    ASSERT_EQ (classes.size(), std::size (rows));
    for (std::size_t i = 0; i < classes.size(); ++i)
    {
        auto* cls = classes[i];
        SCOPED_TRACE (rows[i].name);
        EXPECT_EQ (cls->getName(), rows[i].name);
        ASSERT_NE (cls->getBaseClass(), nullptr);
        EXPECT_EQ (cls->getBaseClass()->getName(), rows[i].base);
        EXPECT_EQ (cls->isAbstract(), rows[i].abstract);
        // The enumeration is the row whose name ends in Mode; it is not held to the shader source
        // checks below.
        if (juce::String (rows[i].name).endsWith ("Mode"))
            continue;
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), juce::String ("src/Plugins/Standard/3dLayers/Sampler/") + rows[i].name);
        const auto source = cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "");
        // The abstract base must supply an interface and a concrete class a struct that names its
        // base, so the shader's inheritance is checked against the same row as the C++ one.
        EXPECT_TRUE (rows[i].abstract ? source.contains ("interface DirectionSampler") : source.contains (juce::String ("struct ") + rows[i].name + " : " + rows[i].base)) << source;
        // The attribute is read with a default of true, so a row that does not declare it counts
        // as creatable. Only the first row, GeometryPositionSampler, is expected to switch it off.
        EXPECT_EQ (cls->getVariableBooleanAttribute (nullptr, "creatableInteractively", true), i != 0);
    }
    EXPECT_EQ (make ("DirectionSampler").object, nullptr) << "an abstract class makes no instance";

    auto* mode = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("TargetDirectionSamplerMode"));
    ASSERT_NE (mode, nullptr);
    // Fatal, because the element lookups below use indices 0 and 1.
    ASSERT_EQ (mode->getNumElements(), 2);
    EXPECT_EQ (mode->getElementName (0), "attractor");
    EXPECT_EQ (mode->getElementName (1), "repulsor");
    EXPECT_EQ (mode->getElementValue (1), 1);
}

// Walks the declarations instead of naming variables, so the default of a newly added variable is
// tried as well. Each is loaded into a fresh object of the variable's class, not into a sampler.
TEST_F (SamplerLibrary, EveryDeclaredDefaultLoadsIntoItsVariable)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Sampler");
    ASSERT_NE (library, nullptr);
    // Counted so that a loop which skips every variable cannot pass. Adding or removing a declared
    // default changes the total expected at the end.
    int checked = 0;
    for (auto* cls : library->getClasses())
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // A variable without a declared default, or without a class to create it from, has
            // nothing to load and is not counted.
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            const auto where = cls->getName() + "::" + signature->name;
            auto declared = signature->getState ("default");
            ASSERT_NE (declared, nullptr) << where;
            vimortest::Held variable (signature->variableClass->createObject (nullptr));
            ASSERT_NE (variable.object, nullptr) << where;
            // Marks the declared state with the class's current version before loading, since the
            // load is told to discard what is outdated.
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            // Collects the messages of the load in a string, so a default that is only partly
            // understood fails with its text.
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable.object, context, declared, qel::importDiscardsOutdated);
            EXPECT_TRUE (errors.isEmpty()) << where << ": " << errors;
            ++checked;
        }
    // Placement twice, segment, size, size, sphere, penetration, height, radius, and three spreads and a target.
    EXPECT_EQ (checked, 13);
}

TEST_F (SamplerLibrary, SamplersStartWithTheirDeclaredValues)
{
    // The spreads are held in radians; ten degrees is about 0.1745.
    const double tenDegrees = glm::radians (10.0);
    auto normal = make ("NormalDirectionSampler");
    auto parallel = make ("ParallelDirectionSampler");
    auto target = make ("TargetDirectionSampler");
    // Fatal, because the casts below dereference these objects.
    ASSERT_TRUE (normal.object && parallel.object && target.object);
    EXPECT_NEAR (normal.as<vimor::NormalDirectionSampler>()->spread.getValue(), tenDegrees, 1e-9);
    EXPECT_NEAR (parallel.as<vimor::ParallelDirectionSampler>()->spread.getValue(), tenDegrees, 1e-9);
    const auto up = parallel.as<vimor::ParallelDirectionSampler>()->direction.getVector();
    EXPECT_NEAR (glm::distance (up, glm::vec3 (0.0f, 1.0f, 0.0f)), 0.0f, 1e-6f) << "straight up";
    auto& t = *target.as<vimor::TargetDirectionSampler>();
    EXPECT_EQ (t.mode.getValue(), 0);
    EXPECT_NEAR (t.spread.getValue(), tenDegrees, 1e-9);
    EXPECT_EQ (t.target.getVector(), glm::vec3 (0.0f));

    auto line = make ("LinePositionSampler");
    auto plane = make ("PlanePositionSampler");
    auto box = make ("BoxPositionSampler");
    auto sphere = make ("SpherePositionSampler");
    auto cylinder = make ("CylinderPositionSampler");
    auto point = make ("PointPositionSampler");
    ASSERT_TRUE (line.object && plane.object && box.object && sphere.object && cylinder.object && point.object);
    EXPECT_EQ (line.as<vimor::LinePositionSampler>()->segment.begin.getVector(), glm::vec3 (0.0f));
    // The line starts at the origin and runs ten units up the Y axis.
    EXPECT_EQ (line.as<vimor::LinePositionSampler>()->segment.end.getVector(), glm::vec3 (0.0f, 10.0f, 0.0f));
    auto& p = *plane.as<vimor::PlanePositionSampler>();
    EXPECT_EQ (glm::dvec2 (p.size.getWidth(), p.size.getHeight()), glm::dvec2 (10.0, 10.0));
    // The link matters to loading too: with linked extents, setting one could change the others,
    // which the test for older files covers.
    EXPECT_TRUE (p.size.linked.getValue());
    EXPECT_NE (qel::dynamicCast<vimor::PositionOrientation3dPlacement> (p.placement.get()), nullptr);
    EXPECT_EQ (box.as<vimor::BoxPositionSampler>()->size.getVector(), glm::vec3 (10.0f));
    EXPECT_TRUE (box.as<vimor::BoxPositionSampler>()->size.linked.getValue());
    EXPECT_EQ (sphere.as<vimor::SpherePositionSampler>()->sphere.radius.getValue(), 10.0);
    EXPECT_EQ (sphere.as<vimor::SpherePositionSampler>()->penetration.getValue(), 1.0);
    auto& c = *cylinder.as<vimor::CylinderPositionSampler>();
    EXPECT_EQ (c.height.getValue(), 1.0);
    EXPECT_EQ (glm::dvec2 (c.radius.getWidth(), c.radius.getHeight()), glm::dvec2 (1.0, 1.0));
    EXPECT_NE (qel::dynamicCast<vimor::PositionOrientation3dPlacement> (point.as<vimor::PointPositionSampler>()->placement.get()), nullptr);
    // The matrix is identity before any update has run, whatever the placement holds.
    EXPECT_TRUE (point.as<vimor::PointPositionSampler>()->matrix.isIdentity());
}

TEST_F (SamplerLibrary, OlderFilesSizesAndPositionLoadIntoTheirPresentVariables)
{
    struct Case
    {
        const char* text;
        // The plane cases fill the third value with 0, and the comparison drops it by converting
        // to two components.
        glm::dvec3 size; // plane: width, height, unused
    };
    // The sizes are linked: an extent loaded alone must not drag the others along.
    const Case planes[] = { { "'PlanePositionSampler {width = 4.0, height = 2.0}", { 4.0, 2.0, 0.0 } },
                            { "'PlanePositionSampler {height = 3.0}", { 10.0, 3.0, 0.0 } } };
    // An extent missing from the text must keep its default: height = 3.0 alone gives 10 by 3, not
    // 3 by 3. The empty error string shows that the older names are accepted without complaint.
    for (const auto& c : planes)
    {
        juce::String errors;
        auto held = parse (c.text, errors);
        ASSERT_NE (held.object, nullptr) << c.text << errors;
        EXPECT_TRUE (errors.isEmpty()) << c.text << errors;
        const auto& size = held.as<vimor::PlanePositionSampler>()->size;
        EXPECT_EQ (glm::dvec2 (size.getWidth(), size.getHeight()), glm::dvec2 (c.size)) << c.text;
    }
    const Case boxes[] = { { "'BoxPositionSampler {width = 4.0, height = 2.0, length = 3.0}", { 4.0, 2.0, 3.0 } },
                           { "'BoxPositionSampler {length = 0.5}", { 10.0, 10.0, 0.5 } } };
    for (const auto& c : boxes)
    {
        juce::String errors;
        auto held = parse (c.text, errors);
        ASSERT_NE (held.object, nullptr) << c.text << errors;
        EXPECT_TRUE (errors.isEmpty()) << c.text << errors;
        const auto& size = held.as<vimor::BoxPositionSampler>()->size;
        // Width, height and length end up in x, y and z, so length = 0.5 alone gives (10, 10,
        // 0.5).
        EXPECT_EQ (glm::dvec3 (size.getX(), size.getY(), size.getZ()), c.size) << c.text;
    }

    // "position" goes into the placement there is, or into a new one when it is empty.
    for (const bool emptied : { false, true })
    {
        // A new sampler for each pass, so the emptied case does not inherit the placement loaded
        // before it.
        auto held = make ("PointPositionSampler");
        auto& point = *held.as<vimor::PointPositionSampler>();
        if (emptied)
            point.placement.set (nullptr, false);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (point, "{position = {x = 1.0, y = 2.0, z = 3.0}}", errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        // Looked up only after loading, because in the emptied case the placement does not exist
        // until the load creates it.
        auto* placement = qel::dynamicCast<vimor::PositionOrientation3dPlacement> (point.placement.get());
        ASSERT_NE (placement, nullptr) << "emptied " << emptied;
        EXPECT_EQ (placement->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f));
    }

    // A name the sampler does not know still reaches the element.
    juce::String errors;
    // The box has no radius. The object must still be made and its size stay at the default; the
    // error text is not examined.
    auto unknown = parse ("'BoxPositionSampler {radius = 2.0}", errors);
    ASSERT_NE (unknown.object, nullptr);
    EXPECT_EQ (unknown.as<vimor::BoxPositionSampler>()->size.getVector(), glm::vec3 (10.0f));
}

// The matrix is a cached value: moving the placement does not touch it until postUpdate copies the
// new position over.
TEST_F (SamplerLibrary, ThePointSamplersMatrixFollowsItsPlacementAfterEachUpdate)
{
    auto held = make ("PointPositionSampler");
    auto& point = *held.as<vimor::PointPositionSampler>();
    auto* placement = qel::dynamicCast<vimor::PositionOrientation3dPlacement> (point.placement.get());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (glm::vec3 (1.0f, -2.0f, 0.5f), true);
    EXPECT_TRUE (point.matrix.isIdentity()) << "not before the update";
    vimor::FrameInformation frame;
    point.postUpdate (frame);
    expectMatrix (point.matrix.getMatrix(), glm::translate (glm::mat4 (1.0f), { 1.0f, -2.0f, 0.5f }), "placed");
    // Removing the placement must reset the matrix at the next update; keeping the last
    // translation of (1, -2, 0.5) would fail here.
    point.placement.set (nullptr, true);
    point.postUpdate (frame);
    EXPECT_TRUE (point.matrix.isIdentity()) << "without a placement";
}

// The same sampler is changed twice, before and after the current thread counts as the rendering
// one, and only the second change may reach the helper.
TEST_F (SamplerLibrary, OnlyTheRenderingCopyOfACylinderSamplerReshapesItsHelper)
{
    serviceTestSupport::ensureServiceClasses();
    auto held = make ("CylinderPositionSampler");
    auto& sampler = *held.as<vimor::CylinderPositionSampler>();
    auto* helper = dynamic_cast<vimor::CylinderGeometry*> (sampler.getHelperCylinder());
    // The cast result is checked first, since everything below reads through this pointer.
    ASSERT_NE (helper, nullptr);
    EXPECT_EQ (helper->precision.x.getValue(), 50);
    EXPECT_EQ (helper->precision.y.getValue(), 1);
    EXPECT_FALSE (helper->topCap.getValue());
    EXPECT_FALSE (helper->bottomCap.getValue());

    // On the data side the helper keeps its shape.
    sampler.height.setValue (3.0, true);
    sampler.radius.setSize (0.0, 2.0);
    EXPECT_EQ (helper->height.getValue(), 1.0);
    EXPECT_EQ (glm::dvec2 (helper->radius.getWidth(), helper->radius.getHeight()), glm::dvec2 (1.0, 1.0));

    // Declared before the program that refers to it, so it is destroyed after it.
    serviceTestSupport::TestService rendering { "rendering" };
    serviceTestSupport::ServiceProgram program ({ &rendering });
    // Makes the current thread the rendering service's thread, which is what lets the next changes
    // through to the helper.
    rendering.recordThreadId();
    // These values differ from those set on the data side, so the helper cannot pass by picking up
    // the earlier ones late.
    sampler.height.setValue (2.5, true);
    sampler.radius.setSize (0.1, 1.5);
    EXPECT_EQ (helper->height.getValue(), 2.5);
    // The radii reach the helper in single precision.
    EXPECT_EQ (glm::dvec2 (helper->radius.getWidth(), helper->radius.getHeight()), glm::dvec2 ((double) 0.1f, 1.5));
}

} // namespace samplerLibraryTest
