// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureStageElement.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureAddress.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/ScanOrder.h"

#include <glm/glm.hpp>

namespace vimor
{
class DmxFixtureHandler;
class PixelToDmxEncoder;
class StandardFixtureType;

/**
    A fixture of the set-up plugin: one fixture element, or a regular array of them, of a
    standard fixture type; it occupies a rectangle of its type's content area and is numbered on
    the wire from its DMX address. Changes are reported to the bank that holds the type, which
    does the work in its next frame.

    @code
    fixture->type.set (screenType, true);
    fixture->dmxAddress.enabled.setValue (true);   // else the bank assigns one
    fixture->encodeDmx (encoder);
    @endcode
*/
class StandardFixture : public DefaultCanvasProvider<FixtureStageElement>, public HitTestable, public qel::View
{
    /** Declares uvCoordinates, dmxAddress and dmxFootprint (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (StandardFixture, FixtureStageElement);
    /** Automatic position and address, footprint 0. */
    StandardFixture();
    /** Stops watching the type. */
    ~StandardFixture() override;

    //==============================================================================
    // Standard fixture operations, in slot order

    /** The number of fixture elements. */
    virtual int getNumElements() const = 0;
    /** Element's placement relative to the fixture. */
    virtual glm::mat4 getElementTransform (int element) const = 0;
    /** Element's cell in the fixture's grid of type rectangles. */
    virtual glm::ivec2 getElementGridPosition (int element) const = 0;
    /** The fixture's grid of type rectangles, in cells. */
    virtual glm::ivec2 getGridSize() const = 0;
    /** Element's place on the wire. */
    virtual unsigned getElementDmxIndex (int element) const = 0;
    /** The most elements one universe takes; 0 for no limit. */
    virtual unsigned getMaxElementsPerUniverse() const { return 0; }

    //==============================================================================
    /** The type, when it is a standard fixture type. */
    StandardFixtureType* getStandardType() const;
    /** The top-left pixel of the fixture's rectangle in its type's content area; (0, 0) without
        a linked area. */
    glm::ivec2 getPixelOrigin() const;
    /** Files every element's pixels in encoder, element after element in wire order; an element
        that would pass the universe's end, or the universe's element limit, starts the next
        universe. */
    void encodeDmx (PixelToDmxEncoder& encoder);
    /** The handler of the type's bank; null without type or bank. */
    DmxFixtureHandler* findDmxFixtureHandler() const;

    /** Reports what changed to the handler. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Forwards the type's triggers to the handler. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;
    /** The element's, then type, then the type's own. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The type's friendly name, else the element's label. */
    juce::String getDefaultLabel() const override;
    /** Watches the type; true. */
    bool preload() override;
    /** Stops watching. */
    void unload() override;
    /** The error "Too many fixture pixels" when the fixture has more than 2^24 pixels, then the
        element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** True. */
    bool hasBoundingBox() override { return true; }
    /** The union of the type's pixel box under every element's placement. */
    BoundingBox3d getBoundingBox() override;
    /** The type's colour canvas for uvCoordinates, else the provider above. */
    Canvas* getCanvasOf (qel::Object* object) override;

    /** The rectangle's position in the content area, as fractions. */
    qel::Option<Canvas2dPosition> uvCoordinates;
    /** The first DMX channel. */
    qel::Option<DmxFixtureAddress> dmxAddress;
    /** DMX channels of the whole fixture, written by the bank. */
    qel::PositiveInteger dmxFootprint;

protected:
    /** The type's pixels per element, times the elements; 0 without type. */
    std::int64_t countPixels() const;
    /** Reports to the handler: A addresses, B uv layout, C geometry, in the order given. */
    void report (const char* what) const;
};

/** One fixture. */
class SingleFixture : public StandardFixture
{
    QEL_OBJECT (SingleFixture, StandardFixture)

public:
    /** One element. */
    SingleFixture() = default;

    int getNumElements() const override { return 1; }
    glm::mat4 getElementTransform (int) const override { return glm::mat4 (1.0f); }
    glm::ivec2 getElementGridPosition (int) const override { return { 0, 0 }; }
    glm::ivec2 getGridSize() const override { return { 1, 1 }; }
    unsigned getElementDmxIndex (int) const override { return 0; }
};

/**
    A regular array of count.x × count.y × count.z fixtures: layer k lies k spacings along −z,
    the layers sit side by side in the pixel grid, and the wire order follows dmxScanOrder.
*/
class ArrayFixture : public StandardFixture
{
    /** Declares count, centering, spacing, dmxScanOrder and maxFixturesPerDmxUniverse. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ArrayFixture, StandardFixture);
    /** 5 × 1 × 1 at 1 m, centred. */
    ArrayFixture();

    int getNumElements() const override;
    glm::mat4 getElementTransform (int element) const override;
    glm::ivec2 getElementGridPosition (int element) const override;
    glm::ivec2 getGridSize() const override;
    unsigned getElementDmxIndex (int element) const override;
    /** The held value of maxFixturesPerDmxUniverse as postUpdate keeps it, even before it runs. */
    unsigned getMaxElementsPerUniverse() const override;
    /** Keeps maxFixturesPerDmxUniverse to the elements that fit in a universe, then the
        element's. */
    void postUpdate (FrameInformation& frame) override;
    /** Reports the array's own changes, then as a fixture. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Elements along x, y and z. */
    Precision3d count;
    /** Which element sits at the origin, as fractions along each axis. */
    graphics::Vector3d centering;
    /** Distance between elements, metres. */
    Size3d spacing;
    /** The elements' wire order. */
    ScanOrderWithDepth dmxScanOrder;
    /** The most elements per universe. */
    qel::Option<qel::StrictlyPositiveInteger> maxFixturesPerDmxUniverse;

private:
    /** The footprint's whole elements per universe (0 above 512) when the option is disabled or
        too large, else the held value. */
    int computeMaxElementsPerUniverse() const;
    glm::ivec3 getCounts() const;
    glm::ivec3 getCell (int element) const;
};

} // namespace vimor
