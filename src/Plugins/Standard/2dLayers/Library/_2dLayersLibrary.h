// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The 2D layer plugin's root library "2dLayers": creates its twelve child libraries, then declares
    its own eleven classes (the element converters, then ReferenceRenderable and ReferenceScene);
    destruction removes the children, then the classes, last first. Brings FreeImage up in
    initialize and down in deinitialize.

    @code
    auto* plugin = vimor::create2dLayersPluginLibrary();
    plugin->initialize();
    qel::getTopLevelLibrary().addChildLibrary (plugin);
    @endcode
*/
class _2dLayersLibrary : public PluginLibrary
{
public:
    /** Creates the child libraries, then declares the classes, in order. */
    _2dLayersLibrary();

    /** "2dLayers". */
    juce::String getName() const override;
    /** "2d Layer Library". */
    juce::String getDescription() const override;
    /** "2d Layer Library" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);

    /** Initialises FreeImage with its outside plugin files off. */
    void initialize() override;
    /** De-initialises FreeImage. */
    void deinitialize() override;
};

/** A new 2D layer plugin library; null when it cannot be allocated. */
PluginLibrary* create2dLayersPluginLibrary();

} // namespace vimor
