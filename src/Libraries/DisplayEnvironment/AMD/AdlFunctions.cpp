// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AdlFunctions.h"

#include "Platform/SharedLibrary.h"

#include <cstdlib>

namespace kedid
{
const char* const adlLibraryName = "libatiadlxx.so";

AdlFunctions::AdlFunctions() = default;
AdlFunctions::~AdlFunctions() = default;

AdlFunctions::AdlFunctions (const AdlFunctions& other)
{
    *this = other;
}

AdlFunctions& AdlFunctions::operator= (const AdlFunctions& other)
{
    if (this == &other)
        return *this;
    ADL2_Main_Control_Create = other.ADL2_Main_Control_Create;
    ADL2_Main_Control_Refresh = other.ADL2_Main_Control_Refresh;
    ADL2_Main_Control_Destroy = other.ADL2_Main_Control_Destroy;
    ADL2_Adapter_NumberOfAdapters_Get = other.ADL2_Adapter_NumberOfAdapters_Get;
    ADL2_Adapter_AdapterInfo_Get = other.ADL2_Adapter_AdapterInfo_Get;
    ADL2_Adapter_ConnectionState_Get = other.ADL2_Adapter_ConnectionState_Get;
    ADL2_Adapter_ConnectionData_Get = other.ADL2_Adapter_ConnectionData_Get;
    ADL2_Adapter_ConnectionData_Set = other.ADL2_Adapter_ConnectionData_Set;
    ADL2_Adapter_SupportedConnections_Get = other.ADL2_Adapter_SupportedConnections_Get;
    ADL2_Adapter_EmulationMode_Set = other.ADL2_Adapter_EmulationMode_Set;
    ADL2_Adapter_ConnectionData_Remove = other.ADL2_Adapter_ConnectionData_Remove;
    ADL2_Adapter_BoardLayout_Get = other.ADL2_Adapter_BoardLayout_Get;
    ADL2_Adapter_Active_Get = other.ADL2_Adapter_Active_Get;
    ADL2_Adapter_ID_Get = other.ADL2_Adapter_ID_Get;
    ADL2_Adapter_Active_Set = other.ADL2_Adapter_Active_Set;
    ADL2_Adapter_Primary_Set = other.ADL2_Adapter_Primary_Set;
    ADL2_Adapter_EDIDManagement_Caps = other.ADL2_Adapter_EDIDManagement_Caps;
    ADL2_Display_DisplayInfo_Get = other.ADL2_Display_DisplayInfo_Get;
    ADL2_Display_Modes_Get = other.ADL2_Display_Modes_Get;
    ADL2_Display_DisplayMapConfig_Get = other.ADL2_Display_DisplayMapConfig_Get;
    ADL2_Display_DisplayMapConfig_Set = other.ADL2_Display_DisplayMapConfig_Set;
    ADL2_Display_Modes_Set = other.ADL2_Display_Modes_Set;
    ADL2_Adapter_MemoryInfo_Get = other.ADL2_Adapter_MemoryInfo_Get;
    loaded = other.loaded;
    injected = other.injected;
    return *this;
}

bool AdlFunctions::load()
{
    if (injected)
    {
        loaded = ADL2_Display_Modes_Set != nullptr && ADL2_Adapter_MemoryInfo_Get != nullptr;
        return loaded;
    }
    library = std::make_unique<platform::SharedLibrary>();
    if (! library->open (adlLibraryName))
        library->open (adlLibraryName);
    // The library's record layouts are unknown here: a library that is present is not driven.
    library.reset();
    loaded = false;
    return false;
}

bool AdlFunctions::createContext (AdlContext& context) const
{
    context = nullptr;
    if (call (ADL2_Main_Control_Create, &adlAllocate, 1, &context) != ADL_OK)
    {
        context = nullptr;
        return false;
    }
    return true;
}

bool AdlFunctions::refresh (AdlContext context) const
{
    return context != nullptr && call (ADL2_Main_Control_Refresh, context) == ADL_OK;
}

bool AdlFunctions::destroyContext (AdlContext context) const
{
    return context == nullptr || call (ADL2_Main_Control_Destroy, context) == ADL_OK;
}

void* adlAllocate (int size)
{
    return size > 0 ? std::malloc ((size_t) size) : nullptr;
}

void adlRelease (void* memory)
{
    std::free (memory);
}

std::string adlResultName (int result)
{
    switch (result)
    {
        case ADL_OK_WARNING: return "ADL_OK_WARNING";
        case ADL_OK_MODE_CHANGE: return "ADL_OK_MODE_CHANGE";
        case ADL_OK_RESTART: return "ADL_OK_RESTART";
        case ADL_ON_WAIT: return "ADL_ON_WAIT";
        case ADL_ERR: return "ADL_ERR";
        case ADL_ERR_NOT_INIT: return "ADL_ERR_NOT_INIT";
        case ADL_ERR_INVALID_PARAM: return "ADL_ERR_INVALID_PARAM";
        case ADL_ERR_INVALID_PARAM_SIZE: return "ADL_ERR_INVALID_PARAM_SIZE";
        case ADL_ERR_INVALID_ADL_IDX: return "ADL_ERR_INVALID_ADL_IDX";
        case ADL_ERR_INVALID_CONTROLLER_IDX: return "ADL_ERR_INVALID_CONTROLLER_IDX";
        case ADL_ERR_INVALID_DIPLAY_IDX: return "ADL_ERR_INVALID_DIPLAY_IDX";
        case ADL_ERR_NOT_SUPPORTED: return "ADL_ERR_NOT_SUPPORTED";
        case ADL_ERR_NULL_POINTER: return "ADL_ERR_NULL_POINTER";
        case ADL_ERR_DISABLED_ADAPTER: return "ADL_ERR_DISABLED_ADAPTER";
        case ADL_ERR_INVALID_CALLBACK: return "ADL_ERR_INVALID_CALLBACK";
        case ADL_ERR_RESOURCE_CONFLICT: return "ADL_ERR_RESOURCE_CONFLICT";
        case ADL_ERR_SET_INCOMPLETE: return "ADL_ERR_SET_INCOMPLETE";
        case ADL_ERR_NO_XDISPLAY: return "ADL_ERR_NO_XDISPLAY";
        default: return std::to_string (result);
    }
}

std::string adlResultMessage (int result)
{
    switch (result)
    {
        case ADL_OK_WARNING: return "Execution is ok, but with warning.";
        case ADL_OK_RESTART: return "Need to restart.";
        case ADL_ON_WAIT: return "Need to wait.";
        case ADL_ERR_NOT_SUPPORTED: return "The function is not supported by your driver or your settings are wrong, please check them.";
        case ADL_ERR: return "Fail to call driver function. Please check your settings.";
        default: return {};
    }
}

} // namespace kedid
