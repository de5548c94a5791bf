// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AMDConcreteGraphicsEnvironment.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace kedid
{
namespace
{
// More adapter indices than any machine has: a larger count from the driver is not believed.
constexpr int maxAdapters = 256;

// Accepts only arrays of exactly 256 characters, so a field of another size does not compile. The
// length comes from the array itself, not from a terminator the driver may have left out.
std::string textOf (const char (&field)[256])
{
    // The search stops at the array's end: a field filled to its last byte gives 256 characters,
    // and an empty one gives an empty string.
    return std::string (field, ::strnlen (field, sizeof (field)));
}
} // namespace

AMDConcreteGraphicsEnvironment::AMDConcreteGraphicsEnvironment() = default;

AMDConcreteGraphicsEnvironment::AMDConcreteGraphicsEnvironment (const AdlFunctions& injectedFunctions)
    : adl (injectedFunctions)
{
    // The mark goes on this object's own copy of the table; the caller's stays as it was.
    adl.setInjected (true);
}

AMDConcreteGraphicsEnvironment::~AMDConcreteGraphicsEnvironment()
{
    // After deinitialize the context is null and the list empty, so an environment already shut
    // down is not shut down a second time here.
    if (context != nullptr || ! cards.empty())
        deinitialize();
}

GraphicsCard* AMDConcreteGraphicsEnvironment::getGraphicsCard (uint64_t index) const
{
    // The environment keeps ownership: the pointer is valid only until deinitialize clears the
    // list.
    return index < cards.size() ? cards[index].get() : nullptr;
}

// Goes by the return value, not by message: a skipped adapter leaves its text in message even when
// other cards make the result true, and a driver that reports no adapters gives false with message
// untouched.
bool AMDConcreteGraphicsEnvironment::initialize (std::string& message)
{
    if (! adl.load())
    {
        message = "No Support of AMD Display Library (for Ondrel Outputs)";
        return false;
    }
    if (! adl.createContext (context))
    {
        message = "Your graphic card can't give the necessary environment";
        return false;
    }
    int count = 0;
    int result = AdlFunctions::call (adl.ADL2_Adapter_NumberOfAdapters_Get, context, &count);
    std::vector<AdlAdapterInfo> adapters;
    if (result == ADL_OK && count > 0)
    {
        // Clamped before the resize, because the vector's length and the byte size given to the
        // driver both come from count. A reported 1000 becomes 256 for both.
        count = std::min (count, maxAdapters);
        adapters.resize ((size_t) count);
        result = AdlFunctions::call (adl.ADL2_Adapter_AdapterInfo_Get, context, adapters.data(), count * adlAdapterInfoSize);
    }
    // Tests whichever call ran last: the count when it failed or was not positive, else the
    // adapter list.
    if (result != ADL_OK)
    {
        message = "Faild to load the AMD graphics cards.\n" + adlResultMessage (result);
        return false;
    }
    for (int i = 0; i < (int) adapters.size(); ++i)
    {
        int identifier = 0;
        result = AdlFunctions::call (adl.ADL2_Adapter_ID_Get, context, i, &identifier);
        if (result != ADL_OK)
        {
            message = "Failed to initialize AMD graphic card " + std::to_string (i) + ".\n" + adlResultMessage (result);
            // One unreadable adapter does not cost the others; the loop goes on with the next
            // index.
            continue;
        }
        if (identifier == 0)
            continue;
        // Several adapter entries can carry the same identifier, and the first one stands for the
        // card. Identifiers 7, 7, 9 give two cards, made from indices 0 and 2.
        const bool known = std::any_of (cards.begin(), cards.end(), [identifier] (const auto& card) {
            return card->getIdentifier() == (uint32_t) identifier;
        });
        if (known)
            continue;
        auto card = std::make_unique<AMDGraphicsCard> (adl, i, identifier, textOf (adapters[(size_t) i].strAdapterName));
        // A card that fails to initialize undoes the whole start, unlike an unreadable identifier
        // above. It is not in the list yet, so it is released here by hand before deinitialize
        // takes care of the earlier cards and the context.
        if (! card->initialize())
        {
            message = "Failed to initialize AMD graphic card.\n";
            card->release();
            card.reset();
            deinitialize();
            return false;
        }
        cards.push_back (std::move (card));
    }
    return ! cards.empty();
}

// A failed release does not stop the teardown: the remaining cards and the context still get their
// turn, and the failure shows only in the result.
bool AMDConcreteGraphicsEnvironment::deinitialize()
{
    bool ok = true;
    for (auto& card : cards)
        if (! card->release())
            ok = false;
    cards.clear();
    if (! adl.destroyContext (context))
        ok = false;
    // Cleared even when the destruction failed, so that the destructor does not try the same
    // context again.
    context = nullptr;
    return ok;
}

bool AMDConcreteGraphicsEnvironment::printDisplayInformation()
{
    int count = 0;
    int result = AdlFunctions::call (adl.ADL2_Adapter_NumberOfAdapters_Get, context, &count);
    if (result != ADL_OK)
        std::cout << adlResultName (result) << "\n";
    AdlDisplayInfo* displays = nullptr;
    int numDisplays = 0;
    result = AdlFunctions::call (adl.ADL2_Display_DisplayInfo_Get, context, 0, &numDisplays, &displays, 0);
    if (result != ADL_OK)
    {
        adlRelease (displays);
        std::cout << adlResultName (result) << "\n";
        return true;
    }
    // The list can still be null after a successful call, so the pointer is tested along with the
    // count.
    for (int i = 0; displays != nullptr && i < numDisplays; ++i)
    {
        if ((displays[i].iDisplayInfoValue & adlDisplayMapped) == 0)
            continue;
        std::cout << "\n\n";
        printAdlDisplayInfo (std::cout, displays[i]);
        std::cout << "\n\n";
    }
    // The list was handed over by the driver call, so both this path and the failure path above
    // give it back.
    adlRelease (displays);
    return true;
}

// The text fields go through textOf, since streaming the raw arrays would read on until some zero
// byte turned up. Numbers are written as plain decimals, the mask and value bits included.
void printAdlDisplayInfo (std::ostream& stream, const AdlDisplayInfo& display)
{
    stream << "\tdisplayID : \n"
           << "\t\tiDisplayLogicalIndex : " << display.displayID.iDisplayLogicalIndex << "\n"
           << "\t\tiDisplayPhysicalIndex : " << display.displayID.iDisplayPhysicalIndex << "\n"
           << "\t\tiDisplayLogicalAdapterIndex : " << display.displayID.iDisplayLogicalAdapterIndex << "\n"
           << "\t\tiDisplayPhysicalAdapterIndex : " << display.displayID.iDisplayPhysicalAdapterIndex << "\n"
           << "\tiDisplayControllerIndex : " << display.iDisplayControllerIndex << " (Deprecated) \n"
           << "\tstrDisplayName : " << textOf (display.strDisplayName) << "\n"
           << "\tstrDisplayManufacturerName : " << textOf (display.strDisplayManufacturerName) << "\n"
           << "\tiDisplayType : " << display.iDisplayType << "\n"
           << "\tiDisplayOutputType : " << display.iDisplayOutputType << "\n"
           << "\tiDisplayConnector : " << display.iDisplayConnector << "\n"
           << "\tiDisplayInfoMask : " << display.iDisplayInfoMask << "\n"
           << "\tiDisplayInfoValue : " << display.iDisplayInfoValue << "\n";
}

// Writes every field whatever the platform; the marker line only tells the reader that the fields
// below it matter on Windows alone. A blank line closes the entry, so several adapters can be
// printed in a row.
void printAdlAdapterInfo (std::ostream& stream, const AdlAdapterInfo& adapter)
{
    stream << "\tiSize : " << adapter.iSize << "\n"
           << "\tiAdapterIndex : " << adapter.iAdapterIndex << "\n"
           << "\tstrUDID : " << textOf (adapter.strUDID) << "\n"
           << "\tiBusNumber : " << adapter.iBusNumber << "\n"
           << "\tiDeviceNumber : " << adapter.iDeviceNumber << "\n"
           << "\tiFunctionNumber : " << adapter.iFunctionNumber << "\n"
           << "\tiVendorID : " << adapter.iVendorID << "\n"
           << "\tstrAdapterName : " << textOf (adapter.strAdapterName) << "\n"
           << "\tstrDisplayName : " << textOf (adapter.strDisplayName) << "\n"
           << "\tiPresent : " << adapter.iPresent << "\n"
           << "\t/!\\Only for Windows :\n"
           << "\tiExist : " << adapter.iExist << "\n"
           << "\tstrDriverPath : " << textOf (adapter.strDriverPath) << "\n"
           << "\tstrDriverPathExt : " << textOf (adapter.strDriverPathExt) << "\n"
           << "\tstrPNPString : " << textOf (adapter.strPNPString) << "\n"
           << "\tiOSDisplayIndex : " << adapter.iOSDisplayIndex << "\n"
           << "\n";
}

} // namespace kedid
