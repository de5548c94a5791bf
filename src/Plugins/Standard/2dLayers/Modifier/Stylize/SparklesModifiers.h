// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** Each grid point climbs towards the brightest nearby spot of texture and, when it has seen
    enough contrast on its way, becomes a square sprite centred there and tinted by texture. */
class SparklesGeometryShader : public graphics::GeometryShader
{
    /** Declares size, texture, attractionIterations, attractionStep, intensityThreshold, sizeFunction
        and the internal sizeFunctions. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SparklesGeometryShader, graphics::GeometryShader);
    /** Members parented; sprites of 16 pixels, ten climbing steps of a tenth of the size. */
    SparklesGeometryShader();
    /** Clears the texture link first. */
    ~SparklesGeometryShader() override;

    /** The sprite size before the size function. */
    Canvas2dSize size;
    /** The picture that attracts the points and tints the sprites. */
    qel::WeakPointer<Texture> texture;
    /** Climbing steps at most. */
    qel::PositiveInteger attractionIterations { 10 };
    /** The climbing step as a fraction of size. */
    qel::Percentage attractionStep { 0.1 };
    /** The contrast a point must see to become a sprite. */
    qel::Percentage intensityThreshold;
    /** The per-point size factor; none gives 1. */
    qel::OwnedPointer<VertexMask> sizeFunction;
    /** What the shader reads of sizeFunction: the mask, or nothing (internal, set by syncSizeFunction). */
    qel::ObjectSelection sizeFunctions;

    /** Points sizeFunctions at sizeFunction's mask, or at nothing without one. */
    void syncSizeFunction();
};

/** The sprites' colour: the vertex colour times the first texture, its alpha times lightness. */
class SparklesFragmentColorShader : public FragmentColorShader
{
    /** Declares textures and lightness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SparklesFragmentColorShader, FragmentColorShader);
    /** Members parented. */
    SparklesFragmentColorShader();

    /** The sprite pictures; the first is drawn. */
    qel::ObjectSelection textures;
    /** Multiplies the sprites' alpha. */
    qel::Percentage lightness;
};

/** The sprites added to the input, whose alpha is lowered to sourceLevel where the mask is full. */
class SparklesFinalTexture : public Texture
{
    /** Declares inputTexture, maskTexture, sparklesTexture and sourceLevel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SparklesFinalTexture, Texture);
    /** Members parented. */
    SparklesFinalTexture();
    /** Clears the links first. */
    ~SparklesFinalTexture() override;

    /** The layer's input. */
    qel::WeakPointer<Texture> inputTexture;
    /** The modifier's mask. */
    qel::WeakPointer<Texture> maskTexture;
    /** The rendered sprites. */
    qel::WeakPointer<Texture> sparklesTexture;
    /** The input's opacity where the mask is full. */
    qel::Percentage sourceLevel;
};

/** Scatters sprites over the bright, contrasted spots of the layer, drawn every frame. */
class SparklesLayerModifier : public LayerModifier
{
    QEL_OBJECT (SparklesLayerModifier, LayerModifier)

public:
    /** The most grid points per axis a document may ask. */
    static constexpr int maximumPrecision = 1000;

    /** Declares precision, the geometry shader's five values, lightness, sourceLevel and sprites,
        with the modifier's own defaults. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The embedded parts whose values the modifier shows. */
    static ShownObjects getShownObjects (SparklesLayerModifier& modifier)
    {
        return { &modifier.geometryShader, &modifier.fragmentShader, &modifier.finalTexture, &modifier.plane };
    }
    /** The embedded parts, precision 100 × 100, one white radial-gradient sprite. */
    SparklesLayerModifier();
    /** Clears the embedded parts' links first. */
    ~SparklesLayerModifier() override;

    /** A change of precision is bounded to maximumPrecision per axis and rebuilds the grid; then
        the element's behaviour. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The base's load, then precision bounded. */
    bool load (qel::ObjectImporter& importer) override;
    /** The current frame: the sprites are drawn anew every frame. */
    std::int64_t computeContentVersion() override;
    /** Initialises the frame buffer, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the frame buffer. */
    void unload() override;
    /** Draws the sprites into the frame buffer and returns the final texture; null without input,
        canvas or frame buffer. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The grid. */
    PlaneGeometry& getPlane() noexcept { return plane; }
    /** The points' stage. */
    SparklesGeometryShader& getGeometryShader() noexcept { return geometryShader; }
    /** The sprites' colour. */
    SparklesFragmentColorShader& getFragmentShader() noexcept { return fragmentShader; }
    /** The output node. */
    SparklesFinalTexture& getFinalTexture() noexcept { return finalTexture; }
    /** The sprites' frame buffer. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }

    /** The generators of the sprite pictures. */
    qel::OwnedVector<LayerGenerator> sprites;

private:
    void boundPrecision();

    ApplyMaskTexture maskedInput;
    FrameBufferRenderer renderer;
    PlaneGeometry plane;
    SparklesGeometryShader geometryShader;
    SparklesFragmentColorShader fragmentShader;
    SparklesFinalTexture finalTexture;
};

} // namespace vimor
