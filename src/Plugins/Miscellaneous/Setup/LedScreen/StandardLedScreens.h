// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedPixelLocators.h"

#include <memory>

namespace vimor
{
class LedTexture;

/** How bright an LED screen is and from where it can be seen. Brightness (nits) sets the
    preview's LED intensity; the viewing angles shape the light a flat screen casts; contrast is
    only stored. */
class LedScreenLuminosityParameters : public qel::Object
{
    /** Declares brightness, contrast and the two viewing angles. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LedScreenLuminosityParameters, qel::Object);
    /** 5000 nits, viewing angles of 60 degrees centred on 0. */
    LedScreenLuminosityParameters();

    /** Nits. */
    qel::Brightness brightness;
    /** Stored with the screen. */
    qel::Rational contrast;
    /** Vertical viewing angle. */
    Interval verticalViewingAngle;
    /** Horizontal viewing angle. */
    Interval horizontalViewingAngle;
};

/**
    The base of the LED screens drawn in the stage preview as LED discs through an LED texture
    (or, without pixel layout, as their plain content).

    @code
    screen->renderStageHelpers (renderer, parameters);   // helper, flat or LED pass
    @endcode
*/
class StandardLedScreen : public LedScreen
{
    /** Declares transparency and luminosityParameters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StandardLedScreen, LedScreen);
    /** Releases the LED texture. */
    ~StandardLedScreen() override;

    //==============================================================================
    // Standard LED screen operations, in slot order

    /** A new standard LED texture; the screen keeps it for its life. */
    virtual LedTexture* createLedTexture();
    /** The diameter of one LED disc in metres: the smaller pixel pitch here. */
    virtual double getLedDiameter();

    //==============================================================================
    /** Consumes the older variable "ledType" silently; others as an LED screen. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's helpers, then the screen's geometry under its world matrix: as lines in a
        helper pass, flat in a flat pass, else as LEDs. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;

    /** Points the LED texture (made on first use) at content and at the pixel layout brought up
        to date, with the screen's pitch, disc size, transparency and brightness / maxBrightness as
        intensity. Null without pixel layout, or when a side of the size or of the resolution, or
        maxBrightness, is 0 (nothing can be shown then). */
    LedTexture* updateLedTexture (Texture* content, double maxBrightness);
    /** The texture of the last LED preview, null before the first. */
    LedTexture* getLedTexture() const noexcept { return ledTexture; }

    /** 0 opaque, 1 invisible. */
    qel::Percentage transparency;
    /** Brightness and viewing angles. */
    LedScreenLuminosityParameters luminosityParameters;

protected:
    /** A screen without LED texture. */
    StandardLedScreen();

private:
    LedTexture* ledTexture = nullptr;
    void renderLeds (GraphicsRenderer& renderer, const StageRenderingParameters& parameters, Geometry& geometry);
};

/** An LED screen of any shape given by a triangle geometry, without pixel layout: its content is
    drawn as a plain texture on both sides. */
class SurfaceLedScreen : public StandardLedScreen
{
    /** Declares geometry (geometryType "triangles"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceLedScreen, StandardLedScreen);
    /** No geometry. */
    SurfaceLedScreen();
    /** Releases the geometry. */
    ~SurfaceLedScreen() override;

    /** None. */
    PixelLocator* updatePixelLayout() override { return nullptr; }
    /** None. */
    LightShader* getLightShader (Texture*) override { return nullptr; }
    /** (0, 0). */
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    /** The geometry's generator follows the property. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The screen's shape. */
    qel::OwnedPointer<NodeGenerator> geometry;
};

/**
    The base of the flat rectangular LED screens: a plane generator of the screen's size in its
    local XZ plane, centred on its origin, and a rectangular light cast on the stage.
*/
class PlaneBasedLedScreen : public StandardLedScreen
{
    /** Declares lightBooster, attenuation and lightComplexity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlaneBasedLedScreen, StandardLedScreen);
    /** Releases the light. */
    ~PlaneBasedLedScreen() override;

    /** The plane generator takes the screen size, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** A "RectangularLightShader" covering the screen and showing texture; null without that
        class or without attenuation. */
    LightShader* getLightShader (Texture* texture) override;
    /** The size in metres. */
    glm::vec2 getSize() const override;
    /** Width / height; 1 for a zero height. */
    float getAspectRatio() const override;

    /** Stored and shown; nothing reads it. */
    qel::PositiveReal lightBooster;
    /** The cast light's fall-off with distance. */
    qel::OwnedPointer<Function> attenuation;
    /** Samples of the area light. */
    qel::StrictlyPositiveInteger lightComplexity;
    /** The physical size in metres; the kinds that show it declare it as "size". */
    Size2d size;

protected:
    /** A 1 m by 1 m screen with its plane generator. */
    PlaneBasedLedScreen();

private:
    LightShader* light = nullptr;
    bool lightLookedUp = false;
};

/** A regular LED grid whose size, pitch and resolution follow each other. */
class PlanarLedScreen : public PlaneBasedLedScreen
{
    /** Declares pitch and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlanarLedScreen, PlaneBasedLedScreen);
    /** A 1 m by 1 m screen of 10 mm pitch. */
    PlanarLedScreen();

    /** A size change sets the pitch; a pitch or resolution change sets the size. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }
    /** The plane locator of the current size and resolution. */
    PixelLocator* updatePixelLayout() override;

    /** Distance between LED centres in millimetres. */
    Size2d pitch;

private:
    PlanePixelLocator locator;
};

/** One row of LEDs, vertical or horizontal; length, pitch and LED count follow each other. */
class StripLedScreen : public PlaneBasedLedScreen
{
    /** Declares orientation, numLeds, length, pitch and ledDiameter. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StripLedScreen, PlaneBasedLedScreen);
    /** 100 vertical LEDs, 10 mm apart. */
    StripLedScreen();

    /** numLeds or pitch sets the length; the length sets numLeds (kept for a zero pitch). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }
    /** The size follows the strip, then the plane-based post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The LED screen check, then a warning when the content and LED resolutions differ. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The plane locator of the strip. */
    PixelLocator* updatePixelLayout() override;
    /** ledDiameter in metres. */
    double getLedDiameter() override;
    /** (numLeds, 1) horizontal, (1, numLeds) vertical. */
    glm::vec2 getResolution() const override;

    /** Direction of the row. */
    qel::Orientation orientation;
    /** LEDs in the row. */
    qel::PositiveInteger numLeds;
    /** Length in metres. */
    qel::PositiveMeters length;
    /** Distance between LED centres in millimetres. */
    qel::PositiveMillimeters pitch;
    /** Diameter of one LED in millimetres. */
    qel::PositiveMillimeters ledDiameter;

private:
    PlanePixelLocator locator;
};

/** A wall of identical tiles separated by margins; its size follows from the content's
    resolution and is never edited. */
class TilesLedScreen : public PlaneBasedLedScreen
{
    /** Declares pitch, tileResolution, margin and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TilesLedScreen, PlaneBasedLedScreen);
    /** Tiles of 32 by 32 LEDs at 20 mm pitch with 20 mm margins. */
    TilesLedScreen();

    /** pitch, tileResolution, margin or resolution recompute the size. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** False for size. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }
    /** "Empty tile resolution", "Empty pitch", then the LED screen check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The tiles locator of the wall. */
    PixelLocator* updatePixelLayout() override;
    /** The smaller pitch in metres. */
    double getLedDiameter() override;

    /** Distance between LED centres in millimetres. */
    Size2d pitch;
    /** LEDs of one tile. */
    qel::PixelSize tileResolution;
    /** Gap between tiles in millimetres. */
    Size2d margin;

private:
    TilesPixelLocator locator;
    void updateSize();
};

} // namespace vimor
