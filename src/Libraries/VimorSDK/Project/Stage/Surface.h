// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"
#include "Libraries/VimorSDK/Project/Stage/Surface3dMappingFragmentColorShader.h"

namespace vimor
{
class FragmentColorShader;

/** A calibration point measured on a surface; its kinds belong to calibration. */
class Locator : public StageElement
{
    QEL_OBJECT (Locator, StageElement)

public:
    /** A locator. */
    Locator() = default;
    /** The visitor's visitLocator. */
    void accept (ElementVisitor& visitor) override;
};

/**
    A physical projection surface of the venue (a wall, a screen, a sculpted object): its shape is
    the geometry of a node generator, its material a node renderer, and it shows a content area.
    It carries calibration points (locators). Older states' "calibrationElements" load into
    locators.
*/
class Surface : public StageDisplay, public GeometryBasedHitTestable
{
    QEL_OBJECT (Surface, StageDisplay)

public:
    /** Declares secondValue "geometry". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares geometry (triangles only), renderer and locators. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No geometry, no renderer, no locator. */
    Surface();
    /** Deletes the locators, the renderer and the generator before the display part. */
    ~Surface() override;

    /** Sets the geometry generator (taken over, notified). */
    void setGeometry (NodeGenerator* generator);
    /** Sets the node renderer (taken over, notified). */
    void setRenderer (NodeUser* user);
    /** The generator's geometry; null without generator. */
    Geometry* getSurfaceGeometry() const;
    /** The first SurfaceSide variable of the renderer; front without renderer or such variable. */
    SurfaceSide::Value getSurfaceSide() const;
    /** Draws the geometry's triangles with the surface's side through shader when the geometry is
        ready and the renderer takes the shader; nothing otherwise. */
    void renderWithShader (GraphicsRenderer& renderer, FragmentColorShader* shader);
    /** Draws the geometry with texture laid on it by its texture coordinates, under the world
        matrix times matrix; false without geometry. */
    bool renderWithMapping (GraphicsRenderer& renderer, Texture* texture, const glm::mat4& matrix);

    /** The stage element's helpers; under the world matrix, the geometry: plain white in a depth
        pass, its source picture in preview (with the generator as helper), drawn by the node
        renderer under the stage's lights in simulation and illumination; then the active
        locators. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** The visitor's visitSurface. */
    void accept (ElementVisitor& visitor) override;
    /** "Surface" followed by the generator's friendly name when a generator is set. */
    juce::String getDefaultLabel() const override;
    /** geometry (the default label names the generator), then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "calibrationElements" is locators. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Converts the legacy "side", "renderables" and "targetIlluminance". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The surface's geometry under its placement matrix (identity without placement). */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The surface's geometry. */
    Geometry* getDisplayGeometry() override { return getSurfaceGeometry(); }
    /** The renderer's side. */
    SurfaceSide::Value getDisplaySide() override { return getSurfaceSide(); }

    /** The generator of the surface's shape. */
    qel::OwnedPointer<NodeGenerator> geometry;
    /** The node renderer that draws the surface in simulation and illumination. */
    qel::OwnedPointer<NodeUser> renderer;
    /** Calibration points of the surface. */
    qel::OwnedVector<Locator> locators;

private:
    void renderSurface (GraphicsRenderer& target, const StageRenderingParameters& parameters, Geometry& g);

    // What renderWithMapping draws with: the texture through the geometry's texture coordinates.
    UVMapping uvMapping;
    Surface3dMappingFragmentColorShader mappingShader;
};

} // namespace vimor
