// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureAddress.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/DisplayColorProperties.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/ScanOrder.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"

#include <glm/glm.hpp>
#include <vector>

namespace vimor
{
class FixtureStageElement;
class PixelToDmxEncoder;
struct StageRenderingParameters;

/** The most pixels a fixture type or fixture may have: more would overflow what a geometry and a
    frame can carry. */
constexpr std::int64_t maxFixturePixels = std::int64_t (1) << 24;

/** A pixel coordinate from a float: truncated, NaN as 0 and kept within ±2^30 so that no
    document value overflows the integer. */
inline int toPixelCoordinate (float v) noexcept
{
    constexpr float limit = 1073741824.0f;
    return v >= -limit && v <= limit ? (int) v : (v > 0.0f ? (int) limit : (v < 0.0f ? -(int) limit : 0));
}

/** The fixture types a bank holds: a DMX footprint and the operations the bank and its fixtures
    use. */
class StandardFixtureType : public FixtureType
{
    /** Declares dmxFootprint (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (StandardFixtureType, FixtureType);
    /** Footprint 0. */
    StandardFixtureType();

    //==============================================================================
    // Standard fixture type operations, in slot order

    /** The box of the type's pixels in a fixture element's own space. */
    virtual BoundingBox3d getPixelsBoundingBox() = 0;
    /** Rebuilds the preview geometry from the fixtures of the list of this type; answers the
        size of the list. */
    virtual int buildFixturesGeometry (const std::vector<FixtureStageElement*>& fixtures) = 0;
    /** Draws the fixtures' pixels on the stage. */
    virtual void renderFixturesPreview (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) = 0;
    /** Width and height of the type's pixel rectangle. */
    virtual glm::ivec2 getPixelGridSize() = 0;
    /** The DMX channels one fixture element takes. */
    virtual int computeDmxFootprint() = 0;
    /** Files one fixture element's pixels, its rectangle at origin, from address; nothing here. */
    virtual void encodeFixture (glm::ivec2 origin, const DmxAddressValue& address, PixelToDmxEncoder& encoder);

    //==============================================================================
    /** The handler that warns, then the error "Not linked to content map or content area"
        without linked area, then the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Sets dmxFootprint; true. */
    bool preload() override;
    /** A change of dmxLayoutChanged on the rendering thread recomputes dmxFootprint. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The DMX channels one fixture element takes. */
    qel::PositiveInteger dmxFootprint;

protected:
    /** Sets dmxFootprint to computeDmxFootprint, notified. */
    void updateFootprint();
};

/** How a display fixture type's preview draws its pixels. */
class DisplayFixturePreviewParameters : public qel::Object
{
    /** Declares mode, size and luminosity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplayFixturePreviewParameters, qel::Object);
    /** Camera-facing sprites of 50 mm at full luminosity. */
    DisplayFixturePreviewParameters();

    /** How each pixel is drawn. */
    LedPreviewMode mode;
    /** The dot's size in millimetres. */
    qel::PositiveMillimeters size;
    /** Multiplier of the colour. */
    qel::UnboundedPercentage luminosity;
};

/** One pixel of a display fixture type. */
struct DisplayFixturePixel
{
    /** Metres, in the fixture element's own space. */
    glm::vec3 position { 0.0f };
    /** Facing direction; (0, 0, 0) for none. */
    glm::vec3 normal { 0.0f };
    /** Column and row in the type's pixel rectangle. */
    glm::ivec2 coordinate { 0 };
    /** Place on the wire within one fixture element. */
    unsigned dmxIndex = 0;
};

/**
    A fixture type whose pixels show a content area: a colour content, an optional white content,
    a wire format, and a point geometry with one vertex per pixel of every fixture of the type
    (the stage preview and the uv-to-position map draw it).
*/
class DisplayFixtureType : public StandardFixtureType
{
    /** Declares color, preview, colorContent and whiteContent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplayFixtureType, StandardFixtureType);
    /** No content, rgb at gamma 2.2. */
    DisplayFixtureType();
    /** Releases the locator's frame buffer. */
    ~DisplayFixtureType() override;

    //==============================================================================
    // Display fixture type operations, in slot order

    /** The number of pixels of one fixture element. */
    virtual int getNumPixels() = 0;
    /** Pixel index of one fixture element. */
    virtual DisplayFixturePixel getPixel (int index) = 0;

    //==============================================================================
    BoundingBox3d getPixelsBoundingBox() override;
    int buildFixturesGeometry (const std::vector<FixtureStageElement*>& fixtures) override;
    void renderFixturesPreview (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** The colour format's DMX pixel size times the number of pixels. */
    int computeDmxFootprint() override;
    /** Files one entry per pixel for the colour content, then (with the white channel and a
        white content) one per pixel for the white byte. */
    void encodeFixture (glm::ivec2 origin, const DmxAddressValue& address, PixelToDmxEncoder& encoder) override;
    /** colorContent, then whiteContent, each when set and not in areas yet. */
    void collectLinkedElements (qel::Selection<ContentArea>& areas) override;
    /** Draws the pixels' uv-to-position map into the colour content's rectangle of map. */
    void renderOnContentMap (GraphicsRenderer& renderer, ContentMap& map, StageDisplayColorizer& colorizer) override;

    /** A change of color fires dmxLayoutChanged. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** whiteContent is editable only with the white channel. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Tells the handler when the colour content's resolution changed, then the element's. */
    void postUpdate (FrameInformation& frame) override;
    /** Prepares the locator's pass, then the footprint. */
    bool preload() override;
    /** Releases the locator's pass. */
    void unload() override;

    /** The point geometry (one vertex per pixel of every fixture). */
    OwnedBufferArrayGeometry& getPointGeometry() noexcept { return points; }

    /** The wire format. */
    DisplayColorProperties color;
    /** How the preview draws the pixels. */
    DisplayFixturePreviewParameters preview;
    /** The area the pixels' colours come from. */
    qel::WeakPointer<ContentArea> colorContent;
    /** The area the white bytes come from. */
    qel::WeakPointer<ContentArea> whiteContent;

private:
    OwnedBufferArrayGeometry points;
    PointsLedScreenGeometryShader geometryShader;
    PointsLedScreenFragmentColorShader fragmentShader;
    PointsLedScreenPixelLocator locator;
    UvToPositionPixelPerfectGeometryShader uvShader;
    ColorAttributesFragmentColorShader positionShader;
    FrameBufferRenderer uvToPosition;
    glm::vec2 lastResolution { 0.0f };
    std::int64_t passes = 0;

    bool renderUvToPosition (glm::ivec2 resolution);
};

/** A fixture of one pixel. */
class LedFixtureType : public DisplayFixtureType
{
    QEL_OBJECT (LedFixtureType, DisplayFixtureType)

public:
    /** One pixel. */
    LedFixtureType() = default;
    /** (1, 1). */
    glm::ivec2 getPixelGridSize() override { return { 1, 1 }; }
    /** 1. */
    int getNumPixels() override { return 1; }
    /** At the origin, DMX index 0. */
    DisplayFixturePixel getPixel (int) override { return {}; }
};

/** A line of LEDs at a pitch, optionally numbered backwards on the wire. */
class StripFixtureType : public DisplayFixtureType
{
    /** Declares orientation, numberOfLeds, pitch, length (read-only), centering and invertDmxOrder. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StripFixtureType, DisplayFixtureType);
    /** Ten horizontal LEDs at 100 mm. */
    StripFixtureType();

    /** (numberOfLeds, 1) horizontal, else (1, numberOfLeds). */
    glm::ivec2 getPixelGridSize() override;
    /** numberOfLeds. */
    int getNumPixels() override { return numberOfLeds.getValue(); }
    DisplayFixturePixel getPixel (int index) override;
    /** Keeps length and fires the triggers of what changed. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Along x (horizontal) or y (vertical). */
    qel::Orientation orientation { qel::Orientation::horizontal };
    /** The number of LEDs. */
    qel::StrictlyPositiveInteger numberOfLeds;
    /** Distance between LEDs, millimetres. */
    qel::PositiveMillimeters pitch;
    /** numberOfLeds × pitch, metres. */
    qel::PositiveMeters length;
    /** Which LED sits at the origin, as a fraction of the strip. */
    qel::Percentage centering;
    /** The last LED comes first on the wire. */
    qel::Boolean invertDmxOrder;
};

/** A grid of pixels at a pitch, numbered on the wire by a scan order. */
class ScreenFixtureType : public DisplayFixtureType
{
    /** Declares resolution, pitch, size (read-only), centering and dmxScanOrder. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScreenFixtureType, DisplayFixtureType);
    /** 10 × 10 pixels at 100 mm, centred. */
    ScreenFixtureType();

    /** The resolution. */
    glm::ivec2 getPixelGridSize() override;
    /** Width × height. */
    int getNumPixels() override;
    DisplayFixturePixel getPixel (int index) override;
    /** Keeps size and fires the triggers of what changed. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Pixels across and down. */
    ImageResolution resolution;
    /** Distance between pixels, millimetres. */
    Size2d pitch;
    /** pitch × resolution, metres. */
    Size2d size;
    /** Which pixel sits at the origin, as fractions of the grid. */
    Size2d centering;
    /** The wire order of the pixels. */
    ScanOrder dmxScanOrder;

private:
    void updateSize();
};

} // namespace vimor
