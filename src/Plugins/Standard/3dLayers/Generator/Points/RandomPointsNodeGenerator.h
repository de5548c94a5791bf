// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsGeometry.h"

namespace vimor
{
/**
    A cloud of count points drawn by a position sampler on the GPU, drawn again at every geometry
    request: the same count, seed and sampler always give the same points. A sample that fails
    gives no point. Without a sampler there is no geometry.

    Validity: a pass that could not run is an error on the status, with its reason; a count beyond
    what the context's texture buffers can hold is drawn at that limit, with the warning
    "Random points limited to " and the limit.
*/
class RandomPointsNodeGenerator : public NodeGenerator
{
    /** Declares seed (the sampling shader's own seed), count and positions. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RandomPointsNodeGenerator, NodeGenerator);
    /** 1000 points, seed 0, no sampler (the declared default gives one). */
    RandomPointsNodeGenerator();
    /** Lets go of the sampler before the geometry. */
    ~RandomPointsNodeGenerator() override;

    /** The points drawn again from the sampler, or null without a sampler. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** The node generator's check, then the last pass's error or limit. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** False: the points are known only on the GPU. */
    bool hasBoundingBox() override;
    /** False: the points are known only on the GPU. */
    bool hasBoundingSphere() override;

    /** The most points a pass draws in a context whose texture buffers hold maxTextureBufferTexels
        floats, so that every captured record stays readable; 0 when the context does not say. */
    static std::uint64_t getMaximumCount (std::int64_t maxTextureBufferTexels);

    /** The number of points asked. */
    qel::PositiveInteger count;
    /** Where the points are drawn. */
    qel::OwnedPointer<PositionSampler> positions;
    /** The points; its sampling shader holds the seed. */
    RandomPointsGeometry geometry;

private:
    juce::String error;
    std::uint64_t limitedTo = 0;
};

} // namespace vimor
