// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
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
    /** Declares useTextureOpacity and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiffuseSurfaceComponentShader, LayerBasedSurfaceComponentShader);
    DiffuseSurfaceComponentShader();

    /** Whether the texture's alpha weighs the term. */
    qel::Boolean useTextureOpacity;
    /** The technique blending the term over the state (class BlendingModeTechnique). */
    qel::WeakPointer<qel::Object> blendingMode;
};

/** The opacity term's shader. */
class AlphaSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    /** Declares colorSelector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AlphaSurfaceComponentShader, LayerBasedSurfaceComponentShader);
    AlphaSurfaceComponentShader();

    /** The component's colour selector. */
    qel::WeakPointer<qel::Object> colorSelector;
};

/** The specular term's shader. */
class SpecularSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    /** Declares shininess. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpecularSurfaceComponentShader, LayerBasedSurfaceComponentShader);
    SpecularSurfaceComponentShader();

    /** The specular exponent. */
    qel::PositiveReal shininess;
};

/** The normal map's shader. */
class NormalBumpSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    /** Declares intensity and rgbInversion. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NormalBumpSurfaceComponentShader, LayerBasedSurfaceComponentShader);
    NormalBumpSurfaceComponentShader();

    /** How far the normal leans. */
    qel::PositiveReal intensity;
    /** Whether red and green swap roles. */
    qel::Boolean rgbInversion;
};

/** The height map's shader. */
class HeightBumpSurfaceComponentShader : public LayerBasedSurfaceComponentShader
{
    /** Declares colorSelector and intensity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (HeightBumpSurfaceComponentShader, LayerBasedSurfaceComponentShader);
    HeightBumpSurfaceComponentShader();

    /** The component's colour selector, giving the height. */
    qel::WeakPointer<qel::Object> colorSelector;
    /** How far the normal leans. */
    qel::PositiveReal intensity;
};

/** The environment term's shader. */
class EnvironmentSurfaceComponentShader : public DirectionalMapBasedSurfaceComponentShader
{
    /** Declares blendingMode, reflectance, useEnvironmentOpacity and chromaticDispersion. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EnvironmentSurfaceComponentShader, DirectionalMapBasedSurfaceComponentShader);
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
    /** Declares blendingMode and colorMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexInfoColorSurfaceComponentShader, SurfaceComponentShader);
    VertexInfoColorSurfaceComponentShader();

    /** The blending technique (class BlendingModeTechnique). */
    qel::WeakPointer<qel::Object> blendingMode;
    /** What is shown. */
    VertexInfoColorMode colorMode;
};

/** The 3D checker board's shader. */
class CheckerBoard3dSurfaceComponentShader : public SurfaceComponentShader
{
    /** Declares cubeSize and matrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CheckerBoard3dSurfaceComponentShader, SurfaceComponentShader);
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
    /** Declares useTextureOpacity and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiffuseSurfaceComponent, LayerBasedSurfaceComponent);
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
    /** Declares colorSelector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AlphaSurfaceComponent, LayerBasedSurfaceComponent);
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
    /** Declares shininess (80), held by the shader. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpecularSurfaceComponent, LayerBasedSurfaceComponent);
};

/** A normal map from a layer read without gamma; intensity and rgbInversion are its shader's. */
class NormalBumpSurfaceComponent : public LayerBasedSurfaceComponent
{
    /** Declares intensity (0.5) and rgbInversion, held by the shader; the map ignores gamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NormalBumpSurfaceComponent, LayerBasedSurfaceComponent);
};

/** A height map from a layer through a colour selector; intensity is its shader's. */
class HeightBumpSurfaceComponent : public LayerBasedSurfaceComponent
{
    /** Declares intensity (1, held by the shader) and colorSelector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (HeightBumpSurfaceComponent, LayerBasedSurfaceComponent);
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
    /** Declares blendingMode, reflectance, useEnvironmentOpacity and chromaticDispersion. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EnvironmentSurfaceComponent, DirectionalMapBasedSurfaceComponent);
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
    /** Declares blendingMode and colorMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexInfoColorSurfaceComponent, SurfaceComponent);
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
    /** Declares cubeSize (0.1, held by the shader), positionOffset and orientationOffset. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CheckerBoard3dSurfaceComponent, SurfaceComponent);
    CheckerBoard3dSurfaceComponent();

    /** The mask, then the board's matrix from the offsets. */
    SurfaceComponentShader* getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry) override;

    /** Where the board's frame is moved to. */
    Position3d positionOffset;
    /** How it is then turned. */
    EulerAngles orientationOffset;
};

} // namespace vimor
