// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/NodeGeneratorAnimation.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/PC2ParticleEmitterGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/PC2VertexModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/SmoothNormals.h"

namespace graphics
{
class Sampler2d;
}

namespace vimor
{
/**
    Plays a ".pc2" point cache of the data root over a mesh read from an OBJ file: every vertex
    takes the cached position of its point (its vertex-to-position index) at the transport's
    time, on the GPU, and the deformed mesh's smooth normals, tangents and bitangents are summed
    into a float texture by one render pass per frame and read back per vertex.

    @code
    animation->file.setPath ("Show/walk.pc2");
    auto* drawn = animation->animateGeometry (mesh);   // the mesh as the cache moves it
    @endcode

    Validity: the file loader's checks, then the message of the last animateGeometry (different
    point counts, no topology, a failed normals pass, a cache too large for the card) as an error.
*/
class ReferencedPC2FileNodeGeneratorAnimation : public FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>
{
    /** Declares file, then the inner modifier's transport and autoloopStart as its own. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedPC2FileNodeGeneratorAnimation, NodeGeneratorAnimation);
    /** No file; the inner objects wired once. */
    ReferencedPC2FileNodeGeneratorAnimation();
    /** Unwires the inner objects. */
    ~ReferencedPC2FileNodeGeneratorAnimation() override;

    /** The animated geometry for input, or input itself: unchanged while a mesh that has
        topology has no cache yet, and for an empty cache or one beyond the card's buffer
        textures. Sets the message (cleared first); runs the normals pass once per frame. */
    Geometry* animateGeometry (Geometry* input) override;
    /** animateGeometry with content in place of the loaded cache (which stays loaded). */
    Geometry* animateWith (Geometry& input, PC2FileContent* content);
    /** Changes of the exposed transport and autoloopStart reach the inner modifier first; then
        the file loader's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The cache goes to the inner modifier, its counts to the referenced PC2 file. */
    void onContentChanged() override;
    /** The file loader's preload, then the normals target (RGBA, 16-bit floats) and its renderer. */
    bool preload() override;
    /** Releases the normals renderer, then the file loader's unload. */
    void unload() override;
    /** The file loader's checks, then the message as an error. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The inner modifier's transport. */
    qel::Object* findCueTransport() override;
    /** "fileFrameRate" (a Frequency) switches the transport's time base on at that rate. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** Sums the face normals, tangents and bitangents of mesh's triangles into three texels per
        position of a square float target; the target's sampler, or null with message set. */
    graphics::Sampler2d* computeNormalsTexture (Geometry& mesh, juce::String& message);
    /** The side of the normals target for numPositions positions: the square root, rounded up,
        of the smallest power of two above 3 × numPositions (at least 4). */
    static int getNormalsTargetSide (std::uint64_t numPositions);

    /** The message of the last animateGeometry; empty when all went well. */
    const juce::String& getMessage() const noexcept { return message; }
    /** The inner modifier. */
    PC2VertexModifier& getModifier() noexcept { return modifier; }
    /** The normals read back per vertex. */
    ApplyNormalsVertexModifier& getNormalsModifier() noexcept { return applyNormals; }

protected:
    /** The largest cache in floats that buffer textures of the element's graphics context hold;
        0 when it cannot be told. */
    virtual std::int64_t getBufferTextureLimit();

private:
    /** The inner modifier's transportFrameRate from its transport's time base (0 without one). */
    void updateFrameRate();

    juce::String message;
    ApplyNormalsVertexModifier applyNormals;
    PC2VertexModifier modifier;
    VertexModifiedGeometry modified;
    PC2ParticleEmitterGeometry output;
    RecomputeNormalsGeometryShader recomputeNormals;
    FrameBufferRenderer normalsPass;
    int lastNormalsFrame = -1;
};

/** "Reference as animation": a PC2 file becomes an animation playing it. */
class PC2FileToReferencedNodeGenerator : public qel::Converter<PC2File, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (PC2FileToReferencedNodeGenerator, qel::ObjectConverter)

public:
    /** "Reference as animation". */
    juce::String toString() const override;
    /** Every PC2 file. */
    bool canConvertTyped (const PC2File& file) const override;
    /** A new ReferencedPC2FileNodeGeneratorAnimation referencing file, stored in target; true. */
    bool convertTyped (qel::ExecutionContext& context, const PC2File& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
