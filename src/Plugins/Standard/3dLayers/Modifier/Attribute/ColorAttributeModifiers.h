// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The attribute modifiers of vertex colour and opacity: each vertex modifier's shader blends a
// value into the vertex colour, weighted per vertex by its node modifier's intensity and masks.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"

namespace vimor
{
/** Blends color into the vertex colour ("multiply" by default: white changes nothing). */
class ColorizeVertexModifier : public AttributeVertexModifier
{
    /** Declares color (opaque white). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorizeVertexModifier, AttributeVertexModifier);
    /** Opaque white. */
    ColorizeVertexModifier();

    /** The colour blended in. */
    qel::ColorWithAlpha color;
};

/**
    Hosts a ColorizeVertexModifier and shows its variables as its own: they are the hosted
    object's, saved under the node modifier.

    @code
    auto* colorize = qel::dynamicCast<vimor::ColorizeNodeModifier> (qel::findClassByName ("ColorizeNodeModifier")->createObject (nullptr));
    auto* hosted = dynamic_cast<vimor::ColorizeVertexModifier*> (colorize->getShader());
    hosted->color.setRGBA (1.0, 0.0, 0.0, 1.0);   // white vertices turn red at full weight
    @endcode
*/
class ColorizeNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (ColorizeNodeModifier, ShaderVertexNodeModifier)

public:
    /** Nothing hosted until first needed. */
    ColorizeNodeModifier() = default;
};

/** Blends the colour gradient gives for the value of mask at each vertex. */
class ColorizeFunctionVertexModifier : public AttributeVertexModifier
{
    /** Declares mask (a random mask) and gradient (a tritone gradient). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorizeFunctionVertexModifier, AttributeVertexModifier);
    /** Empty mask and gradient until the declared defaults apply. */
    ColorizeFunctionVertexModifier();
    /** Releases the mask and the gradient. */
    ~ColorizeFunctionVertexModifier() override;

    /** Where the gradient is read. */
    qel::OwnedPointer<VertexMask> mask;
    /** The colours (class Function({input=Percentage,output=ColorWithAlpha})). */
    qel::ObjectOwnedPointer gradient { nullptr };
};

/** Hosts a ColorizeFunctionVertexModifier; gives no vertex modifier while its mask is missing or
    refuses the geometry. */
class ColorizeFunctionNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (ColorizeFunctionNodeModifier, ShaderVertexNodeModifier)

public:
    /** Nothing hosted until first needed. */
    ColorizeFunctionNodeModifier() = default;

    /** Null without mask or when the mask's preparation fails; else the hosted modifier, its masks
        prepared. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** An older "function" into gradient, when it holds an object; another kind of value is
        reported and skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

/** Blends a texture read at the coordinates of two masks; its host points it at both and at the
    texture. */
class ColorizeTextureVertexModifier : public TextureBasedVertexModifier
{
    /** Declares blendingMode ("multiply"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorizeTextureVertexModifier, TextureBasedVertexModifier);
    /** "multiply". */
    ColorizeTextureVertexModifier();

    /** How the texture's colour is blended into the vertex colour. */
    MaskBlendingMode blendingMode { MaskBlendingMode::multiply };
};

/** Reads its layer map through its horizontal and vertical masks into the vertex colour; all its
    behaviour is the layer-based node modifier's. */
class ColorizeLayerNodeModifier : public LayerBasedVertexNodeModifier
{
    QEL_OBJECT (ColorizeLayerNodeModifier, LayerBasedVertexNodeModifier)

public:
    /** Empty masks and map until the declared defaults apply. */
    ColorizeLayerNodeModifier() = default;
};

/** Blends the value of the opacity mask into the vertex alpha. */
class OpacityVertexModifier : public AttributeVertexModifier
{
    /** Declares opacity (a function mask). */
    VIMOR_OBJECT_DECLARING_VARIABLES (OpacityVertexModifier, AttributeVertexModifier);
    /** Empty mask until the declared default applies. */
    OpacityVertexModifier();
    /** Releases the mask. */
    ~OpacityVertexModifier() override;

    /** The alpha blended in. */
    qel::OwnedPointer<VertexMask> opacity;
};

/** Hosts an OpacityVertexModifier. */
class OpacityNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (OpacityNodeModifier, ShaderVertexNodeModifier)

public:
    /** Nothing hosted until first needed. */
    OpacityNodeModifier() = default;
};

/** Exposure, offset and gamma of the vertex colour, blended in ("add" by default, which doubles an
    opaque colour at exposure 0). */
class ExposureVertexModifier : public AttributeVertexModifier
{
    /** Redeclares blendingMode's default as "add"; declares exposure (-20 to 20), offset and gamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExposureVertexModifier, AttributeVertexModifier);
    /** "add", exposure 0, offset 0, gamma 1. */
    ExposureVertexModifier();

    /** From -20 (black) to 20. */
    qel::Real exposure;
    /** Added after the exposure. */
    qel::SignedPercentage offset;
    /** Per-channel gamma. */
    qel::GammaCorrection gamma;
};

/** Hosts an ExposureVertexModifier. */
class ExposureNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (ExposureNodeModifier, ShaderVertexNodeModifier)

public:
    /** Nothing hosted until first needed. */
    ExposureNodeModifier() = default;
};

} // namespace vimor
