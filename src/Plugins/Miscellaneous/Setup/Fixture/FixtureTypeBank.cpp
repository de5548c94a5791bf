// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/FixtureTypeBank.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

#include <cmath>

namespace vimor
{
// Collects change flags between frames and settles them in postUpdate, where fixtures are listed
// once and passed to each stage that needs them. Addresses and rectangles are settled before
// geometry is rebuilt and before fixtures are filed in the encoder, which then sends the frame.
// Visiting order matters: a running address and one cursor per content area pass from fixture to
// fixture, so moving or fixing one shifts the automatic ones after it. Invalidators attached to
// the stage nodes raise the same flags when the tree changes.
void FixtureTypeBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FixtureTypeBank::sendThroughDmx, "Option(DmxControlDeviceSelector)", "sendThroughDmx");
    c.variable (&FixtureTypeBank::uvPreferedOrientation, "Orientation", "uvPreferedOrientation", { { "default", "\"horizontal\"" }, { "advanced", "True" } });
    c.variable (&FixtureTypeBank::fixtureTypes, "OwnedVector(FixtureType)", "fixtureTypes");
}

FixtureTypeBank::FixtureTypeBank()
{
    qel::parentDeclaredMembers (*this);
}

FixtureTypeBank::~FixtureTypeBank()
{
    // The invalidators hold references to this object's flags, so they must stop listening before
    // the bank goes away.
    for (auto* invalidator : { &addressesInvalidator, &uvLayoutInvalidator, &geometryInvalidator })
        invalidator->detachFromAll();
    encoder.clear();
}

std::uint32_t FixtureTypeBank::getDisplayColour() const
{
    return 0xffffbe28u;
}

void FixtureTypeBank::childChanged (qel::Object* child, qel::Object* origin)
{
    // The flag is a plain bool that postUpdate reads without a lock. Changes on other threads
    // reach the base class but do not mark the layout.
    if (child == &uvPreferedOrientation && isRenderingServiceThread())
        uvLayoutDirty = true;
    StageElement::childChanged (child, origin);
}

std::vector<FixtureStageElement*> FixtureTypeBank::listFixtures()
{
    std::vector<FixtureStageElement*> fixtures;
    // Without a stage the list stays empty; the passes in postUpdate then do nothing, yet their
    // flags are still cleared.
    if (auto* root = findStage (this))
    {
        EnumerateActiveElementsVisitor<FixtureStageElement> visitor (fixtures);
        root->accept (visitor);
    }
    return fixtures;
}

void FixtureTypeBank::postUpdate (FrameInformation& frame)
{
    StageElement::postUpdate (frame);
    // Rectangles that move also require new point geometry, so a layout change implies a rebuild.
    if (uvLayoutDirty)
        geometryDirty = true;
    // Taken before the passes below clear the flags. A change of geometry alone leaves the
    // encoder's filing as it is.
    const bool refile = addressesDirty || uvLayoutDirty;
    std::vector<FixtureStageElement*> fixtures;
    if (addressesDirty || uvLayoutDirty || geometryDirty)
        fixtures = listFixtures();
    if (addressesDirty)
    {
        assignDmxAddresses (fixtures);
        // Cleared after the pass, so a raise of this flag caused by the pass's own notifications
        // does not trigger another one next frame.
        addressesDirty = false;
    }
    if (uvLayoutDirty)
    {
        layoutUvCoordinates (fixtures);
        uvLayoutDirty = false;
    }
    if (geometryDirty)
    {
        // Dependencies cover just the nodes found during the walk, so it is repeated here to pick
        // up nodes added since.
        watchStageNodes();
        for (int i = 0; i < fixtureTypes.size(); ++i)
            if (auto* type = dynamic_cast<StandardFixtureType*> (fixtureTypes[i]))
                type->buildFixturesGeometry (fixtures);
        geometryDirty = false;
    }
    if (refile)
    {
        encoder.clear();
        for (auto* element : fixtures)
            if (auto* fixture = dynamic_cast<StandardFixture*> (element))
                fixture->encodeDmx (encoder);
    }
    // Runs every frame, so a device that becomes available later can still be selected while the
    // name is empty.
    selectDefaultDmxDevice();
    if (! sendThroughDmx.isEnabled())
        return;
    auto* context = getOutputGraphicsContext();
    auto* device = dynamic_cast<ArtNetControlDevice*> (sendThroughDmx->getDevice());
    if (context != nullptr && device != nullptr)
        encoder.sendFrame (context, *device);
}

graphics::GraphicsContext* FixtureTypeBank::getOutputGraphicsContext()
{
    if (auto* current = getCurrentGraphicsContext())
        return current;
    return getGraphicsContext();
}

void FixtureTypeBank::watchStageNodes()
{
    for (auto* invalidator : { &addressesInvalidator, &uvLayoutInvalidator, &geometryInvalidator })
        invalidator->detachFromAll();
    auto* root = findStage (this);
    if (root == nullptr)
        return;
    // An explicit stack visits the whole tree without recursion. Visiting order is irrelevant
    // here, as each node only gets dependencies attached.
    std::vector<StageNode*> pending { root };
    while (! pending.empty())
    {
        auto* node = pending.back();
        pending.pop_back();
        addressesInvalidator.declareDependency (&node->elements);
        uvLayoutInvalidator.declareDependency (&node->elements);
        geometryInvalidator.declareDependency (&node->elements);
        geometryInvalidator.declareDependency (&node->worldMatrix);
        for (int i = node->elements.size(); --i >= 0;)
            if (auto* child = dynamic_cast<StageNode*> (node->elements[i]))
                pending.push_back (child);
    }
}

void FixtureTypeBank::assignDmxAddresses (const std::vector<FixtureStageElement*>& fixtures)
{
    DmxAddressValue running;
    for (auto* element : fixtures)
    {
        auto* fixture = dynamic_cast<StandardFixture*> (element);
        auto* type = fixture != nullptr ? fixture->getStandardType() : nullptr;
        if (type == nullptr)
            continue;
        const int n = fixture->getNumElements();
        const int f = type->dmxFootprint.getValue();
        const unsigned m = fixture->getMaxElementsPerUniverse();
        std::int64_t total;
        // When the elements exceed the limit per universe, whole universes are reserved: 200
        // elements at 170 each need 2, so 1024 channels. Otherwise 100 elements of footprint 3
        // take 300. The 64-bit product avoids int overflow.
        if (m != 0 && m < (unsigned) n)
            total = (std::int64_t) std::ceil ((float) n / (float) m) * 512;
        else
            total = (std::int64_t) n * f;
        const int footprint = (int) std::min<std::int64_t> (total, std::numeric_limits<int>::max());
        fixture->dmxFootprint.setValue (footprint, true);
        // A fixed address is kept and restarts the run, so following automatic fixtures continue
        // from its end.
        if (fixture->dmxAddress.isEnabled())
            running = fixture->dmxAddress->getValue();
        else
        {
            // Avoids splitting a fixture that starts mid-universe: at channel 400, 112 channels
            // just fit, while 300 move to the next universe. At channel 0 a larger fixture stays
            // and spills over.
            if (running.channel != 0 && running.channel + total > 512)
                running.moveToNextUniverse();
            fixture->dmxAddress->setValue (running, true);
        }
        running.advance ((std::uint32_t) total);
    }
}

void FixtureTypeBank::advance (Cursor& cursor, glm::ivec2 area, int w, int h) const
{
    if (uvPreferedOrientation.getValue() == qel::Orientation::horizontal)
    {
        // In an area 100 wide, a 60×10 then a 40×20 rectangle bring x to 100, so the next row
        // starts at x 0, 20 lower. The vertical branch does the same with the axes swapped.
        cursor.x += w;
        cursor.lineExtent = std::max (cursor.lineExtent, h);
        if (cursor.x >= area.x)
            cursor = { 0, cursor.y + cursor.lineExtent, 0 };
    }
    else
    {
        cursor.lineExtent = std::max (cursor.lineExtent, w);
        cursor.y += h;
        if (cursor.y >= area.y)
            cursor = { cursor.x + cursor.lineExtent, 0, 0 };
    }
}

glm::ivec2 FixtureTypeBank::allocateUvRectangle (ContentArea& area, int w, int h)
{
    auto& cursor = cursors[&area];
    const glm::ivec2 size (area.getResolution());
    // With x at 60 in an area 100 wide, a width of 50 would cross the edge, so this extra advance
    // closes the row first. Rectangles larger than the area skip it and take the cursor's position
    // as it is.
    if ((cursor.x + w > size.x || cursor.y + h > size.y) && w <= size.x && h <= size.y)
        advance (cursor, size, w, h);
    const glm::ivec2 position (cursor.x, cursor.y);
    advance (cursor, size, w, h);
    return position;
}

void FixtureTypeBank::layoutUvCoordinates (const std::vector<FixtureStageElement*>& fixtures)
{
    // Each layout starts from the areas' origins. Clearing again at the end keeps no area pointers
    // between passes.
    cursors.clear();
    for (auto* element : fixtures)
    {
        auto* fixture = dynamic_cast<StandardFixture*> (element);
        auto* type = fixture != nullptr ? fixture->getStandardType() : nullptr;
        auto* area = type != nullptr ? type->getLinkedContentArea() : nullptr;
        if (area == nullptr)
            continue;
        const glm::ivec2 size (area->getResolution());
        // Bounded so that the cursors cannot overflow; fixtures that large are refused anyway.
        const auto cells = glm::i64vec2 (fixture->getGridSize()) * glm::i64vec2 (type->getPixelGridSize());
        const glm::ivec2 rectangle ((int) std::clamp<std::int64_t> (cells.x, 0, maxFixturePixels), (int) std::clamp<std::int64_t> (cells.y, 0, maxFixturePixels));
        if (fixture->uvCoordinates.isEnabled())
        {
            // A fixture with its own position is not moved, but it drags the area's cursor along,
            // so later automatic ones are placed after it.
            auto& cursor = cursors[area];
            const auto origin = fixture->getPixelOrigin();
            cursor.x = origin.x;
            cursor.y = origin.y;
            advance (cursor, size, rectangle.x, rectangle.y);
        }
        else
        {
            const auto position = allocateUvRectangle (*area, rectangle.x, rectangle.y);
            // Stored as a fraction of the area: pixel 480 in a width of 1920 becomes 0.25.
            fixture->uvCoordinates->setVector (glm::vec2 ((float) position.x / (float) size.x, (float) position.y / (float) size.y), true);
        }
    }
    cursors.clear();
}

void FixtureTypeBank::selectDefaultDmxDevice()
{
    auto* selector = sendThroughDmx.get();
    // A name already set is kept, whether or not such a device currently exists.
    if (selector == nullptr || selector->deviceName.getValue().isNotEmpty())
        return;
    qel::VolatileTransactionBuilder transaction (sendThroughDmx);
    selector->selectFirstAcceptedDevice();
}

bool FixtureTypeBank::checkValidity (qel::SuccessStatus& result)
{
    if (sendThroughDmx.isEnabled() && ! sendThroughDmx->checkDevice (findEngine (this), result, true))
        return false;
    return StageElement::checkValidity (result);
}

bool FixtureTypeBank::preload()
{
    encoder.initialize (this, getGraphicsContext());
    selectDefaultDmxDevice();
    watchStageNodes();
    // Raising these two makes the first postUpdate do everything, since the layout flag also
    // brings the geometry rebuild.
    uvLayoutDirty = true;
    addressesDirty = true;
    return true;
}

void FixtureTypeBank::unload()
{
    encoder.clear();
    StageElement::unload();
}

void FixtureTypeBank::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    for (int i = 0; i < fixtureTypes.size(); ++i)
        if (auto* type = dynamic_cast<StandardFixtureType*> (fixtureTypes[i]); type != nullptr && type->isActive())
            type->renderFixturesPreview (renderer, parameters);
    StageElement::renderStageHelpers (renderer, parameters);
}

void FixtureTypeBank::collectDisplayingElements (HelpersHost& host, ContentArea& area)
{
    // Works on the base type, so linked types of other classes are reported too, whereas the
    // preview above needs a StandardFixtureType.
    for (int i = 0; i < fixtureTypes.size(); ++i)
        if (auto* type = fixtureTypes[i]; type != nullptr && type->isActive() && type->isLinkedTo (area))
            host.helper (type);
}

} // namespace vimor
