// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

namespace vimor
{
bool ControllerIdentifier::checkDevice (ControlDevice* device, qel::SuccessStatus& status) const
{
    if (device == nullptr)
        return true;
    auto* required = device->getControllerIdentifierClass();
    // An identifier without a class of its own is refused as soon as the device requires one. On
    // success status is left untouched, so an earlier error in it stays.
    if (required == nullptr || (getClass() != nullptr && getClass()->inheritsFrom (required)))
        return true;
    status.setError ("Device is not compatible with specified controller");
    return false;
}

} // namespace vimor
