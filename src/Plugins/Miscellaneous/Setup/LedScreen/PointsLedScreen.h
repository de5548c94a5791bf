// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/** How a points screen draws each LED: facing the camera (below 2) or in the LED's own frame, as a
    round sprite (even values) or a full quad. */
class LedPreviewMode : public qel::Enumeration
{
    QEL_OBJECT (LedPreviewMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        cameraFacingSprite,
        cameraFacingQuad,
        orientedSprite,
        orientedQuad
    };
    /** cameraFacingSprite. */
    LedPreviewMode() noexcept : Enumeration (staticMetaClass, cameraFacingSprite) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the four values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** Expands each LED point into a quad of size coloured by its content pixel. */
class PointsLedScreenGeometryShader : public graphics::GeometryShader
{
    /** Declares source, previewMode and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointsLedScreenGeometryShader, graphics::GeometryShader);
    /** No source, camera-facing sprites of 0.1 m. */
    PointsLedScreenGeometryShader();

    /** The content picture. */
    qel::WeakPointer<Texture> source;
    /** How each LED is drawn. */
    LedPreviewMode previewMode;
    /** The quad's extent in metres. */
    Size2d size;
};

/** The colour of an LED quad: a disc with a bright core for near sprites, else the full square. */
class PointsLedScreenFragmentColorShader : public FragmentColorShader
{
    /** Declares previewMode and luminosity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointsLedScreenFragmentColorShader, FragmentColorShader);
    /** Sprites facing the camera, luminosity 1. */
    PointsLedScreenFragmentColorShader();

    /** How each LED is drawn. */
    LedPreviewMode previewMode;
    /** Multiplier of the colour. */
    qel::UnboundedPercentage luminosity;
};

/** The LEDs of a points screen, read from its uv-to-position texture. */
class PointsLedScreenPixelLocator : public PixelLocator
{
    /** Declares uvToPositionTexture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointsLedScreenPixelLocator, PixelLocator);
    /** No texture. */
    PointsLedScreenPixelLocator();

    /** Each content pixel's LED position (RGB) and presence (alpha). */
    qel::WeakPointer<graphics::Sampler2d> uvToPositionTexture;
};

/** Puts each LED point on the centre of its content pixel's texel, its position as colour. */
class UvToPositionPixelPerfectGeometryShader : public graphics::GeometryShader
{
    /** Declares size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UvToPositionPixelPerfectGeometryShader, graphics::GeometryShader);
    /** A 0 × 0 target. */
    UvToPositionPixelPerfectGeometryShader();

    /** The LED resolution. */
    qel::PixelSize size;
};

/**
    An LED installation whose LEDs are the vertices of a geometry (a point cloud): each vertex's
    texture coordinate names the content pixel that drives it. The preview draws every LED as a
    sprite or quad; the pixel locator knows where the LED of any content pixel is, from a texture
    of the LED resolution into which every vertex's position is rendered at its texture coordinate.

    @code
    screen->setGeometry (cloud);                 // a generator of points
    auto* locator = screen->updatePixelLayout(); // null on failure, the reason in getStatusText()
    @endcode
*/
class PointsLedScreen : public LedScreen
{
    /** Declares geometry, previewMode and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointsLedScreen, LedScreen);
    /** No geometry, camera-facing sprites of 0.1 m. */
    PointsLedScreen();
    /** Releases the geometry and the frame buffer. */
    ~PointsLedScreen() override;

    /** Older variables: "file" becomes a "File3dNodeGenerator" reading it, "generator" the
        geometry, "pixelPerfect" is ignored; others as an LED screen. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The LED screen check, then the error "Missing geometry", then the status text as a warning. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Gives the uv-to-position pass its float target and its name; true. */
    bool preload() override;
    /** Releases the uv-to-position pass. */
    void unload() override;
    /** The LEDs as sprites or quads (outlines in a helper pass), then the screen's helpers. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** Renders the uv-to-position texture; the locator, or null without geometry or on failure. */
    PixelLocator* updatePixelLayout() override;
    /** None. */
    LightShader* getLightShader (Texture*) override { return nullptr; }
    /** (0, 0). */
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    /** The geometry generator's hit-test geometry; null without one. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The generator follows the geometry property. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The last pass's error, empty after a successful one. */
    const juce::String& getStatusText() const noexcept { return statusText; }
    /** The uv-to-position pass. */
    FrameBufferRenderer& getUvToPositionRenderer() noexcept { return uvToPosition; }
    /** The locator filled by the last successful pass. */
    PointsLedScreenPixelLocator& getPixelLocator() noexcept { return locator; }

    /** The LED points. */
    qel::OwnedPointer<NodeGenerator> geometry;
    /** How each LED is drawn. */
    LedPreviewMode previewMode;
    /** The LED quad's extent in metres. */
    Size2d size;

private:
    PointsLedScreenGeometryShader geometryShader;
    PointsLedScreenFragmentColorShader fragmentShader;
    juce::String statusText;
    PointsLedScreenPixelLocator locator;
    UvToPositionPixelPerfectGeometryShader uvShader;
    ColorAttributesFragmentColorShader colourShader;
    FrameBufferRenderer uvToPosition;
    std::int64_t passes = 0;

    bool renderUvToPosition (Geometry& points, glm::ivec2 resolution);
    void addUvToPositionTarget();
};

} // namespace vimor
