// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"

namespace vimor
{
/** An input channel of the engine's audio input device, by name. */
class AudioInputChannelChoice : public qel::ConfigurableString
{
    QEL_OBJECT (AudioInputChannelChoice, qel::ConfigurableString)

public:
    /** Declares the friendly name. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** No channel. */
    AudioInputChannelChoice() : qel::ConfigurableString (staticMetaClass, {}) {}

    /** The names of the input channels of the engine's audio input device; none without one. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** The index of the channel named like the value, or -1. */
    int getSelectedChannelIndex() const;
};

/** A graphics window of the engine configuration, by name, or "<No Output>". */
class GraphicsWindowChoice : public qel::ConfigurableString
{
    QEL_OBJECT (GraphicsWindowChoice, qel::ConfigurableString)

public:
    /** No window. */
    GraphicsWindowChoice() : qel::ConfigurableString (staticMetaClass, {}) {}

    /** "<No Output>", then the engine configuration's graphics windows. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Whether the value is empty or "<No Output>". */
    bool isNoOutput() const;
};

} // namespace vimor
