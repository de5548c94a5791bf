// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"

namespace vimor
{
/**
    The play settings every animation has: its launch mode (what activation, preload and the
    owning element's intensity do to its transport) and its reset event.
*/
class AnimationPlayParameters : public qel::Object
{
    QEL_OBJECT (AnimationPlayParameters, qel::Object)

public:
    /** Declares launchMode and resetEvent. */
    static void declareVariables (qel::DeclarationContext& c);

    /** manual, reset at preload. */
    AnimationPlayParameters();

    /** A saved "deactivateAtEnd" is accepted and ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** What activation and intensity do to the transport. */
    AnimationLaunchMode launchMode;
    /** When a reset happens by itself. */
    ResetEvent resetEvent;
};

} // namespace vimor
