// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/**
    A field read from a 2D layer: the `map` generator's texture is projected into the scene by
    `mapping` standing at `placement`, inside the frame of the renderable that holds the field (the
    node of a particle system, or a 3D group). Each particle reads the layer where the mapping
    sends its position; the concrete kinds turn that into a vector in the layer's frame
    (computeFieldFromUV in their shader text), which acts as a force, and optionally moves the
    particle or changes its velocity directly.

    prepare, called at every gathering of the fields, takes the map's texture of this frame and
    the world matrix of the projection. A field without map (or whose map gives no texture) reads a
    transparent texture and so contributes nothing; its status says "Missing map".

    @code
    auto* field = qel::createObjectOfClass<IntensityLayerField> ("IntensityLayerField");
    system.fields.add (field);   // the particle system gathers and prepares it at each step
    @endcode
*/
class LayerBasedField : public Field
{
    /** Declares map, texture, placement, the two matrices, mapping, the influences and the
        strengths, in that order. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerBasedField, Field);
    /** Empty pointers (the declared defaults fill them), identity matrices, full directional
        influence and force strength. */
    LayerBasedField();
    /** Releases the texture reference and what the field owns. */
    ~LayerBasedField() override;

    /** texture := the map's texture of this frame (a transparent one when there is none);
        worldPlacementMatrix := the world matrix of the holding renderable times the placement's
        matrix, and inverseWorldPlacementMatrix its inverse. */
    void prepare() override;
    /** The field and its active masks, then the mapping under the placement's matrix. */
    void collectUsedElements (HelpersHost& host) override;
    /** When active, the mapping's helpers under the placement's matrix. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** A frustum in mapping stops following the canvas's shape: the projection keeps its size. */
    void preUpdate (FrameInformation& frame) override;
    /** The map generator. */
    Element* getMainSubElement() override;
    /** The element's label, then a space and the map's friendly name when there is a map. */
    juce::String getDefaultLabel() const override;
    /** Clears the texture reference. */
    void unload() override;
    /** The element's check; then "Missing map", or the warning against positionStrength, else
        against velocityStrength. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Older documents: "size" into an orthographic mapping, "position" into a
        position-orientation placement, "directionalStrength" and "orthogonalStrength" into the
        influences. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The layer read by the field. */
    qel::OwnedPointer<LayerGenerator> map;
    /** The map's texture as of the last prepare (internal). */
    qel::WeakPointer<Texture> texture;
    /** Where the projection stands in the holding renderable's frame. */
    qel::OwnedPointer<Placement3d> placement;
    /** The holding renderable's world matrix times the placement's (internal). */
    graphics::Matrix4d worldPlacementMatrix;
    /** Its inverse (internal). */
    graphics::Matrix4d inverseWorldPlacementMatrix;
    /** How the layer is projected. */
    qel::OwnedPointer<Mapping3d> mapping;
    /** Weight of the components in the layer's plane. */
    qel::UnboundedPercentage directionalInfluence { 1.0 };
    /** Weight of the component across the layer's plane. */
    qel::UnboundedPercentage orthogonalInfluence { 0.0 };
    /** Weight of the value as a force. */
    qel::PositiveReal forceStrength { 1.0 };
    /** Weight of the value added to the velocity. */
    qel::PositiveReal velocityStrength { 0.0 };
    /** Weight of the value added to the position. */
    qel::PositiveReal positionStrength { 0.0 };

private:
    /** What the shader reads while the map gives no texture: nothing acts. */
    UniformTexture transparentTexture;
};

} // namespace vimor
