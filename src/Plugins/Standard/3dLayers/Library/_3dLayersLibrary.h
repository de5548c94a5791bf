// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/** The enumeration class "ReferentialChoice": the values of the C++ ReferentialChoice (vertex,
    world, camera, sphericalCamera), in which frame a component places or tests what it does. */
class ReferentialChoiceEnumeration : public qel::Enumeration
{
    QEL_OBJECT (ReferentialChoiceEnumeration, qel::Enumeration)

public:
    /** vertex. */
    ReferentialChoiceEnumeration() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds the four values, without labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The 3D layer plugin's root library "3dLayers": registers ReferentialChoice, creates its thirteen
    child libraries, then registers the converters between 3D element kinds. The library base
    removes the children, then the classes, last first.

    @code
    auto* plugin = vimor::create3dLayersLibrary();
    plugin->initialize();
    qel::getTopLevelLibrary().addChildLibrary (plugin);
    @endcode
*/
class _3dLayersLibrary : public PluginLibrary
{
public:
    /** Registers the enumeration, the children and the converters, in that order. */
    _3dLayersLibrary();

    /** "3dLayers". */
    juce::String getName() const override;
    /** "3d Layer Library". */
    juce::String getDescription() const override;
    /** "3d Layer Library" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);
};

/** A new 3D layer plugin library; null when it cannot be allocated. */
PluginLibrary* create3dLayersLibrary();

} // namespace vimor
