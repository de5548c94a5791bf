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

    /** Declares canHavePresets "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** The legacy "editionMode" (a plain value) is accepted and ignored; other names load as for
        an element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

} // namespace vimor
