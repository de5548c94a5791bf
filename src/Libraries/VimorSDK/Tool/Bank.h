// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Tool.h"

namespace vimor
{
/** A tool holding items, such as the animations or parameters of its owner. */
class Bank : public Tool
{
    QEL_OBJECT (Bank, Tool)

public:
    /** An active, empty bank. */
    Bank() = default;

    /** The vector holding the bank's items. */
    virtual qel::ObjectOwnedVector& getItems() = 0;
    /** Whether presets of the bank's owner may record the bank. True here. */
    virtual bool canHavePresets() const;
};

} // namespace vimor
