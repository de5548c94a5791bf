// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Demoscene/PlantGeometry.h"

namespace vimor
{
/**
    A procedural tree: a plant grown from seed, maxDepth generations of drooping, tapering
    branches, meshed into an owned plant geometry. The same seed and properties always give the
    same mesh. The tree is rebuilt lazily, on preload or getGeometry after a property changed or
    after unload.

    @code
    tree.maxDepth.setValue (4, true);
    auto* mesh = tree.getGeometry (renderer);   // grown now
    @endcode
*/
class TreeNodeGenerator : public NodeGenerator
{
    /** Declares seed, maxDepth, lastDepthGrow, leafDepthStart and leafDensity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TreeNodeGenerator, NodeGenerator);
    /** The defaults; a build is due. */
    TreeNodeGenerator();
    /** Releases the mesh. */
    ~TreeNodeGenerator() override;

    /** A change of one of the five properties makes a build due; then the generator's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The generator's preload, then the build when due. */
    bool preload() override;
    /** Empties the mesh (a build is due), then the generator's unload. */
    void unload() override;
    /** False. */
    bool supportsSubdivision() override { return false; }
    /** None. */
    Precision2d* createSubdivision() override { return nullptr; }
    /** Nothing. */
    void subdivide (Precision2d&, std::vector<std::pair<glm::vec3, juce::String>>&) override {}
    /** The mesh, built first when due. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;

    /** Grows the plant from the properties and meshes it. */
    void buildTree();
    /** The mesh as it stands. */
    PlantGeometry& getPlantGeometry() noexcept { return *plantGeometry; }
    /** Whether a build is due. */
    bool isRebuildDue() const noexcept { return rebuildDue; }

    /** Its value seeds the random engine. */
    qel::Seed seed;
    /** The number of branch generations. */
    qel::StrictlyPositiveInteger maxDepth { 12 };
    /** The length factor of the deepest generation. */
    qel::Percentage lastDepthGrow { 1.0 };
    /** Handed to the mesh (leaves are not placed). */
    qel::StrictlyPositiveInteger leafDepthStart { 2 };
    /** Handed to the mesh (leaves are not placed). */
    qel::UnboundedPercentage leafDensity { 1.0 };

private:
    PlantGeometry* plantGeometry = nullptr;
    bool rebuildDue = true;
};

} // namespace vimor
