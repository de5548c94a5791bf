// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// GPU bakes on Mesa: the compute modifier copies a mesh's primitives into feedback buffers record
// for record, keeps only the kinds its input has, and refuses counts no buffer can hold; the
// instanced variant draws its input directly and bakes once per modification for instanced draws.
#include "UtilityGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"

#include <cstring>

namespace computedGeometryGLTest
{
using namespace utilityGLTestSupport;
using vimor::GeometryProperty;

/** A geometry claiming more triangles than any buffer can hold. */
class HugeGeometry : public vimor::OwnedBufferArrayGeometry
{
public:
    // The cast comes first so that the shift is done in 64 bits; shifting a plain int by 40 is
    // undefined. The result is 2^40, or 1099511627776. Only the count is overridden, so the arrays
    // hold whatever the test adds to them.
    std::uint64_t getNumTriangles() const override { return std::uint64_t (1) << 40; }
};

// The 36 corners returned by addTriangles serve as the expected records: 12 triangles of three
// corners, unindexed, in drawing order. Every later check compares the GPU's copy with that list,
// so a change to the record layout has to be made in the support code and in the capture together.
TEST_F (UtilityGLTest, TheComputeModifierCopiesTwelveTrianglesRecordForRecord)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    const auto corners = addTriangles (*mesh.as<vimor::OwnedBufferArrayGeometry>());
    vimortest::Held held (qel::findClassByName ("ComputeNodeModifier")->createObject (nullptr));
    auto& compute = *held.as<vimor::ComputeNodeModifier>();

    auto* result = compute.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr);
    // The modifier returns the geometry it holds itself, not a new one, which is why a reference
    // taken from getComputedGeometry can be used after the call and across later calls.
    ASSERT_EQ (result, &compute.getComputedGeometry());
    EXPECT_EQ (compute.getError(), "");
    auto& computed = compute.getComputedGeometry();
    EXPECT_EQ (computed.getNumTriangles(), 12u);
    EXPECT_TRUE (computed.hasProperty (GeometryProperty::triangles));
    EXPECT_FALSE (computed.hasProperty (GeometryProperty::lines));
    EXPECT_EQ (computed.getNumLines(), 0u);
    // A mesh's vertices are its points: they are copied as well, one record each.
    EXPECT_EQ (computed.getNumPoints(), 36u);
    ASSERT_NE (computed.getPointsCopy(), nullptr);
    EXPECT_EQ (download (*computed.getPointsCopy(), *context).size(), 36u);
    // Checked after a download has already succeeded, so the copy must report itself ready at this
    // point.
    EXPECT_TRUE (computed.isReady (false));
    ASSERT_NE (computed.getTrianglesCopy(), nullptr);

    const auto records = download (*computed.getTrianglesCopy(), *context);
    ASSERT_EQ (records.size(), 36u);
    // Records are compared by their bytes, without tolerance: the capture must pass values through
    // unchanged, and even a zero of the other sign would fail.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ (std::memcmp (records[i].data(), corners[i].data(), sizeof (Record)), 0) << "record " << i;
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    // The copy is what is drawn, with the instances asked.
    renderer->draws.clear();
    EXPECT_TRUE (drawn (computed, GeometryProperty::triangles, 2));
    // The lines draw must return false and also log nothing, because the joined log below is
    // expected to hold the triangles entry alone.
    EXPECT_FALSE (drawn (computed, GeometryProperty::lines, 1));
    // "replay" marks a draw from the captured copy, and the number after x is the instance count
    // passed to drawn.
    EXPECT_EQ (renderer->draws.joinIntoString (", "), "replay IdentityTrianglesRenderedGeometry x2");
    // Releasing takes the context, so it is done here while the fixture's context is still at
    // hand.
    computed.releaseGpuResources (*context);
}

// Chains two modifiers: the colorize modifier yields a geometry, and that geometry is the input of
// the compute modifier. The colour is then read back from the baked records, which shows that the
// capture runs the upstream modifier's shader and does not merely copy the mesh's arrays.
TEST_F (UtilityGLTest, AColorizeBeforeTheComputeModifierIsBakedIntoTheRecords)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addTriangles (*mesh.as<vimor::OwnedBufferArrayGeometry>());
    auto colorize = maskTestSupport3d::make ("ColorizeNodeModifier");
    // The colour is a member of the hosted shader, not of the node modifier around it, so the
    // shader has to be fetched and cast before the colour can be set.
    auto* hosted = dynamic_cast<vimor::ColorizeVertexModifier*> (colorize.as<vimor::ColorizeNodeModifier>()->getShader());
    ASSERT_NE (hosted, nullptr);
    hosted->color.setRGBA (1.0, 0.5, 0.5, 1.0);
    vimortest::Held held (qel::findClassByName ("ComputeNodeModifier")->createObject (nullptr));
    auto& compute = *held.as<vimor::ComputeNodeModifier>();

    auto* coloured = colorize.as<vimor::NodeModifier>()->apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr);
    ASSERT_NE (coloured, nullptr);
    // The input here must be the colorize result; passing the mesh again would skip the colour.
    ASSERT_NE (compute.apply (*renderer, *coloured, nullptr), nullptr) << compute.getError();
    const auto records = download (*compute.getComputedGeometry().getTrianglesCopy(), *context);
    ASSERT_EQ (records.size(), 36u);
    for (const auto& r : records)
    {
        // Floats 5 to 8 of a record hold red, green, blue and alpha. The colour set above uses 1.0
        // and 0.5, which binary floats represent exactly, so plain equality works.
        EXPECT_EQ (r[5], 1.0f);
        EXPECT_EQ (r[6], 0.5f);
        EXPECT_EQ (r[7], 0.5f);
        EXPECT_EQ (r[8], 1.0f);
    }
    compute.getComputedGeometry().releaseGpuResources (*context);
}

// One modifier is applied twice, first to 4 triangles and 3 lines, then to 5 lines alone. Reusing
// it is the point: the triangles copy from the first call is still there when the second begins.
TEST_F (UtilityGLTest, TheComputeModifierDropsTheCopyOfAKindItsInputNoLongerHas)
{
    vimortest::Held both (new vimor::OwnedBufferArrayGeometry());
    addTriangles (*both.as<vimor::OwnedBufferArrayGeometry>(), 4);
    addLines (*both.as<vimor::OwnedBufferArrayGeometry>(), 3);
    vimortest::Held linesOnly (new vimor::OwnedBufferArrayGeometry());
    addLines (*linesOnly.as<vimor::OwnedBufferArrayGeometry>(), 5);
    vimortest::Held held (qel::findClassByName ("ComputeNodeModifier")->createObject (nullptr));
    auto& compute = *held.as<vimor::ComputeNodeModifier>();
    auto& computed = compute.getComputedGeometry();

    ASSERT_NE (compute.apply (*renderer, *both.as<vimor::Geometry>(), nullptr), nullptr) << compute.getError();
    EXPECT_EQ (computed.getNumTriangles(), 4u);
    EXPECT_EQ (computed.getNumLines(), 3u);
    // Two records per line, so 3 lines give 6.
    EXPECT_EQ (download (*computed.getLinesCopy(), *context).size(), 6u);

    ASSERT_NE (compute.apply (*renderer, *linesOnly.as<vimor::Geometry>(), nullptr), nullptr) << compute.getError();
    EXPECT_EQ (compute.getError(), "");
    EXPECT_EQ (computed.getTrianglesCopy(), nullptr) << "the stale triangles are dropped";
    EXPECT_FALSE (computed.hasProperty (GeometryProperty::triangles));
    EXPECT_EQ (computed.getNumTriangles(), 0u);
    EXPECT_EQ (computed.getNumLines(), 5u);
    renderer->draws.clear();
    // With the copy gone, drawing triangles must fail instead of replaying the 4 from the earlier
    // input.
    EXPECT_FALSE (drawn (computed, GeometryProperty::triangles, 1));
    EXPECT_TRUE (drawn (computed, GeometryProperty::lines, 1));
    EXPECT_EQ (renderer->draws.joinIntoString (", "), "replay IdentityLinesRenderedGeometry x1");
    computed.releaseGpuResources (*context);
}

TEST_F (UtilityGLTest, AnEmptyInputMakesNoCopyAndDrawsNothing)
{
    vimortest::Held empty (new vimor::OwnedBufferArrayGeometry());
    vimortest::Held held (qel::findClassByName ("ComputeNodeModifier")->createObject (nullptr));
    auto& compute = *held.as<vimor::ComputeNodeModifier>();
    auto& computed = compute.getComputedGeometry();

    // An empty input is not an error: the result is still the modifier's geometry, not null, and
    // the validity check at the end passes.
    EXPECT_EQ (compute.apply (*renderer, *empty.as<vimor::Geometry>(), nullptr), &computed);
    // No capture is run when there is nothing to record, and the copies stay null instead of
    // becoming empty buffers.
    EXPECT_EQ (renderer->captures, 0);
    for (auto kind : { GeometryProperty::triangles, GeometryProperty::lines, GeometryProperty::points })
    {
        EXPECT_EQ (computed.getCopy (kind), nullptr);
        EXPECT_FALSE (computed.hasProperty (kind));
        juce::String message;
        EXPECT_FALSE (computed.prepareRender (*renderer, kind, false, message));
        EXPECT_FALSE (drawn (computed, kind, 1));
    }
    EXPECT_TRUE (renderer->draws.isEmpty());
    qel::SuccessStatus status;
    EXPECT_TRUE (compute.checkValidity (status)) << status.getMessage();
}

// Covers the refusal and the recovery from it with the same modifier. The input holds one real
// triangle but claims 2^40, so the refusal has to come from the reported count.
TEST_F (UtilityGLTest, ACountNoBufferCanHoldIsReportedAndTheStackYieldsNone)
{
    vimortest::Held huge (new HugeGeometry());
    addTriangles (*huge.as<vimor::OwnedBufferArrayGeometry>(), 1);
    vimortest::Held held (qel::findClassByName ("ComputeNodeModifier")->createObject (nullptr));
    auto& compute = *held.as<vimor::ComputeNodeModifier>();

    // Null tells the caller that there is no result, unlike the empty input above, which yields a
    // geometry without copies.
    EXPECT_EQ (compute.apply (*renderer, *huge.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (compute.getComputedGeometry().getTrianglesCopy(), nullptr) << "refused before any allocation";
    qel::SuccessStatus status;
    EXPECT_FALSE (compute.checkValidity (status));
    // The full figure shows that the count reaches the message in 64 bits; cut to 32 bits, 2^40
    // would read 0.
    EXPECT_EQ (status.getMessage(), "Cannot allocate a buffer for 1099511627776 triangles (too many vertices)");
    // The count is that of the copy, so it is 0 here and not the number claimed by the input.
    EXPECT_EQ (compute.getComputedGeometry().getNumTriangles(), 0u);

    // The next modify over a sound input clears the report.
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addTriangles (*mesh.as<vimor::OwnedBufferArrayGeometry>(), 2);
    EXPECT_NE (compute.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_TRUE (compute.checkValidity (status)) << status.getMessage();
    compute.getComputedGeometry().releaseGpuResources (*context);
}

// Uses the computed geometry directly, with its input set by hand, to reach cases that the
// modifier does not pass through. The order matters: first no input at all, then an input with
// lines but no triangles.
TEST_F (UtilityGLTest, TheComputedGeometryRefusesKindsOtherThanPrimitivesAndAnInputWithoutThem)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addLines (*mesh.as<vimor::OwnedBufferArrayGeometry>(), 2);
    vimortest::Held held (qel::findClassByName ("ComputedGeometry")->createObject (nullptr));
    auto& computed = *held.as<vimor::ComputedGeometry>();
    juce::String message;
    // Without an input, preparing succeeds because there is nothing to do, yet rendering still
    // returns false. A true result here therefore does not promise that something can be drawn.
    EXPECT_TRUE (computed.prepareRender (*renderer, GeometryProperty::triangles, false, message)) << "no decorated geometry";
    EXPECT_FALSE (computed.render (*renderer, GeometryProperty::triangles, 1));

    computed.geometry.set (mesh.object, true);
    EXPECT_FALSE (computed.computeTriangles (*renderer, message));
    EXPECT_EQ (message, "no triangles in input geometry!");
    // Asking for triangles directly leaves an empty but ready copy, whereas the modifier leaves a
    // null one for a kind its input lacks. Code that reads copies must handle both.
    ASSERT_NE (computed.getTrianglesCopy(), nullptr) << "a failed copy is kept, empty";
    EXPECT_EQ (computed.getNumTriangles(), 0u);
    EXPECT_TRUE (computed.getTrianglesCopy()->isReady (false));
    EXPECT_FALSE (computed.prepareRender (*renderer, GeometryProperty::volume, false, message));
    EXPECT_EQ (message, "Deprecated or unimplemented geometry type: volume");
    EXPECT_TRUE (computed.hasProperty (GeometryProperty::texCoords));
    // This answer depends on the points copy, and only triangles have been asked for so far.
    EXPECT_FALSE (computed.hasProperty (GeometryProperty::samplable)) << "no points copy";
    computed.geometry.set (nullptr, false);
}

//==============================================================================
TEST_F (UtilityGLTest, AComputeIfInstancedGeometryBakesOncePerModificationAndOnlyForInstancedDraws)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addTriangles (*mesh.as<vimor::OwnedBufferArrayGeometry>());
    vimortest::Held held (qel::findClassByName ("ComputeIfInstancedGeometry")->createObject (nullptr));
    auto& instanced = *held.as<vimor::ComputeIfInstancedGeometry>();
    instanced.geometry.set (mesh.object, true);

    // Before any bake it answers as its input.
    EXPECT_EQ (instanced.getNumTriangles(), 12u);
    EXPECT_TRUE (instanced.hasProperty (GeometryProperty::triangles));
    EXPECT_TRUE (instanced.hasProperty (GeometryProperty::points)) << "the mesh's vertices";

    juce::String message;
    // The boolean argument says whether an instanced draw is to follow. With false the preparation
    // succeeds without a capture, and the draw goes to the input, logged as "mesh" and not
    // "replay".
    ASSERT_TRUE (instanced.prepareRender (*renderer, GeometryProperty::triangles, false, message)) << message;
    EXPECT_TRUE (drawn (instanced, GeometryProperty::triangles, 1));
    EXPECT_EQ (renderer->captures, 0) << "one instance bakes nothing";
    EXPECT_EQ (instanced.getTrianglesCopy(), nullptr);
    EXPECT_EQ (renderer->draws.joinIntoString (", "), "mesh OwnedBufferArrayGeometry x1");

    renderer->draws.clear();
    // An instanced draw does not fall back to the input when there is no bake, so the instanced
    // preparation must come first.
    EXPECT_FALSE (drawn (instanced, GeometryProperty::triangles, 5)) << "not baked yet";
    ASSERT_TRUE (instanced.prepareRender (*renderer, GeometryProperty::triangles, true, message)) << message;
    EXPECT_EQ (renderer->captures, 1);
    EXPECT_TRUE (instanced.isComputed (GeometryProperty::triangles));
    EXPECT_TRUE (drawn (instanced, GeometryProperty::triangles, 5));
    EXPECT_EQ (renderer->draws.joinIntoString (", "), "replay IdentityTrianglesRenderedGeometry x5");
    EXPECT_EQ (download (*instanced.getTrianglesCopy(), *context).size(), 36u);

    // No second bake before the next modification.
    ASSERT_TRUE (instanced.prepareRender (*renderer, GeometryProperty::triangles, true, message));
    EXPECT_EQ (renderer->captures, 1);
    // The computed flags are what prevents a second bake. Clearing them stands for a modification
    // of the input: the next instanced preparation captures again, taking the counter from 1 to 2.
    instanced.clearComputedFlags();
    EXPECT_FALSE (instanced.isComputed (GeometryProperty::triangles));
    ASSERT_TRUE (instanced.prepareRender (*renderer, GeometryProperty::triangles, true, message));
    EXPECT_EQ (renderer->captures, 2);

    EXPECT_FALSE (instanced.prepareRender (*renderer, GeometryProperty::volume, true, message));
    // The wording differs from the computed geometry's message for the same kind, in its capital
    // and colon, so the two expected strings are not interchangeable.
    EXPECT_EQ (message, "deprecated or unimplemented geometry type volume");
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    instanced.releaseGpuResources (*context);
    instanced.geometry.set (nullptr, false);
}

// The input has lines but no triangles, so baking triangles fails while baking lines works. A
// failure must not set the computed flag, since a set flag would make later preparations skip the
// bake.
TEST_F (UtilityGLTest, AFailedBakeIsTriedAgainAtTheNextInstancedPreparation)
{
    vimortest::Held lines (new vimor::OwnedBufferArrayGeometry());
    addLines (*lines.as<vimor::OwnedBufferArrayGeometry>(), 2);
    vimortest::Held held (qel::findClassByName ("ComputeIfInstancedGeometry")->createObject (nullptr));
    auto& instanced = *held.as<vimor::ComputeIfInstancedGeometry>();
    instanced.geometry.set (lines.object, true);
    juce::String message;
    EXPECT_FALSE (instanced.prepareRender (*renderer, GeometryProperty::triangles, true, message));
    EXPECT_EQ (message, "no triangles in input geometry!");
    EXPECT_FALSE (instanced.isComputed (GeometryProperty::triangles));
    EXPECT_FALSE (drawn (instanced, GeometryProperty::triangles, 3));
    // The flags are kept per kind: the failed triangles do not prevent lines of the same geometry
    // from being baked and drawn with 3 instances.
    EXPECT_TRUE (instanced.prepareRender (*renderer, GeometryProperty::lines, true, message)) << message;
    EXPECT_TRUE (drawn (instanced, GeometryProperty::lines, 3));
    instanced.releaseGpuResources (*context);
    // The input is detached before the Held objects go out of scope.
    instanced.geometry.set (nullptr, false);
}

} // namespace computedGeometryGLTest
