// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "AdlTypes.h"

#include <memory>
#include <string>

namespace platform
{
class SharedLibrary;
} // namespace platform

namespace kedid
{
/** The name the AMD display library is looked up by, through the loader's standard search only. */
extern const char* const adlLibraryName;

/**
    The AMD display library's ADL2 functions, each possibly null, as the AMD environment calls
    them.

    load() opens the library by name. Its record layouts are not available to this build, so a
    library that is found is not driven: load() fails and the environment falls back. A table
    filled with functions over the engine's own records (a test's fake) can be injected instead;
    load() then succeeds when ADL2_Display_Modes_Set and ADL2_Adapter_MemoryInfo_Get are present.

    call() answers ADL_ERR_NOT_SUPPORTED for a function that is missing, so operations that need
    it fail with the driver's "not supported" message instead of calling null.

    @code
    kedid::AdlFunctions fake;
    fake.ADL2_Main_Control_Create = &FakeAdl::create;   // ... and the others a test needs
    kedid::AMDConcreteGraphicsEnvironment environment (fake);
    @endcode
*/
struct AdlFunctions
{
    int (*ADL2_Main_Control_Create) (AdlAllocateCallback callback, int connectedAdaptersOnly, AdlContext* context) = nullptr;
    int (*ADL2_Main_Control_Refresh) (AdlContext context) = nullptr;
    int (*ADL2_Main_Control_Destroy) (AdlContext context) = nullptr;
    int (*ADL2_Adapter_NumberOfAdapters_Get) (AdlContext context, int* count) = nullptr;
    int (*ADL2_Adapter_AdapterInfo_Get) (AdlContext context, AdlAdapterInfo* records, int sizeInBytes) = nullptr;
    int (*ADL2_Adapter_ConnectionState_Get) (AdlContext context, int adapterIndex, AdlDevicePort port, AdlConnectionState* state) = nullptr;
    int (*ADL2_Adapter_ConnectionData_Get) (AdlContext context, int adapterIndex, AdlDevicePort port, int query, AdlConnectionData* data) = nullptr;
    int (*ADL2_Adapter_ConnectionData_Set) (AdlContext context, int adapterIndex, AdlDevicePort port, AdlConnectionData data) = nullptr;
    int (*ADL2_Adapter_SupportedConnections_Get) (AdlContext context, int adapterIndex, AdlDevicePort port, AdlSupportedConnections* connections) = nullptr;
    int (*ADL2_Adapter_EmulationMode_Set) (AdlContext context, int adapterIndex, AdlDevicePort port, int mode) = nullptr;
    int (*ADL2_Adapter_ConnectionData_Remove) (AdlContext context, int adapterIndex, AdlDevicePort port) = nullptr;
    int (*ADL2_Adapter_BoardLayout_Get) (AdlContext context, int adapterIndex, int* validFlags, int* numSlots, AdlBracketSlotInfo** slots,
                                         int* numConnectors, AdlConnectorInfo** connectors) = nullptr;
    int (*ADL2_Adapter_Active_Get) (AdlContext context, int adapterIndex, int* status) = nullptr;
    int (*ADL2_Adapter_ID_Get) (AdlContext context, int adapterIndex, int* identifier) = nullptr;
    int (*ADL2_Adapter_Active_Set) (AdlContext context, int adapterIndex, int status, int* needRestart) = nullptr;
    int (*ADL2_Adapter_Primary_Set) (AdlContext context, int adapterIndex) = nullptr;
    int (*ADL2_Adapter_EDIDManagement_Caps) (AdlContext context, int adapterIndex, int* supported) = nullptr;
    int (*ADL2_Display_DisplayInfo_Get) (AdlContext context, int adapterIndex, int* count, AdlDisplayInfo** displays, int forceDetect) = nullptr;
    int (*ADL2_Display_Modes_Get) (AdlContext context, int adapterIndex, int displayIndex, int* count, AdlMode** modes) = nullptr;
    int (*ADL2_Display_DisplayMapConfig_Get) (AdlContext context, int adapterIndex, int* numMaps, AdlDisplayMap** maps, int* numTargets,
                                              AdlDisplayTarget** targets, int options) = nullptr;
    int (*ADL2_Display_DisplayMapConfig_Set) (AdlContext context, int adapterIndex, int numMaps, AdlDisplayMap* maps, int numTargets,
                                              AdlDisplayTarget* targets) = nullptr;
    int (*ADL2_Display_Modes_Set) (AdlContext context, int adapterIndex, int displayIndex, int numModes, AdlMode* modes) = nullptr;
    int (*ADL2_Adapter_MemoryInfo_Get) (AdlContext context, int adapterIndex, AdlMemoryInfo* info) = nullptr;

    /** Set by a successful load(). */
    bool loaded = false;

    AdlFunctions();
    ~AdlFunctions();
    /** Copies the function addresses (an injected table); the library stays with the original. */
    AdlFunctions (const AdlFunctions& other);
    /** Copies the function addresses (an injected table); the library stays with the original. */
    AdlFunctions& operator= (const AdlFunctions& other);

    /** Marks the table's functions as injected: load() then takes them instead of the library. */
    void setInjected (bool isInjected) noexcept { injected = isInjected; }
    /** Whether load() takes the injected functions. */
    bool isInjected() const noexcept { return injected; }

    /** Makes the table usable; see the class description. */
    bool load();
    /** Creates a context; on failure context is null. */
    bool createContext (AdlContext& context) const;
    /** Refreshes a context; false for a null one. */
    bool refresh (AdlContext context) const;
    /** Destroys a context; true for a null one. */
    bool destroyContext (AdlContext context) const;

    /** Calls a function of the table, or answers ADL_ERR_NOT_SUPPORTED when it is missing. */
    template <typename Function, typename... Arguments>
    static int call (Function* function, Arguments... arguments)
    {
        return function != nullptr ? function (arguments...) : ADL_ERR_NOT_SUPPORTED;
    }

private:
    bool injected = false;
    std::unique_ptr<platform::SharedLibrary> library;
};

/** The allocation callback handed to ADL: a plain heap allocation. */
void* adlAllocate (int size);
/** Releases memory that ADL returned. */
void adlRelease (void* memory);

/** The name of an ADL result code ("ADL_ERR_NOT_SUPPORTED"), or its decimal number. */
std::string adlResultName (int result);
/** The user message of an ADL result code, or an empty text. */
std::string adlResultMessage (int result);

} // namespace kedid
