// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/InteractivelyMovable.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace vimor
{
class ContentArea;
class ContentMap;
class HelpersHost;
class Mask;
class MaskRenderer;
class Placement2d;
class StageDisplay;
class VideoRasterizerCache;

/**
    A node of a content map's tree of areas. Its picture is its parent's (or, for the map's root
    area, the map's rasterized picture) seen through its placement; layers of a scene can draw
    into it (renderInto), clipped to its square and shaped by its masks. The content map keeps
    resolution and placementTransform current every frame; the area only reads them.

    @code
    auto* child = new vimor::ContentArea();
    map.rootArea.areas.append (child, true);
    vimor::Texture* picture = child->getContentTexture (cache, false);   // null while inactive
    @endcode
*/
class ContentArea : public Element, public SceneTarget, public CanvasProvider, public HitTestable, public InteractivelyMovable
{
    QEL_OBJECT (ContentArea, Element)

public:
    /** Declares isDefaultTarget, resolution, displayHelperWireframe, placement,
        placementTransform, masks and areas. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No placement yet (the declared default sets one), identity placement transform. */
    ContentArea();
    /** Gives the mask frame buffer back. */
    ~ContentArea() override;

    //==============================================================================
    /** The area whose areas hold this one; null for a root area or a free one. */
    ContentArea* getParentArea() const;
    /** The owner when it is a content map, else the nearest content-map ancestor; null. */
    ContentMap* findContentMap() const;
    /** The placement, or null. */
    Placement2d* getPlacement() const;
    /** The placement's transform; null without placement. */
    Transform2d* getPlacementTransform() const;
    /** The parent area; for a root area its map's rasterizer; null without either. */
    Canvas* getSourceCanvas() const;

    /** The area's picture for this frame: its source (the parent's picture, or the map's
        rasterized one) through the placement. The source itself when the placement is the
        identity (within 1e-9), null while inactive or without a source. */
    Texture* getContentTexture (VideoRasterizerCache& cache, bool pixelized);
    /** The masks drawn over the area's canvas (a full mask without active masks); the shared
        white texture outside preload. */
    Texture* getMaskTexture();
    /** Records the area, then under its placement its active masks, its active child areas and
        the stage elements of its set-up that show it. */
    void collectHelpers (HelpersHost& host);

    //==============================================================================
    /** The visitor's visitContentArea. */
    void accept (ElementVisitor& visitor) override;
    /** The current frame number: an area changes every frame. */
    std::int64_t computeContentVersion() override;
    /** Creates the mask renderer; true. */
    bool preload() override;
    /** Releases and destroys the mask renderer. */
    void unload() override;
    /** The legacy "enable3d" is skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** resolution is editable only below a parent area. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** placement is visible only below a parent area. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    //==============================================================================
    /** The source canvas's size times the placement's scale; (0, 0) without source. */
    glm::vec2 getSize() const override;
    /** The resolution variable's width and height. */
    glm::vec2 getResolution() const override;
    /** The source canvas's aspect ratio times scale x / scale y; 1 without source. */
    float getAspectRatio() const override;

    /** "<parent's target name> -> <name>" below a parent area; else the map's name; else the
        area's own name. */
    juce::String& getTargetName (juce::String& out) override;
    /** The gamma of the map's rasterizer's quality; the standard 2.2 outside any map. */
    const graphics::GammaValue& getRenderingGamma() override;
    /** Whether element is the area's content map (a null element matches a missing map). */
    bool isTargetOf (Element* element) override;
    /** Adds the content map, when there is one. */
    void collectTargetedElements (std::set<Element*>& elements) override;
    /** Draws the layer with layerRenderer into the area: under the area's placement transform,
        clipped to its square and its masks. False (nothing drawn) unless element is the
        area's content map. */
    bool renderInto (GraphicsRenderer& renderer, Element* element, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity,
                     DepthMap* depthMap) override;

    /** The placement and what lies under it: the canvas of the provider above; everything else
        under the area: the area itself. */
    Canvas* getCanvasOf (qel::Object* object) override;
    /** As getCanvasOf. */
    Canvas* getCanvasOfDescendant (qel::Object* object) override;
    /** True: its answers follow its owners. */
    bool announcesCanvasChanges() const override;

    //==============================================================================
    /** False: areas move, they are not transformed freely. */
    bool canTransformInteractively() const override { return false; }
    /** True. */
    bool isMovable() const override { return true; }
    /** Adds delta to the placement's "position", with notification; nothing without one. */
    void moveBy (glm::vec2 delta) override;

    /** The crossing of the ray with the area's plane (z = 0 in the area's frame) into outPoint;
        false when the ray runs parallel to it (z step under 1e-4). No bounds test. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& outPoint) override;
    /** False. */
    bool hasBoundingBox() override { return false; }
    /** The unit cube through the placement matrix. */
    BoundingBox3d getBoundingBox() override;
    /** False. */
    bool hasBoundingSphere() override { return false; }

    /** Under the placement: the diagonals when selected; when selected or displayHelperWireframe,
        the UV layouts of the set-up's surfaces and LED screens that show the area, or the
        area's outline when none does. */
    void renderHelpers (GraphicsRenderer& renderer, bool selected) override;

    //==============================================================================
    /** Whether the set-up shows this area by default. */
    qel::Boolean isDefaultTarget;
    /** The area's resolution, inherited from the map or the parent. */
    InheritableImageResolution resolution;
    /** Whether the outline is drawn when not selected. */
    qel::Boolean displayHelperWireframe { true };
    /** Where the area lies in its parent. */
    qel::OwnedPointer<Placement2d> placement;
    /** The area's unit square to the map's, through every placement above. */
    Homogeneous2dTransform placementTransform;
    /** Shape of the area. */
    qel::ObjectOwnedVector masks;
    /** The child areas. */
    qel::OwnedVector<ContentArea> areas;

    /** The area's picture when it is extracted from its source. */
    ExtractedTexture extractedTexture;
    /** The placement's matrix, through which extractedTexture looks up its source. */
    Homogeneous2dTransform extractionTransform;
    /** Clips what is drawn into the area. */
    ContentAreaTargetFragmentModifier clippingModifier;

    /** The opaque white texture the area masks with when it has no mask of its own. The area's
        own: an object outliving its class would keep the class of an unloaded library. */
    Texture& getWhiteTexture() noexcept { return whiteTexture; }

private:
    std::unique_ptr<MaskRenderer> maskRenderer;
    UniformTexture whiteTexture;

    void renderConnectedLayouts (GraphicsRenderer& renderer, const std::vector<StageDisplay*>& connected);
};

} // namespace vimor
