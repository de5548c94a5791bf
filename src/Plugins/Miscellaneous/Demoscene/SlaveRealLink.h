// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A link source driven by its owner: each setSlaveValue sends the number through the link's
    modifiers to its targets and shows it as the read-only value. A music link holds twelve of
    them, one per analysed quantity.

    @code
    link.targets.append (opacityTarget, true);
    link.setSlaveValue (0.5);   // every frame, changed or not
    @endcode
*/
class SlaveRealLink : public Element, public LinkHost
{
    /** Declares value (read-only), modifiers and targets. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SlaveRealLink, Element);
    /** Value 0, no modifiers, no targets. */
    SlaveRealLink();
    /** Deletes the modifiers and the targets. */
    ~SlaveRealLink() override;

    /** Sends x to every active target (through the active modifiers), then shows it in value
        inside a volatile transaction. */
    void setSlaveValue (double x);

    /** The element's check; then the modifier chain must take a Real and the targets what the
        chain gives. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** False: not profiled per frame. */
    bool isFrameProfiled() const override { return false; }
    /** True, nothing to load. */
    bool preload() override { return true; }
    /** Nothing. */
    void unload() override {}
    /** True, nothing to start. */
    bool activate() override { return true; }
    /** Nothing. */
    void deactivate() override {}

    /** The last value sent. */
    qel::Real value;
    /** Applied to the value before the targets. */
    qel::OwnedVector<LinkModifier> modifiers;
    /** Where the value goes. */
    qel::OwnedVector<LinkTarget> targets;

private:
    qel::Real sent;
    ResolvedModifiers resolvedModifiers;
};

} // namespace vimor
