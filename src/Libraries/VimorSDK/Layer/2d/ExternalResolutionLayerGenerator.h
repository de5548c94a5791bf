// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
class Placement2d;
class Transform2d;

/**
    A generator whose resolution is that of an external source (an image, a video input, the
    parent input), optionally cut or scaled by its extractor placement, which is expressed in the
    source's canvas.

    @code
    generator.setExternalResolution (1920, 1080);   // resolution: the extracted part's
    @endcode
*/
class ExternalResolutionLayerGenerator : public LayerGenerator
{
    QEL_OBJECT (ExternalResolutionLayerGenerator, LayerGenerator)

public:
    /** Declares sourceResolution, extractor and resolution. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No source, no extractor until the default is applied. */
    ExternalResolutionLayerGenerator();

    /** The source's texture this frame, or null. */
    virtual Texture* getExternalTexture() = 0;

    /** Sets the source resolution and updates the extracted resolution, in one volatile step. */
    void setExternalResolution (int width, int height);
    /** The same, from a pixel size. */
    void setExternalResolution (const qel::PixelSize& size);
    /** The resolution: the source's times the extractor's scale, rounded, under the name
        "Extracted " + label + " Resolution" when the scale is not 1. */
    void updateExtractedResolution();

    /** The extractor's transform, or null. */
    Transform2d* getPlacementTransform() const;
    /** The canvas of the source (its resolution, no size). */
    Canvas* getSourceCanvas() { return &sourceCanvas; }

    /** (0, 0). */
    glm::vec2 getSize() const override;
    /** The resolution's width and height. */
    glm::vec2 getResolution() const override;
    /** The source's aspect ratio corrected by the extractor's scale; 1 without source. */
    float getAspectRatio() const override;
    /** The external texture, through the extracted node unless the extractor is the identity. */
    Texture* getRawTexture() override;
    /** Source and extractor changes update the resolution; resolution changes notify. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Warns once per class when the default extractor's class is not registered, then the
        generator's preload. */
    bool preload() override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }
    /** updateExtractedResolution, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The source canvas for the extractor and what lies in it; else as a generator. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The source canvas for the extractor and what lies in it; else as a generator. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The source's resolution. */
    qel::PixelSize sourceResolution;
    /** Cuts or scales the source. */
    qel::ObjectOwnedPointer extractor;
    /** The extracted part's resolution. */
    InheritableImageResolution resolution;

private:
    /** The source's resolution as a canvas. */
    class SourceCanvas : public Canvas
    {
    public:
        glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
        glm::vec2 getResolution() const override { return resolution; }
        glm::vec2 resolution { 0.0f, 0.0f };
    };

    SourceCanvas sourceCanvas;
    ExtractedTexture extractedTexture;
    bool updating = false;
};

} // namespace vimor
