// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"

#include <array>

namespace vimor
{
/**
    Renders the 3D scene of its composition around position into a cube map each time the scene
    pass reaches it, and keeps the last completed render for ReflectionProbeDirectionalMapGenerator:
    two cube targets take turns, so the map read during a frame is never the one being drawn. The
    probe's own render reaching it again is skipped.

    @code
    probe.render (renderer, pass);                       // six faces into the write buffer, then swap
    auto& map = probe.getCompletedMap();                 // the render completed last
    @endcode

    A cube target that cannot be allocated is reported on status; the generator then gives no map.
*/
class ReflectionProbe : public Renderable
{
    /** Declares position, clippingDistances, resolution, multiSampling, renderedFaces and
        boxProjection. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReflectionProbe, Renderable);
    ReflectionProbe();
    ~ReflectionProbe() override;

    /** Declares both cube targets and binds their renderers to the graphics context; true. */
    bool preload() override;
    /** Releases both renderers. */
    void unload() override;
    /** Renders the scene of the enclosing composition into the active faces of the write buffer,
        then swaps the buffers; nothing when already rendering or outside any composition. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The face frustums and, with box projection, the box, when active. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** An error while a cube target cannot be allocated; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Loads as objects do, then brings resolution back into 32..4096. */
    bool load (qel::ObjectImporter& importer) override;
    /** The same for a single variable. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The colour cube map of the render completed last (no texture before the first). */
    SamplerCubeDirectionalMap& getCompletedMap() noexcept { return renderers[(size_t) readIndex].getPublishedColorDirectionalMap(); }
    /** Renderer 0 or 1. */
    FrameBufferRenderer& getRenderer (int index) noexcept { return renderers[(size_t) (index & 1)]; }
    /** The renderer the next render draws into. */
    int getWriteIndex() const noexcept { return writeIndex; }
    /** Whether the last render could not allocate its cube target. */
    bool hasTargetFailed() const noexcept { return targetFailed; }
    /** The box size of boxProjection, (10, 10, 10) without one. */
    glm::vec3 getBoxSize() const;

    /** The centre of the cube camera, in the probe's space. */
    Position3d position;
    /** Near and far. */
    ClippingDistanceInterval clippingDistances;
    /** The side of a face, in pixels. */
    qel::StrictlyPositiveInteger resolution { 512 };
    /** Samples per pixel of the faces. */
    graphics::MultiSamplingQuality multiSampling;
    /** The faces rendered; the others keep what the buffer held. */
    CubeFacesActivation renderedFaces;
    /** The box reflections are projected on, when on. */
    qel::Option<Size3d> boxProjection;

private:
    void declareTargets (FrameBufferRenderer& target);
    void keepResolutionInRange();

    std::array<FrameBufferRenderer, 2> renderers;
    int writeIndex = 0;
    int readIndex = 1;
    bool rendering = false;
    bool targetFailed = false;
};

/** The map of a reflection probe's last completed render, box-projected as the probe says. */
class ReflectionProbeDirectionalMapGenerator : public DirectionalMapGenerator
{
    /** Declares reflectionProbe. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReflectionProbeDirectionalMapGenerator, DirectionalMapGenerator);
    ReflectionProbeDirectionalMapGenerator();

    /** The probe's completed map with the probe's box; null without a probe or while its cube
        target cannot be allocated. orientation is not applied. */
    qel::Object* getDirectionalMap() override;

    /** The probe read. */
    qel::WeakPointer<ReflectionProbe> reflectionProbe;
};

} // namespace vimor
