// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace qel
{
class ObjectImporter;
}

namespace vimor
{
/** The enumeration "VertexInfoColorMode": which vertex information the colour shows. */
class VertexInfoColorMode : public qel::Enumeration
{
    QEL_OBJECT (VertexInfoColorMode, qel::Enumeration)

public:
    /** normal. */
    VertexInfoColorMode() noexcept : Enumeration (staticMetaClass, 0) {}
    /** normal, tangent, bitangent, tangentBitangentNorm, texCoord. */
    static void addValues (qel::EnumerationClass& cls);
};

//==============================================================================
// The shader objects. Their values come from their components; none declares a default.

/** The diffuse term's shader. */
class DiffuseSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (DiffuseSurfaceComponentShader, LayerBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares useTextureOpacity and blendingMode. */
    static void declareVariables (qel::DeclarationContext& c);
    DiffuseSurfaceComponentShader();

    /** Whether the texture's alpha weighs the term. */
    qel::Boolean useTextureOpacity;
    /** The technique blending the term over the state (class BlendingModeTechnique). */
    qel::WeakPointer<qel::Object> blendingMode;
};

/** The opacity term's shader. */
class AlphaSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (AlphaSurfaceComponentShader, LayerBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares colorSelector. */
    static void declareVariables (qel::DeclarationContext& c);
    AlphaSurfaceComponentShader();

    /** The component's colour selector. */
    qel::WeakPointer<qel::Object> colorSelector;
};

/** The specular term's shader. */
class SpecularSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (SpecularSurfaceComponentShader, LayerBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares shininess. */
    static void declareVariables (qel::DeclarationContext& c);
    SpecularSurfaceComponentShader();

    /** The specular exponent. */
    qel::PositiveReal shininess;
};

/** The normal map's shader. */
class NormalBumpSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (NormalBumpSurfaceComponentShader, LayerBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity and rgbInversion. */
    static void declareVariables (qel::DeclarationContext& c);
    NormalBumpSurfaceComponentShader();

    /** How far the normal leans. */
    qel::PositiveReal intensity;
    /** Whether red and green swap roles. */
    qel::Boolean rgbInversion;
};

/** The height map's shader. */
class HeightBumpSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (HeightBumpSurfaceComponentShader, LayerBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares colorSelector and intensity. */
    static void declareVariables (qel::DeclarationContext& c);
    HeightBumpSurfaceComponentShader();

    /** The component's colour selector, giving the height. */
    qel::WeakPointer<qel::Object> colorSelector;
    /** How far the normal leans. */
    qel::PositiveReal intensity;
};

/** The environment term's shader. */
class EnvironmentSurfaceComponentShader : public DirectionalMapBasedSurfaceComponentShader
{
    QEL_OBJECT (EnvironmentSurfaceComponentShader, DirectionalMapBasedSurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode, reflectance, useEnvironmentOpacity and chromaticDispersion. */
    static void declareVariables (qel::DeclarationContext& c);
    EnvironmentSurfaceComponentShader();

    /** The blending technique (class BlendingModeTechnique). */
    qel::WeakPointer<qel::Object> blendingMode;
    /** The component's reflectance model. */
    qel::WeakPointer<qel::Object> reflectance;
    /** Whether the environment's alpha sets the opacity. */
    qel::Boolean useEnvironmentOpacity;
    /** The dispersion angle, at most pi. */
    qel::PositiveAngle chromaticDispersion;
};

/** The vertex-information colour's shader. */
class VertexInfoColorSurfaceComponentShader : public SurfaceComponentShader
{
    QEL_OBJECT (VertexInfoColorSurfaceComponentShader, SurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode and colorMode. */
    static void declareVariables (qel::DeclarationContext& c);
    VertexInfoColorSurfaceComponentShader();

    /** The blending technique (class BlendingModeTechnique). */
    qel::WeakPointer<qel::Object> blendingMode;
    /** What is shown. */
    VertexInfoColorMode colorMode;
};

/** The 3D checker board's shader. */
class CheckerBoard3dSurfaceComponentShader : public SurfaceComponentShader
{
    QEL_OBJECT (CheckerBoard3dSurfaceComponentShader, SurfaceComponentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares cubeSize and matrix. */
    static void declareVariables (qel::DeclarationContext& c);
    CheckerBoard3dSurfaceComponentShader();

    /** The edge of a cell, in metres. */
    qel::PositiveMeters cubeSize;
    /** World to the board's frame. */
    graphics::Matrix4d matrix;
};

//==============================================================================
// The components. Each fills its shader object for a draw; null when it cannot shade now.

/** The diffuse colour from a layer, blended over the state. */
class DiffuseSurfaceComponent : public LayerBasedSurfaceComponent
{
    QEL_OBJECT (DiffuseSurfaceComponent, LayerBasedSurfaceComponent)

public:
    /** Declares secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares useTextureOpacity and blendingMode. */
    static void declareVariables (qel::DeclarationContext& c);
    DiffuseSurfaceComponent();

    /** The technique and the opacity switch, then the layer's texture and the mask. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** Whether the texture's alpha weighs the term. */
    qel::Boolean useTextureOpacity { true };
    /** How the term blends over the state. */
    BlendingMode blendingMode { BlendingMode::normal };
};

/** The opacity from a layer through a colour selector. Reads older documents' "mask". */
class AlphaSurfaceComponent : public LayerBasedSurfaceComponent
{
    QEL_OBJECT (AlphaSurfaceComponent, LayerBasedSurfaceComponent)

public:
    /** Declares colorSelector. */
    static void declareVariables (qel::DeclarationContext& c);
    AlphaSurfaceComponent();
    /** Releases the selector. */
    ~AlphaSurfaceComponent() override;

    /** Null without selector or texture; else the texture, the selector and the mask. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;
    /** An older "ColorKeyMask" or "ChannelMask" as "mask" becomes the colour selector. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
};

/** The specular term from a layer; shininess is its shader's. */
class SpecularSurfaceComponent : public LayerBasedSurfaceComponent
{
    QEL_OBJECT (SpecularSurfaceComponent, LayerBasedSurfaceComponent)

public:
    /** Declares shininess (80), held by the shader. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** A normal map from a layer read without gamma; intensity and rgbInversion are its shader's. */
class NormalBumpSurfaceComponent : public LayerBasedSurfaceComponent
{
    QEL_OBJECT (NormalBumpSurfaceComponent, LayerBasedSurfaceComponent)

public:
    /** Declares intensity (0.5) and rgbInversion, held by the shader; the map ignores gamma. */
    static void declareVariables (qel::DeclarationContext& c);
};

/** A height map from a layer through a colour selector; intensity is its shader's. */
class HeightBumpSurfaceComponent : public LayerBasedSurfaceComponent
{
    QEL_OBJECT (HeightBumpSurfaceComponent, LayerBasedSurfaceComponent)

public:
    /** Declares intensity (1, held by the shader) and colorSelector. */
    static void declareVariables (qel::DeclarationContext& c);
    HeightBumpSurfaceComponent();
    /** Releases the selector. */
    ~HeightBumpSurfaceComponent() override;

    /** Null without selector or texture; else the texture, the selector and the mask. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;
    /** An older "ColorKeyMask" or "ChannelMask" as "mask" becomes the colour selector. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
};

/** The environment of a directional map, seen through a reflectance model. */
class EnvironmentSurfaceComponent : public DirectionalMapBasedSurfaceComponent
{
    QEL_OBJECT (EnvironmentSurfaceComponent, DirectionalMapBasedSurfaceComponent)

public:
    /** Declares secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode, reflectance, useEnvironmentOpacity and chromaticDispersion. */
    static void declareVariables (qel::DeclarationContext& c);
    EnvironmentSurfaceComponent();
    /** Releases the model. */
    ~EnvironmentSurfaceComponent() override;

    /** Null without model or map; else the model reads the map and the shader is filled. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** How the term blends over the state. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** The model (class ReflectanceModel). */
    qel::ObjectOwnedPointer reflectance { nullptr };
    /** Whether the environment's alpha sets the opacity. */
    qel::Boolean useEnvironmentOpacity { true };
    /** The dispersion angle; the shader gets at most pi. */
    qel::PositiveAngle chromaticDispersion;
};

/** A vertex attribute shown as colour. */
class VertexInfoColorSurfaceComponent : public SurfaceComponent
{
    QEL_OBJECT (VertexInfoColorSurfaceComponent, SurfaceComponent)

public:
    /** Declares secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode and colorMode. */
    static void declareVariables (qel::DeclarationContext& c);
    VertexInfoColorSurfaceComponent();

    /** The technique and the mode, then the mask. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** How the term blends over the state. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** What is shown. */
    VertexInfoColorMode colorMode;
};

/** Black and white cubes in world space; cubeSize is its shader's. */
class CheckerBoard3dSurfaceComponent : public SurfaceComponent
{
    QEL_OBJECT (CheckerBoard3dSurfaceComponent, SurfaceComponent)

public:
    /** Declares cubeSize (0.1, held by the shader), positionOffset and orientationOffset. */
    static void declareVariables (qel::DeclarationContext& c);
    CheckerBoard3dSurfaceComponent();

    /** The mask, then the board's matrix from the offsets. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** Where the board's frame is moved to. */
    Position3d positionOffset;
    /** How it is then turned. */
    EulerAngles orientationOffset;
};

} // namespace vimor
