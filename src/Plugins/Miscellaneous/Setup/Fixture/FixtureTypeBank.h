// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureHandler.h"
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"

#include <map>

namespace vimor
{
class FixtureStageElement;

/** Sets a flag when anything it was told to depend on changes. */
class BoolInvalidator : public qel::ViewVariableDependenciesDeclarator
{
public:
    /** Raising flag. */
    explicit BoolInvalidator (bool& flag) : flag (flag) {}
    /** flag := true. */
    void objectChanged (qel::Object*, qel::Object*) override { flag = true; }

private:
    bool& flag;
};

/**
    The stage element that owns the fixture types and runs the DMX output cycle once per frame:
    fixtures and types only raise its three flags (addresses, uv layout, geometry); postUpdate
    assigns automatic addresses, lays out automatic pixel rectangles, rebuilds the types' point
    geometries, refiles every active fixture in its encoder and, while sendThroughDmx is enabled,
    sends the universes to the selected Art-Net device.

    @code
    setup.stage.elements.append (bank, true);
    bank->fixtureTypes.append (screenType, true);
    bank->sendThroughDmx.enabled.setValue (true);   // the first accepted device is selected
    @endcode
*/
class FixtureTypeBank : public StageElement, public DmxFixtureHandler
{
    /** Declares sendThroughDmx, uvPreferedOrientation and fixtureTypes. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FixtureTypeBank, StageElement);
    /** No flag raised, not sending. */
    FixtureTypeBank();
    /** Stops watching the stage. */
    ~FixtureTypeBank() override;

    /** The enabled flag of sendThroughDmx. */
    bool isSendingThroughDmx() override { return sendThroughDmx.isEnabled(); }
    void invalidateDmxAddresses() override { addressesDirty = true; }
    void invalidateUvLayout() override { uvLayoutDirty = true; }
    void invalidateFixtureGeometry() override { geometryDirty = true; }

    /** (255, 190, 40). */
    std::uint32_t getDisplayColour() const override;
    /** uvPreferedOrientation changed on the rendering thread raises the uv layout flag. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The DMX output cycle. */
    void postUpdate (FrameInformation& frame) override;
    /** The selector's check while sending, then the element's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Readies the encoder, selects a device, watches the stage and raises the flags; true. */
    bool preload() override;
    /** Clears the encoder. */
    void unload() override;
    /** Every active type's preview, then the element's helpers. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** Each active type linked to area. */
    void collectDisplayingElements (HelpersHost& host, ContentArea& area) override;

    /** Makes the invalidators depend on every stage node's elements (and world matrix, for the
        geometry). */
    void watchStageNodes();
    /** Gives each fixture without an address of its own the next free channels. */
    void assignDmxAddresses (const std::vector<FixtureStageElement*>& fixtures);
    /** Places each fixture without a position of its own in its content area. */
    void layoutUvCoordinates (const std::vector<FixtureStageElement*>& fixtures);
    /** The position of a w × h rectangle in area, from a shelf allocator per area. */
    glm::ivec2 allocateUvRectangle (ContentArea& area, int width, int height);
    /** Selects the first accepted device when the selector names none. */
    void selectDefaultDmxDevice();
    /** The active fixtures of the set-up's stage, in visiting order. */
    std::vector<FixtureStageElement*> listFixtures();

    /** The encoder. */
    SoftwarePixelToDmxEncoder& getEncoder() noexcept { return encoder; }
    /** The flags: addresses, uv layout, geometry. */
    std::array<bool, 3> getFlags() const noexcept { return { addressesDirty, uvLayoutDirty, geometryDirty }; }

    /** The DMX device the universes go to. */
    qel::Option<DmxControlDeviceSelector> sendThroughDmx;
    /** How automatic rectangles fill an area: along rows or down columns. */
    qel::Orientation uvPreferedOrientation { qel::Orientation::horizontal };
    /** The fixture types. */
    qel::OwnedVector<FixtureType> fixtureTypes;

protected:
    /** The context of the running frame, else the element's. */
    virtual graphics::GraphicsContext* getOutputGraphicsContext();

private:
    struct Cursor
    {
        int x = 0, y = 0, lineExtent = 0;
    };
    void advance (Cursor& cursor, glm::ivec2 area, int width, int height) const;

    bool addressesDirty = false, uvLayoutDirty = false, geometryDirty = false;
    BoolInvalidator addressesInvalidator { addressesDirty };
    BoolInvalidator uvLayoutInvalidator { uvLayoutDirty };
    BoolInvalidator geometryInvalidator { geometryDirty };
    SoftwarePixelToDmxEncoder encoder;
    std::map<ContentArea*, Cursor> cursors;
};

} // namespace vimor
