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
    child libraries in the order of childLibraryNames (a child whose component does not exist yet
    is an empty library of its name), then registers the converters between 3D element kinds.
    Destruction removes the converters last first, the children by name last first, then the
    enumeration.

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
    /** Removes them in the reverse order. */
    ~_3dLayersLibrary() override;

    /** "3dLayers". */
    juce::String getName() const override;
    /** "3d Layer Library". */
    juce::String getDescription() const override;
    /** "3d Layer Library" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);

    /** The names of the child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Sampler", "Collider", "Colorizer", "Particle", "Generator", "Mask", "Modifier",
                                                         "DirectionalMap", "Light", "Renderer", "Placement", "Mapping", "FileFormat" };
    /** The converter classes in the order of their registration. */
    static constexpr const char* converterNames[] = { "NodeGeneratorToNode", "NodeGeneratorToDocument", "FileToReferencedGeometryNodeGenerator", "NodeGeneratorToOwnedNodeGenerator", "Group3dToDocument",
                                                      "Scene3dFileToGroup3d", "Scene3dFileToReferenceRenderable", "Scene3dFileToReferencedNodeGenerator",
                                                      "TriggerToMakeCurrentCameraTrigger", "Placement3dOwnedPointerToMatrix4d" };
};

/** A new 3D layer plugin library; null when it cannot be allocated. */
PluginLibrary* create3dLayersLibrary();

} // namespace vimor
