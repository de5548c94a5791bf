// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/SuccessStatus.h"

namespace vimor
{
class ControlDevice;

/** One controller of a control device; identifiers compare as objects do. */
class ControllerIdentifier : public qel::Object
{
    QEL_OBJECT (ControllerIdentifier, qel::Object)

public:
    /** The class of the controller's values. */
    virtual qel::Class* getValueClass() const = 0;

    /** True without device, when the device names no identifier class or this identifier's class
        inherits from it; else sets an error on status and returns false. */
    bool checkDevice (ControlDevice* device, qel::SuccessStatus& status) const;
};

} // namespace vimor
