// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedTexture.h"

namespace vimor
{
class Sampler2dTexture;

/** Which texture coordinate a magic panel's quad gets. */
class MagicPanelUvMode : public qel::Enumeration
{
    QEL_OBJECT (MagicPanelUvMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        full,
        withMargins,
        projected
    };
    /** full. */
    MagicPanelUvMode() noexcept : Enumeration (staticMetaClass, full) {}
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** A stage display that only holds a content area (its source); its placement is hidden. */
class ControlSourceStageElement : public StageDisplay
{
    QEL_OBJECT (ControlSourceStageElement, StageDisplay)

public:
    /** No source. */
    ControlSourceStageElement() = default;
    /** False for placement. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
};

/** Places one quad per panel (or per LED) of a magic panel grid, turned by the panel's pan and
    tilt read from two textures of one pixel per panel. */
class MagicPanelVertexModifier : public VertexModifier
{
    /** Declares the textures, the grid, the modes and the pan/tilt mapping. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MagicPanelVertexModifier, VertexModifier);
    /** No textures, a 1 × 1 grid, the default pan/tilt mapping. */
    MagicPanelVertexModifier();

    qel::WeakPointer<Texture> panTexture, tiltTexture, colorTexture;
    graphics::Vector2d panelSize, marginSize;
    graphics::IVector2d numPanels;
    qel::Real normalOffset;
    graphics::IVector2d panelResolution;
    qel::Boolean perLedInstances;
    MagicPanelUvMode uvMode;
    qel::Angle panScale, panOffset, tiltScale, tiltOffset;
    qel::Boolean panelInvertX, panelInvertY;
};

/** The LEDs of a magic panel grid laid flat (without pan and tilt). */
class MagicPanelLedScreenPixelLocator : public PixelLocator
{
    /** Declares panelSize, marginSize, panelResolution and numPanels. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MagicPanelLedScreenPixelLocator, PixelLocator);
    /** All zero. */
    MagicPanelLedScreenPixelLocator();

    graphics::Vector2d panelSize, marginSize;
    graphics::IVector2d panelResolution, numPanels;
};

/** A truncated cone along −Y: two caps as fans (apex ring then far ring) and a side strip. */
class ConeGeometry : public ParametricGeometry
{
    /** Declares height, baseRadius, radius and precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ConeGeometry, ParametricGeometry);
    /** 1 m high, radii of 1 m, 5 segments. */
    ConeGeometry();
    /** Any of the four variables regenerates. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    qel::PositiveMeters height, baseRadius, radius;
    qel::PositiveInteger precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

/** The fake light cone of an LED: bright at the LED, fading to nothing at the far end. */
class MagicPanelLedScreenVolumetricFragmentShader : public FragmentColorShader
{
    QEL_OBJECT (MagicPanelLedScreenVolumetricFragmentShader, FragmentColorShader)

public:
    /** No variables. */
    MagicPanelLedScreenVolumetricFragmentShader() = default;
};

/**
    A grid of motorised LED panels: each panel's pan and tilt come from one pixel of the pan and
    tilt sources (content areas of numPanels pixels, read raw), its picture from the screen's
    source. The preview draws every panel turned, as LED discs, with a dark back and optional
    light cones.

    @code
    screen->numPanels.setValue (4, 3);
    screen->panSource.source.set (panArea, true); // a 4 × 3 content area
    @endcode
*/
class MagicPanelLedScreen : public LedScreen
{
    /** Declares the sources, the grid, the cone and the pan/tilt mapping. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MagicPanelLedScreen, LedScreen);
    /** One 6 × 6 panel of 60 mm pitch. */
    MagicPanelLedScreen();
    /** Releases the LED texture. */
    ~MagicPanelLedScreen() override;

    /** The cone follows volumetricSize and volumetricPrecision. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** volumetricSize and volumetricPrecision only while fakeVolumetric. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The LED screen check, then the panel checks, the render status and the linear warnings. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Updates the plane and cone for the element's context; true. */
    bool preload() override;
    /** Releases the plane and cone. */
    void unload() override;
    /** The panels, turned by their pan and tilt (nothing in a flat pass or without valid sources). */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** Fills and returns the locator. */
    PixelLocator* updatePixelLayout() override;
    /** None. */
    LightShader* getLightShader (Texture*) override { return nullptr; }
    /** (1, 1). */
    glm::vec2 getSize() const override { return { 1.0f, 1.0f }; }

    /** One panel's size in metres. */
    glm::dvec2 getPanelSize() const;
    /** The margin between panels in metres. */
    glm::dvec2 getMarginSize() const;
    /** The whole grid's size in metres. */
    glm::dvec2 getScreenSize() const;
    /** The centre of panel (column, row) in the screen's XY plane. */
    glm::dvec2 getPanelCenter (int column, int row) const;

    /** The last render's problem; empty after a good one. */
    const juce::String& getStatusText() const noexcept { return statusText; }
    /** The light cone. */
    ConeGeometry& getCone() noexcept { return cone; }
    /** The vertex modifier. */
    MagicPanelVertexModifier& getVertexModifier() noexcept { return modifier; }

    ControlSourceStageElement panSource, tiltSource, whiteSource;
    qel::PixelSize panelResolution;
    Size2d pitch;
    graphics::IVector2d numPanels;
    Size2d margin;
    qel::Boolean fakeVolumetric;
    qel::PositiveMeters volumetricSize;
    qel::PositiveInteger volumetricPrecision;
    qel::Angle panScale, panOffset, tiltScale, tiltOffset;
    qel::Boolean panelInvertX, panelInvertY;

private:
    PlaneGeometry plane;
    ConeGeometry cone;
    MagicPanelVertexModifier modifier;
    juce::String statusText;
    MagicPanelLedScreenPixelLocator locator;
    LedTexture* ledTexture = nullptr;
    MagicPanelLedScreenVolumetricFragmentShader volumetricShader;

    bool checkSources (Texture* pan, Texture* tilt);
    void renderPanels (GraphicsRenderer& renderer, const StageRenderingParameters& parameters, Texture* content, Texture* white);
};

} // namespace vimor
