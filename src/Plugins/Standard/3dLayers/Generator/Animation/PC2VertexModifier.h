// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"

namespace vimor
{
/**
    Replaces each vertex's position by the position of its mesh point (its vertex-to-position
    index in geometry) in the point cache data at the transport's time, and clears its normal,
    tangent and bitangent. Vertices whose point the cache lacks keep their attributes.

    The transport's length follows the cache: its duration (samples ÷ transportFrameRate) less
    autoloopStart, which is kept at most half the duration. The transport shows the cache from
    autoloopStart on; over its last autoloopStart seconds the cache's end fades into its start.

    @code
    modifier.data.set (content, true);                 // 100 samples
    modifier.transportFrameRate.setValue (25.0, true); // lasts 4 s
    modifier.autoloopStart.setValue (1.0, true);       // the transport lasts 3 s
    @endcode
*/
class PC2VertexModifier : public VertexModifier
{
    /** Declares mainValue "transport" and the shader source.
        Declares transportFrameRate, data, geometry, transport and autoloopStart. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (PC2VertexModifier, VertexModifier);
    /** 50 samples per second, no cache, no loop. */
    PC2VertexModifier();
    /** Lets go of the cache and the geometry. */
    ~PC2VertexModifier() override;

    /** A change of data, transportFrameRate or autoloopStart brings autoloopStart and the
        transport's length up to date (not while the rate is 0). */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The duration of content in seconds at rate samples per second: its whole samples ÷ rate;
        0 without points or without a positive rate. */
    static double getCacheDuration (const PC2FileContent& content, double rate);

    /** Samples per second of the cache. */
    qel::Frequency transportFrameRate;
    /** The point cache. */
    qel::WeakPointer<PC2FileContent> data;
    /** The mesh whose vertex-to-position indices map vertices to cache points. */
    qel::WeakPointer<BufferArrayGeometry> geometry;
    /** The animation's own transport; its position is the time in seconds. */
    StandalonePlayableCueTransport transport;
    /** The length of the cross-fade loop, in seconds. */
    qel::Seconds autoloopStart;

private:
    void updateLoopLength();
};

} // namespace vimor
