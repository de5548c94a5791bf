// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureHandler.h"
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Places one fixture or a regular array of them in space, in its type's content area and on the
// DMX wire, and tells the bank's handler when that work must be redone. The handler is found by
// climbing the parents from a given object, and the nearest match wins. Encoding starts from the
// pixel origin and DMX address, orders the elements by the index the subclass supplies, and passes
// them to the type one at a time. Changes to own members arrive in childChanged and changes to the
// type in objectChanged; both end in report. The second path works only while the type is
// attached.
DmxFixtureHandler* DmxFixtureHandler::find (qel::Object* object)
{
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (auto* handler = dynamic_cast<DmxFixtureHandler*> (o))
            return handler;
    return nullptr;
}

//==============================================================================
void StandardFixture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardFixture::uvCoordinates, "Option(Canvas2dPosition)", "uvCoordinates");
    c.variable (&StandardFixture::dmxAddress, "Option(DmxFixtureAddress)", "dmxAddress");
    c.variable (&StandardFixture::dmxFootprint, "PositiveInteger", "dmxFootprint", { { "readOnly", "True" } });
}

StandardFixture::StandardFixture()
{
    qel::parentDeclaredMembers (*this);
}

StandardFixture::~StandardFixture()
{
    detachFromAll();
}

StandardFixtureType* StandardFixture::getStandardType() const
{
    return dynamic_cast<StandardFixtureType*> (const_cast<qel::WeakPointer<FixtureType>&> (type).get());
}

DmxFixtureHandler* StandardFixture::findDmxFixtureHandler() const
{
    auto* t = const_cast<qel::WeakPointer<FixtureType>&> (type).get();
    // The climb starts at the type's parent, not at the fixture's, so the handler is the one of
    // the bank that holds the type, wherever the fixture itself sits.
    return t != nullptr ? DmxFixtureHandler::find (t->getParent()) : nullptr;
}

glm::ivec2 StandardFixture::getPixelOrigin() const
{
    auto* t = const_cast<qel::WeakPointer<FixtureType>&> (type).get();
    auto* area = t != nullptr ? t->getLinkedContentArea() : nullptr;
    if (area == nullptr)
        return { 0, 0 };
    const glm::vec2 uv = uvCoordinates->getVector();
    const glm::vec2 resolution = area->getResolution();
    // The 0.001 lifts a product that float rounding leaves just under a whole pixel: 575.9999 is
    // passed on as 576.0009.
    return { toPixelCoordinate (uv.x * resolution.x + 0.001f), toPixelCoordinate (uv.y * resolution.y + 0.001f) };
}

std::int64_t StandardFixture::countPixels() const
{
    auto* display = dynamic_cast<DisplayFixtureType*> (getStandardType());
    // The cast widens the element count before the multiplication, so the product can exceed the
    // int range and still compare correctly with maxFixturePixels. A type that is not a display
    // type counts as 0 pixels.
    return display != nullptr ? (std::int64_t) getNumElements() * display->getNumPixels() : 0;
}

void StandardFixture::encodeDmx (PixelToDmxEncoder& encoder)
{
    auto* t = getStandardType();
    // The pixel limit is tested here as well as in checkValidity, before a list with one slot per
    // element is allocated below.
    if (t == nullptr || t->getLinkedContentArea() == nullptr || countPixels() > maxFixturePixels)
        return;
    const glm::ivec2 origin = getPixelOrigin();
    const int n = getNumElements();
    const glm::ivec2 typeSize = t->getPixelGridSize();
    const unsigned m = getMaxElementsPerUniverse();
    const int f = t->dmxFootprint.getValue();
    DmxAddressValue address = dmxAddress->getValue();

    // Inverts the element-to-index mapping: slots[i] holds the element that comes i-th on the
    // wire. An index outside the list is ignored, and a slot that no element claims stays -1 and
    // is skipped below, using up no channels.
    std::vector<int> slots ((size_t) std::max (n, 0), -1);
    for (int e = 0; e < n; ++e)
        if (const unsigned index = getElementDmxIndex (e); index < slots.size())
            slots[index] = e;
    unsigned inUniverse = 0;
    for (int e : slots)
    {
        if (e < 0)
            continue;
        // An element is never split over two universes. With a footprint of 150, channel 362 still
        // fits (362 + 150 = 512), while channel 363 moves the element to the next universe. The
        // count restarts there, since the limit m is per universe.
        if ((m != 0 && inUniverse >= m) || address.channel + f > 512)
        {
            address.moveToNextUniverse();
            inUniverse = 0;
        }
        const glm::ivec2 grid = getElementGridPosition (e);
        t->encodeFixture (origin + typeSize * grid, address, encoder);
        address.advance ((std::uint32_t) f);
        ++inUniverse;
    }
}

void StandardFixture::report (const char* what) const
{
    auto* handler = findDmxFixtureHandler();
    if (handler == nullptr)
        return;
    // Letters are handled from left to right, so "CA" invalidates geometry before addresses.
    // Without a handler the report is dropped, not kept for later.
    for (const char* c = what; *c != 0; ++c)
    {
        if (*c == 'A')
            handler->invalidateDmxAddresses();
        else if (*c == 'B')
            handler->invalidateUvLayout();
        else if (*c == 'C')
            handler->invalidateFixtureGeometry();
    }
}

void StandardFixture::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &uvCoordinates)
        report ("B");
    else if (child == &type)
    {
        // Detaching before attaching leaves only the current type watched; otherwise triggers of
        // the previous type would keep arriving. dmxFootprint matches no branch here, so the
        // bank's write to it is not reported back as a change.
        report ("CA");
        detachFromAll();
        if (auto* t = type.get())
            attachTo (t, false);
    }
    else if (child == &dmxAddress)
        report ("A");
    else if (child == &activation)
        report ("BCA");
    else if (child == &worldMatrix)
        report ("C");
    FixtureStageElement::childChanged (child, origin);
}

void StandardFixture::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    auto* t = type.get();
    if (t == nullptr || viewed != t)
        return;
    // The type's triggers are told apart by address, as members of the type now held; a notice
    // from another viewed object was already turned away above.
    if (changed == &t->dmxLayoutChanged)
        report ("A");
    else if (changed == &t->uvLayoutChanged)
        report ("B");
    else if (changed == &t->geometryChanged)
        report ("C");
}

void StandardFixture::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    FixtureStageElement::declareVariableDependencies (declarator);
    declarator.declareDependency (&type);
    if (auto* t = type.get())
        t->declareVariableDependencies (declarator);
}

juce::String StandardFixture::getDefaultLabel() const
{
    auto* t = const_cast<qel::WeakPointer<FixtureType>&> (type).get();
    if (t == nullptr)
        return FixtureStageElement::getDefaultLabel();
    return t->getFriendlyName() + (dynamic_cast<const ArrayFixture*> (this) != nullptr ? " Array" : "");
}

bool StandardFixture::preload()
{
    // A loaded type has to be attached here too, since objectChanged receives its triggers through
    // this link; unload takes the link down again.
    if (auto* t = type.get())
        attachTo (t, false);
    return true;
}

void StandardFixture::unload()
{
    detachFromAll();
    FixtureStageElement::unload();
}

bool StandardFixture::checkValidity (qel::SuccessStatus& result)
{
    if (countPixels() > maxFixturePixels)
    {
        result.setError ("Too many fixture pixels");
        return false;
    }
    return FixtureStageElement::checkValidity (result);
}

BoundingBox3d StandardFixture::getBoundingBox()
{
    BoundingBox3d box;
    auto* t = getStandardType();
    if (t == nullptr || countPixels() > maxFixturePixels)
        return box;
    const glm::mat4 placementMatrix = getPlacementMatrix();
    const BoundingBox3d pixels = t->getPixelsBoundingBox();
    for (int e = 0, n = getNumElements(); e < n; ++e)
    {
        BoundingBox3d element = pixels;
        // The element's transform is applied first and the fixture's placement second, because the
        // element offset is relative to the fixture. The box is copied for each element since
        // transform changes it in place.
        element.transform (placementMatrix * getElementTransform (e));
        box.extendWithBox (element);
    }
    return box;
}

Canvas* StandardFixture::getCanvasOf (qel::Object* object)
{
    // Climbs from the object towards the fixture to learn whether it lies inside uvCoordinates.
    // Such an object is measured against the type's content area; everything else, and a type
    // without a linked area, falls back to the canvas found from the fixture.
    for (auto* o = object; o != nullptr && o != this; o = o->getParent())
        if (o == &uvCoordinates)
        {
            auto* t = type.get();
            if (auto* canvas = dynamic_cast<Canvas*> (t != nullptr ? t->getLinkedContentArea() : nullptr))
                return canvas;
            break;
        }
    return findCanvas (this);
}

//==============================================================================
void ArrayFixture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ArrayFixture::count, "Precision3d", "count", { { "default", "{x=5,y=1,z=1,uniform=False}" } });
    c.variable (&ArrayFixture::centering, "Vector3d(Percentage)", "centering", { { "default", "{x=0.5,y=0.5,z=0.5}" } });
    c.variable (&ArrayFixture::spacing, "Size3d(Meters)", "spacing", { { "default", "{x=1.0,y=1.0,z=1.0}" } });
    c.variable (&ArrayFixture::dmxScanOrder, "ScanOrderWithDepth", "dmxScanOrder");
    c.variable (&ArrayFixture::maxFixturesPerDmxUniverse, "Option(StrictlyPositiveInteger)", "maxFixturesPerDmxUniverse");
}

ArrayFixture::ArrayFixture()
    : centering (qel::findClassByName ("Percentage"), 0.5, 0.5, 0.5)
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("Size3d(PositiveMeters)"))
        spacing.setClass (cls);
    spacing.setSize (1.0, 1.0, 1.0);
    count.uniform.setValue (false, false);
    count.x.setValue (5, false);
    count.y.setValue (1, false);
    count.z.setValue (1, false);
}

glm::ivec3 ArrayFixture::getCounts() const
{
    return { count.x.getValue(), count.y.getValue(), count.z.getValue() };
}

glm::ivec3 ArrayFixture::getCell (int i) const
{
    // Elements count along x first, then y, then z. In a 5 × 2 × 3 array a layer holds 10, so
    // element 13 is 3 within layer 1 and gets cell (3, 0, 1). The max calls keep a zero count from
    // causing a division by zero.
    const auto n = getCounts();
    const int layerSize = std::max (n.x * n.y, 1);
    const int inLayer = i % layerSize;
    return { inLayer % std::max (n.x, 1), inLayer / std::max (n.x, 1), i / layerSize };
}

int ArrayFixture::getNumElements() const
{
    const auto n = glm::i64vec3 (getCounts());
    // Clips instead of wrapping: 2000 × 2000 × 2000 is 8,000,000,000 and returns 2,147,483,647,
    // which the pixel limit can then still reject.
    return (int) std::min<std::int64_t> (n.x * n.y * n.z, std::numeric_limits<int>::max());
}

glm::mat4 ArrayFixture::getElementTransform (int element) const
{
    const auto n = getCounts();
    const auto cell = getCell (element);
    const glm::vec3 s = spacing.getVector();
    const glm::vec3 c = centering.getVector();
    // Centering picks the point of the array that sits at the fixture's origin: with 5 elements 1
    // m apart and 0.5, x runs from -2 to 2; with 0 it runs from 0 to 4. The z signs are reversed
    // because later layers go towards -z.
    const glm::vec3 t (s.x * ((float) cell.x - (float) (n.x - 1) * c.x), s.y * ((float) cell.y - (float) (n.y - 1) * c.y), s.z * ((float) -cell.z + (float) (n.z - 1) * c.z));
    return glm::translate (glm::mat4 (1.0f), t);
}

glm::ivec2 ArrayFixture::getElementGridPosition (int element) const
{
    const auto cell = getCell (element);
    // Each layer is shifted right by a full row of count.x cells, so cell (3, 0, 1) of a 5-wide
    // array lands in column 8. getGridSize must use the same layout, with a width of x times z.
    return { cell.x + count.x.getValue() * cell.z, cell.y };
}

glm::ivec2 ArrayFixture::getGridSize() const
{
    const auto n = glm::i64vec3 (getCounts());
    return { (int) std::min<std::int64_t> (n.x * n.z, std::numeric_limits<int>::max()), (int) n.y };
}

unsigned ArrayFixture::getElementDmxIndex (int element) const
{
    const auto n = getCounts();
    const auto cell = getCell (element);
    // encodeDmx uses this as a position in a list of getNumElements slots, so the scan order must
    // give each cell its own index below that number for every element to be sent.
    return dmxScanOrder.getScanIndex (cell.x, cell.y, cell.z, n.x, n.y, n.z);
}

int ArrayFixture::computeMaxElementsPerUniverse() const
{
    auto* t = getStandardType();
    const int f = t != nullptr ? t->dmxFootprint.getValue() : 0;
    const int held = maxFixturesPerDmxUniverse->getValue();
    // With a footprint of 150 a universe takes 512 / 150 = 3 elements. A held 4 would need 600
    // channels and gives 3, while a held 2 stands. A footprint of 0, as without a type, skips the
    // division and returns the held value.
    if (f != 0 && (! maxFixturesPerDmxUniverse.isEnabled() || (std::int64_t) f * held > 512))
        return 512 / f;
    return held;
}

unsigned ArrayFixture::getMaxElementsPerUniverse() const
{
    // What postUpdate keeps in the held value: the bank may address the array before the array's
    // own postUpdate has run in a frame (the first one after loading, say).
    return (unsigned) computeMaxElementsPerUniverse();
}

void ArrayFixture::postUpdate (FrameInformation& frame)
{
    const int m = computeMaxElementsPerUniverse();
    auto& held = *maxFixturesPerDmxUniverse.get();
    // Writes only on a difference. childChanged turns a change of this option into an address
    // report, so an unconditional write could invalidate the addresses in every frame.
    if (held.getValue() != m)
    {
        qel::VolatileTransactionBuilder transaction (maxFixturesPerDmxUniverse);
        held.setValue (m);
    }
    StandardFixture::postUpdate (frame);
}

void ArrayFixture::childChanged (qel::Object* child, qel::Object* origin)
{
    // The count changes both where elements sit and how many channels they take. Spacing and
    // centering feed only getElementTransform, so the addresses can stay. The base class has no
    // branch for these members and does not report them twice.
    if (child == &count)
        report ("CA");
    else if (child == &spacing || child == &centering)
        report ("C");
    else if (child == &dmxScanOrder || child == &maxFixturesPerDmxUniverse)
        report ("A");
    StandardFixture::childChanged (child, origin);
}

} // namespace vimor
