// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
class Geometry;
class GraphicsRenderer;
class HelpersHost;
class Texture;

/** The shader interface of surface terms: a mask, and computeComponent at the masked level. */
class SurfaceComponentShader : public qel::Object
{
    QEL_OBJECT (SurfaceComponentShader, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mask. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The effective mask of the component. */
    qel::WeakPointer<VertexMask> mask;

protected:
    /** A shader of the given class. */
    explicit SurfaceComponentShader (qel::Class* cls);
};

/** A surface term reading a texture, scaled, with wrap modes. */
class LayerBasedSurfaceComponentShader : public SurfaceComponentShader
{
    QEL_OBJECT (LayerBasedSurfaceComponentShader, SurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares scale, wrapModes and texture. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The scale of the texture coordinates. */
    Size2d scale;
    /** The wrap modes of the four sides. */
    FrameWrapModes wrapModes;
    /** The texture read. */
    qel::WeakPointer<qel::Object> texture;

protected:
    /** A shader of the given class. */
    explicit LayerBasedSurfaceComponentShader (qel::Class* cls);
};

/** A surface term reading a directional map. */
class DirectionalMapBasedSurfaceComponentShader : public SurfaceComponentShader
{
    QEL_OBJECT (DirectionalMapBasedSurfaceComponentShader, SurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares map. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The map read. */
    qel::WeakPointer<qel::Object> map;

protected:
    /** A shader of the given class. */
    explicit DirectionalMapBasedSurfaceComponentShader (qel::Class* cls);
};

/**
    A term of a surface renderer: a shader object (the class attribute shader) whose mask is the
    combination of the component's masks at its level. Concrete components are classes made by
    the template "SurfaceComponent" (and its layer-based and directional-map-based kinds).
*/
class SurfaceComponent : public ShaderHost<AnnotatedElement, SurfaceComponentShader>
{
    QEL_OBJECT (SurfaceComponent, AnnotatedElement)

public:
    /** Declares mainValue "level". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares level and masks. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Full level, no masks. */
    SurfaceComponent();

    /** The shader object with its mask set for geometry; null when there is none. */
    virtual SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry);
    /** Registers the component, then its active masks, with host. */
    virtual void collectUsedElements (HelpersHost& host);

    /** level. */
    qel::Percentage* getIntensityVariable() const override;
    /** The visitor's visitSurfaceComponent. */
    void accept (ElementVisitor& visitor) override;

    /** How much the term adds. */
    qel::Percentage level { 1.0 };
    /** Where it adds. */
    qel::OwnedVector<VertexMask> masks;

protected:
    /** Points the shader's mask at the combined masks; the shader, or null. */
    SurfaceComponentShader* setShaderMask (Geometry& geometry);

private:
    VertexMaskCombiner combiner;
};

/** A component reading its map's texture. Its scale and wrap modes are its shader's. */
class LayerBasedSurfaceComponent : public SurfaceComponent
{
    QEL_OBJECT (LayerBasedSurfaceComponent, SurfaceComponent)

public:
    /** Declares map, then scale and wrapModes (held by the shader). */
    static void declareVariables (qel::DeclarationContext& c);
    /** The map comes with the declared default. */
    LayerBasedSurfaceComponent();

    /** The map's texture into the shader, then the component's step; null without texture. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;
    /** The map's generator. */
    Element* getMainSubElement() override;

    /** The layer generator read. */
    qel::ObjectOwnedPointer map;
};

/** A component reading its map generator's directional map. */
class DirectionalMapBasedSurfaceComponent : public SurfaceComponent
{
    QEL_OBJECT (DirectionalMapBasedSurfaceComponent, SurfaceComponent)

public:
    /** Declares map. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The map comes with the declared default. */
    DirectionalMapBasedSurfaceComponent();

    /** The directional map into the shader, then the component's step; null without map. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** The directional map generator read. */
    qel::ObjectOwnedPointer map;
};

/** The meta-class of LayerBasedSurfaceComponent: its variables 1 and 2 (scale, wrapModes) are
    those of the component's shader object. */
qel::Class* createLayerBasedSurfaceComponentClass();

} // namespace vimor
