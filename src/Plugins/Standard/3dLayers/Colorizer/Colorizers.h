// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"

namespace vimor
{
class VertexMask;

/** Which coordinate a gradient colorizer reads: u, v (texture), x, y, z (volume) or a custom mask. */
class VertexMaskPreset : public qel::Enumeration
{
    QEL_OBJECT (VertexMaskPreset, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        u,
        v,
        x,
        y,
        z,
        custom
    };
    /** u. */
    VertexMaskPreset() noexcept : Enumeration (staticMetaClass, u) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the six values ("Custom..." for custom). */
    static void addValues (qel::EnumerationClass& cls);
};

/** Which coordinates a layer colorizer maps the picture by: uv, xy, xz, yz or custom masks. */
class VertexMaskPairPreset : public qel::Enumeration
{
    QEL_OBJECT (VertexMaskPairPreset, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        uv,
        xy,
        xz,
        yz,
        custom
    };
    /** uv. */
    VertexMaskPairPreset() noexcept : Enumeration (staticMetaClass, uv) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the five values ("UV", "XY", "XZ", "YZ"). */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    A colour gradient read at the value of a vertex mask. The shape preset stores its coordinate
    mask into customShape (u, v: texture coordinates; x, y, z: volume coordinates, y inverted);
    custom keeps the user's mask, which is then shown and draws its helpers.
*/
class GradientColorizer : public FragmentColorShader
{
    /** Declares shape, customShape and gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientColorizer, FragmentColorShader);
    /** u, no mask, no gradient until the declared defaults apply. */
    GradientColorizer();
    /** Destructor. */
    ~GradientColorizer() override;

    /** A change of shape applies its preset. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** customShape only with the custom shape. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Itself, then the custom mask's helpers in the camera's space. */
    void recordAsHelper (HelpersHost& host) override;

    /** The preset. */
    VertexMaskPreset shape;
    /** The mask whose value the gradient is read at. */
    qel::OwnedPointer<VertexMask> customShape;
    /** The colours. */
    qel::ObjectOwnedPointer gradient;
};

/**
    A 2D layer's picture pasted on a surface: at the surface's texture coordinates ("uv"), or at
    the coordinates the two mapping masks compute (the presets store volume-coordinate masks;
    custom keeps the user's). The picture repeats by wrapModes and moves by the 2D transform,
    which works in the layer's own canvas. The texture node is rewired every frame; without a
    layer texture it reads transparent black, without a transform the picture is unmoved.
*/
class LayerColorizer : public DefaultCanvasProvider<FragmentColorShader>
{
    /** Declares layer, transform, mappingMode, the masks, wrapModes and texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerColorizer, FragmentColorShader);
    /** uv mapping, its texture node unwired. */
    LayerColorizer();
    /** Destructor. */
    ~LayerColorizer() override;

    /** A change of mappingMode applies its preset. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The mapping masks only in custom mode. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Wires the texture node to the layer's texture and the transform, then the element's. */
    void postUpdate (FrameInformation& frame) override;
    /** Itself, then in custom mode the mapping masks' helpers in the camera's space. */
    void recordAsHelper (HelpersHost& host) override;
    /** The layer's canvas for the transform and what lies in it; else the provider above. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** As getCanvasOf. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The layer generator pasted. */
    qel::ObjectOwnedPointer layer;
    /** Where the picture lies on the layer's canvas. */
    qel::ObjectOwnedPointer transform;
    /** The mapping preset. */
    VertexMaskPairPreset mappingMode;
    /** The masks computing u and v. */
    qel::OwnedPointer<VertexMask> mappingHorizontal, mappingVertical;
    /** How the picture repeats outside the unit square. */
    FrameWrapModes wrapModes;
    /** The texture node the shader reads (internal). */
    qel::ObjectWeakPointer texture;

private:
    ExtractedTexture extracted;
    // What the node reads without a layer texture or a transform: transparent black, unmoved.
    UniformTexture transparent;
    Homogeneous2dTransform identity;
};

/** "Reference Image": a file some converter turns into a layer generator becomes a layer
    colorizer of that generator. A file whose conversion fails gives nothing and the failure. */
class FileToLayerColorizer : public qel::Converter<File, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (FileToLayerColorizer, qel::ObjectConverter)

public:
    /** "Reference Image". */
    juce::String toString() const override;
    /** Whether the file converts into an OwnedPointer(LayerGenerator). */
    bool canConvertTyped (const File& file) const override;
    /** A new colorizer whose layer comes from the file, stored into target when that conversion
        succeeds; otherwise nothing is stored and the answer is false. */
    bool convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
