// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Demoscene/PlantGeometry.h"
#include "Plugins/Miscellaneous/Demoscene/SeaVertexMask.h"

namespace seaVertexMaskTest
{
using SeaVertexMasks = demosceneTestSupport::DemosceneSuite;

// A new mask is usable without setup. The object is made without a parent, so the test holds its
// own reference from creation until the release at the end.
TEST_F (SeaVertexMasks, TheDefaultsAreAWhiteGeneratorAndAZeroScale)
{
    auto* mask = static_cast<vimor::SeaVertexMask*> (qel::classOf<vimor::SeaVertexMask>()->createObject (nullptr));
    mask->addReference();
    ASSERT_NE (mask->seaLayerGenerator.get(), nullptr);
    EXPECT_EQ (mask->seaLayerGenerator.get()->getClassName(), "UniformLayerGenerator");
    // At a scale of 0 every vertex reads the same point of the texture, so an untouched mask has
    // one value everywhere.
    EXPECT_EQ (mask->seaTextureScale.getValue(), 0.0);
    EXPECT_EQ (mask->seaTexture.get(), nullptr);
    qel::SuccessStatus status;
    // Validity doesn't depend on the texture: it is still null here and the mask passes.
    EXPECT_TRUE (mask->checkValidity (status)) << status.getMessage();
    auto* cls = mask->getClass();
    EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("struct SeaVertexMask : VertexMask")) << cls->getString ("shaderSourceCode", {});
    EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).contains ("Plugins/Miscellaneous/Demoscene/SeaVertexMask"));
    mask->releaseReference();
}

TEST_F (SeaVertexMasks, WithoutAGeneratorPrepareClearsTheTextureAndTheMaskSaysWhy)
{
    auto* mask = static_cast<vimor::SeaVertexMask*> (qel::classOf<vimor::SeaVertexMask>()->createObject (nullptr));
    mask->addReference();
    auto* geometry = static_cast<vimor::PlantGeometry*> (qel::classOf<vimor::PlantGeometry>()->createObject (nullptr));
    geometry->addReference();
    geometry->addPrimitive ("faces", graphics::PrimitiveType::triangles, 3);
    // A real triangle in the ground plane, with x and z as texture coordinates, so that the
    // refusal below comes from the generator and not from an empty geometry.
    for (auto p : { glm::vec3 (0.0f), glm::vec3 (1.0f, 0.0f, 0.0f), glm::vec3 (0.0f, 0.0f, 1.0f) })
        geometry->addIndexedVertex (p, { 0.0f, 1.0f, 0.0f }, { p.x, p.z });

    // A new mask already has a generator, so it has to be taken away to reach this case.
    mask->seaLayerGenerator.set (nullptr, true);
    EXPECT_FALSE (mask->prepare (geometry));
    EXPECT_EQ (mask->seaTexture.get(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (mask->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing sea layer generator");

    geometry->releaseReference();
    mask->releaseReference();
}

} // namespace seaVertexMaskTest
