// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace vimor
{
class Geometry;
class LightShader;
class PixelLocator;
class Texture;

/**
    The base of the LED screen kinds: a wall of LED pixels placed on the stage, showing the
    picture of its source content area. Its resolution follows the content's until the user
    sets one; the validity check warns when the content and the screen do not match. Everything
    placed under the screen is expressed in the screen's pixels.
*/
class LedScreen : public StageDisplay, public Canvas, public CanvasProvider, public GeometryBasedHitTestable
{
    QEL_OBJECT (LedScreen, StageDisplay)

public:
    /** Declares nameForFriendlyNames "Led". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution (reslim "content"). */
    static void declareVariables (qel::DeclarationContext& c);
    /** A screen taking the resolution of its content. */
    LedScreen();
    /** Releases the geometry generator. */
    ~LedScreen() override;

    //==============================================================================
    // LED screen operations, in slot order

    /** Brings the kind's pixel layout up to date; the kind's pixel locator, or null. */
    virtual PixelLocator* updatePixelLayout() = 0;
    /** The light the screen casts on the stage showing texture (its displayed content); null
        for kinds that do not light the stage. */
    virtual LightShader* getLightShader (Texture* texture) = 0;

    //==============================================================================
    /** The visitor's visitLedScreen. */
    void accept (ElementVisitor& visitor) override;
    /** Takes the inherited resolution from the source area's canvas ("Content Resolution"; zero
        without source), then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** An error without source or with an empty content resolution; a warning when the screen's
        own resolution relates to the content's by a ratio with a term above 4. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Reads "resolution" from inside an older "processor" record. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The resolution variable's width and height. */
    glm::vec2 getResolution() const override;
    /** The processor quality of the set-up's parameters; null outside a set-up. */
    RenderingParameters* getRenderingParameters() const override;
    /** The screen's own canvas, whatever lies under it. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The canvas the nearest provider above gives the screen; null without one. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The screen's geometry under its placement matrix (identity without placement). */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The screen's geometry. */
    Geometry* getDisplayGeometry() override { return getGeometry(); }
    /** Both sides. */
    SurfaceSide::Value getDisplaySide() override { return SurfaceSide::both; }
    /** The geometry of the generator the kind set; null without generator. */
    virtual Geometry* getGeometry();
    /** Replaces the generator of the screen's geometry (the screen keeps it; the previous one
        is released), with change notification. */
    void setGeometryGenerator (NodeGenerator* newGenerator);
    /** The generator of the screen's geometry, or null. */
    NodeGenerator* getGeometryGenerator() const noexcept { return generator; }

    /** The screen's resolution, by default the content's. */
    InheritableImageResolution resolution;

private:
    NodeGenerator* generator = nullptr;
};

} // namespace vimor
