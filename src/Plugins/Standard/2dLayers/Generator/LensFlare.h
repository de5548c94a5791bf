// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Plugins/Standard/2dLayers/Placement/Placement2dScale.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class GraphicsRenderer;

/** Draws a flare image with gamma, brightness and contrast (each in [-1, 1], as powers of e^5),
    an opacity and a tint; the result is straight. */
class LensFlareFragmentColorShader : public FragmentColorShader
{
    /** Declares color, brightness, contrast, gamma, texture and opacity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LensFlareFragmentColorShader, FragmentColorShader);
    LensFlareFragmentColorShader();
    ~LensFlareFragmentColorShader() override;

    /** The tint, alpha included. */
    qel::ColorWithAlpha color;
    /** Added to the colour. */
    qel::SignedPercentage brightness;
    /** Spreads the colour about 0.5 by e^(5 × contrast). */
    qel::SignedPercentage contrast;
    /** Raises the colour to e^(5 × gamma). */
    qel::SignedPercentage gamma;
    /** The flare image. */
    qel::ObjectWeakPointer texture;
    /** Scales the image's alpha. */
    qel::Percentage opacity;
};

/** A flare drawn along a segment by a lens-flare generator: its image comes from its own
    generator, drawn with its blending mode and opacity about its anchor. The anchor lies in the
    image's canvas; other children get the canvas the lens-flare generator gives the flare. */
class LensFlare : public AnnotatedElement, public CanvasProvider
{
    /** Declares generator, blendingMode, opacity and anchor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LensFlare, AnnotatedElement);
    LensFlare();
    /** Releases the generator. */
    ~LensFlare() override;

    /** Draws the flare with renderer from image, for the segment from begin to end (canvas values). */
    virtual void renderFlare (GraphicsRenderer& renderer, Texture* image, glm::vec2 begin, glm::vec2 end) = 0;

    /** The image generator's canvas for anchor; else the provider above's canvas of the flare. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The image generator's canvas; null without generator. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The window matrix of a copy at the fraction distance of the segment, moved by offset across
        it, turned by angle (plus the segment's direction when alignToAxis), sized by the scale
        times factor. A zero-length segment runs along x. */
    glm::mat4 placeCopy (glm::vec2 begin, glm::vec2 end, double distance, double offset, double angle, bool alignToAxis, Placement2dScaleOwnedPointer& scale,
                         double factor);
    /** Fills flareShader from the given colour, grading values and image (values clamped). */
    void prepareShader (Texture* image, const qel::ColorWithAlpha& colour, double brightness, double contrast, double gamma);

    /** The flare image's generator. */
    qel::OwnedPointer<LayerGenerator> generator;
    /** How the copies blend. */
    BlendingMode blendingMode;
    /** Scales the image's alpha. */
    qel::Percentage opacity;
    /** The image's point placed on the segment. */
    Canvas2dPosition anchor;
    /** The shader the copies are drawn through. */
    LensFlareFragmentColorShader flareShader;
};

/** One copy of the image at distance along the segment. */
class LightLensFlare : public LensFlare
{
    /** Declares color, brightness, contrast, gamma, scale, distance, offset, angle and alignToAxis. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LightLensFlare, LensFlare);
    LightLensFlare();
    ~LightLensFlare() override;

    /** Pushes the copy's window matrix and the blending mode, draws the quad through the shader, pops both. */
    void renderFlare (GraphicsRenderer& renderer, Texture* image, glm::vec2 begin, glm::vec2 end) override;

    qel::ColorWithAlpha color;
    qel::SignedPercentage brightness;
    qel::SignedPercentage contrast;
    qel::SignedPercentage gamma;
    Placement2dScaleOwnedPointer scale;
    qel::Percentage distance;
    qel::SignedPercentage offset;
    qel::Angle angle;
    qel::Boolean alignToAxis;
};

/** count copies spread at random (seeded) around distance, offset, angle and scale. */
class TrailLensFlare : public LensFlare
{
    /** Declares seed, count, color, brightness, contrast, gamma, scale, scaleRandom, distance,
        distanceRandom, offset, offsetRandom, angle, angleRandom and alignToAxis. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TrailLensFlare, LensFlare);
    TrailLensFlare();
    ~TrailLensFlare() override;

    /** Draws the copies through the shader bound once, between a push and a pop of the blending mode. */
    void renderFlare (GraphicsRenderer& renderer, Texture* image, glm::vec2 begin, glm::vec2 end) override;

    qel::Seed seed;
    qel::PositiveInteger count;
    qel::ColorWithAlpha color;
    qel::SignedPercentage brightness;
    qel::SignedPercentage contrast;
    qel::SignedPercentage gamma;
    Placement2dScaleOwnedPointer scale;
    qel::PositiveReal scaleRandom;
    qel::Percentage distance;
    qel::Percentage distanceRandom;
    qel::SignedPercentage offset;
    qel::SignedPercentage offsetRandom;
    qel::Angle angle;
    qel::Angle angleRandom;
    qel::Boolean alignToAxis;
};

/** Renders its flares along segment into a frame buffer of its resolution; while linked to a 3D
    object the segment follows the object's projection through its composition's camera. */
class LensFlareLayerGenerator : public ConfigurableResolutionLayerGenerator
{
    /** Declares segment, linkTo3dObject and flares. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LensFlareLayerGenerator, ConfigurableResolutionLayerGenerator);
    LensFlareLayerGenerator();
    /** Releases the flares. */
    ~LensFlareLayerGenerator() override;

    /** segment is editable only while unlinked. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** linkTo3dObject shows only inside a composition. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The base's, then the segment follows the linked object. */
    void postUpdate (FrameInformation& frame) override;
    /** Warns "Lens flare is empty (no flares or trails). Select a preset to fill it." without flares. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Sets up the frame buffer, then the base's. */
    bool preload() override;
    /** The base's, then gives the frame buffer back. */
    void unload() override;
    /** The flares rendered for this content version (drawn again only when it changed); null
        for a canvas without pixels or without frame buffer. */
    Texture* getRawTexture() override;

    /** Sets the segment from the linked object's projection: begin at its place in the view, end
        mirrored about the centre. Nothing while unlinked or outside a composition. */
    void followLinkedObject();

    Segment2d segment;
    qel::ObjectWeakPointer linkTo3dObject;
    qel::OwnedVector<LensFlare> flares;
    FrameBufferRenderer frameBufferRenderer;

private:
    std::int64_t renderedVersion = -1;
    bool rendered = false;
};

} // namespace vimor
