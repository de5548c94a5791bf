// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

namespace vimor
{
class Geometry;
class StageDisplayColorizer;
class Texture;
class VideoRasterizerCache;

/**
    A stage element that shows a content area of the set-up on the stage: LED screens,
    projection surfaces and mapping elements.
*/
class StageDisplay : public StageElement
{
    QEL_OBJECT (StageDisplay, StageElement)

public:
    /** Declares mainValue "source". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares source (excluded from presets, "< Disconnected >" when empty). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No source; a colour-stored locator; the alpha test of drawing without geometry keeps alpha from 0.01. */
    StageDisplay();
    /** Releases the private locator and alpha test. */
    ~StageDisplay() override;

    //==============================================================================
    /** The source area's picture for this frame (its content texture); null without source. */
    Texture* getSourceTexture (VideoRasterizerCache& cache, bool pixelized);
    /** The pixelized picture of the source area, with its pixel edges switched off; the standard
        white texture without cache, source or picture. Never null. */
    Texture* getDisplayedTexture (VideoRasterizerCache* cache);
    /** Draws the display's shape into its source area's rectangle of the content map being
        rendered, through colorizer (given the display's world matrix and pixel locator): the
        geometry's triangles at their texture coordinates, else the area's whole square. Nothing
        without source or when the renderer refuses the colorizer. */
    void renderOnContentMap (GraphicsRenderer& renderer, StageDisplayColorizer& colorizer);
    /** The geometry the display shows its content on; null here. */
    virtual Geometry* getDisplayGeometry();
    /** The faces drawn of that geometry; front here. */
    virtual SurfaceSide::Value getDisplaySide();

    /** The source area, or null. */
    ContentArea* getSourceArea() { return source.get(); }
    /** The locator given to a colorizer the display is drawn into. */
    ColorStoredPixelLocator& getPixelLocator() noexcept { return *locator; }
    /** The fragment modifier used when the display is drawn without geometry. */
    AlphaTestFragmentModifier& getAlphaTestModifier() noexcept { return *alphaTest; }

    /** The content area shown by the display. */
    qel::WeakPointer<ContentArea> source;

private:
    ColorStoredPixelLocator* locator = nullptr;
    AlphaTestFragmentModifier* alphaTest = nullptr;
};

} // namespace vimor
