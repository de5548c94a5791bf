// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Plugins/Standard/3dLayers/Collider/_3dLayersColliderLibrary.h"
#include "Plugins/Standard/3dLayers/Colorizer/_3dLayersColorizerLibrary.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/_3dLayersDirectionalMapLibrary.h"
#include "Plugins/Standard/3dLayers/FileFormat/_3dLayersFileFormatLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/ReferencedGeometryNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/_3dLayersGeneratorLibrary.h"
#include "Plugins/Standard/3dLayers/Light/_3dLayersLightLibrary.h"
#include "Plugins/Standard/3dLayers/Mask/_3dLayersMaskLibrary.h"
#include "Plugins/Standard/3dLayers/Mapping/_3dLayersMappingLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Library/_3dLayersModifierLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/_3dLayersParticleLibrary.h"
#include "Plugins/Standard/3dLayers/Placement/_3dLayersPlacementLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/_3dLayersRendererLibrary.h"
#include "Plugins/Standard/3dLayers/Sampler/_3dLayersSamplerLibrary.h"
#include "Plugins/Standard/3dLayers/Library/Scene3dFileConverters.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersConverters.h"

#include <new>

namespace vimor
{
// The numbers are given explicitly and must stay equal to those of the C++ ReferentialChoice;
// inserting a value must not renumber the others. The enumeration's constructor passes 0, which is
// why vertex is its default.
void ReferentialChoiceEnumeration::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("vertex", 0);
    cls.addValue ("world", 1);
    cls.addValue ("camera", 2);
    cls.addValue ("sphericalCamera", 3);
}

_3dLayersLibrary::_3dLayersLibrary()
{
    // Declared before the child libraries are created, so that the name can already be resolved
    // when they declare their own classes.
    qel::declareEnumeration<ReferentialChoiceEnumeration> (*this, "ReferentialChoice");
    // Each entry pairs a name with a factory function, so nothing is created until the table is
    // handed to addChildLibraries.
    static constexpr ChildLibrary children[] = {
        { "Sampler", &create3dLayersSamplerLibrary },
        { "Collider", &create3dLayersColliderLibrary },
        { "Colorizer", &create3dLayersColorizerLibrary },
        { "Particle", &create3dLayersParticleLibrary },
        { "Generator", &create3dLayersGeneratorLibrary },
        { "Mask", &create3dLayersMaskLibrary },
        { "Modifier", &create3dLayersModifierLibrary },
        { "DirectionalMap", &create3dLayersDirectionalMapLibrary },
        { "Light", &create3dLayersLightLibrary },
        { "Renderer", &create3dLayersRendererLibrary },
        { "Placement", &create3dLayersPlacementLibrary },
        { "Mapping", &create3dLayersMappingLibrary },
        { "FileFormat", &create3dLayersFileFormatLibrary },
    };
    // Has to come before the converters: the lookups by name further down can only find a class
    // that a child library registers once that child exists. Moved below them, the targets could
    // fall back to their base classes.
    addChildLibraries (children);

    // The last argument describes the conversion to the registry. OwnedPointerConverter names the
    // pointed classes on both sides, while Converter names complete value types and so spells a
    // pointer out as OwnedPointer(...).
    qel::declareClass<NodeGeneratorToNode> (*this, "NodeGeneratorToNode", "OwnedPointerConverter({sourcePointed=NodeGenerator, targetPointed=Node})");
    qel::declareClass<NodeGeneratorToDocument> (*this, "NodeGeneratorToDocument",
                                                "OwnedPointerConverter({sourcePointed=NodeGenerator, targetPointed=Document(LayerGenerator)})");
    qel::declareClass<FileToReferencedGeometryNodeGenerator> (*this, "FileToReferencedGeometryNodeGenerator",
                                                              "Converter({source=File, target=OwnedPointer(ReferencedGeometryNodeGenerator)})");
    qel::declareClass<NodeGeneratorToOwnedNodeGenerator> (*this, "NodeGeneratorToOwnedNodeGenerator",
                                                          "OwnedPointerConverter({sourcePointed=NodeGenerator, targetPointed=OwnedNodeGenerator})");
    qel::declareClass<Group3dToDocument> (*this, "Group3dToDocument", "OwnedPointerConverter({sourcePointed=Group3d, targetPointed=Document(LayerGenerator)})");
    qel::declareClass<Scene3dFileToGroup3d> (*this, "Scene3dFileToGroup3d", "Converter({source=Scene3dFile, target=OwnedPointer(Group3d)})");
    // A converter class initialises once: while the class it creates by name is not registered,
    // its target is the nearest registered base, so that the converter exists all the same.
    auto target = [] (const char* name, const char* fallback) { return juce::String ("OwnedPointer(") + (qel::findClassByName (name) != nullptr ? name : fallback) + ")"; };
    // With ReferenceRenderable registered the target reads OwnedPointer(ReferenceRenderable),
    // otherwise OwnedPointer(Renderable). The choice is made once, here; registering the class
    // later does not change it.
    qel::declareClass<Scene3dFileToReferenceRenderable> (*this, "Scene3dFileToReferenceRenderable",
                                                         "Converter({source=Scene3dFile, target=" + target ("ReferenceRenderable", "Renderable") + "})");
    // The same choice between File3dNodeGenerator and NodeGenerator. The lambda returns a
    // juce::String, which is what allows the literals on either side to be joined with +.
    qel::declareClass<Scene3dFileToReferencedNodeGenerator> (*this, "Scene3dFileToReferencedNodeGenerator",
                                                             "Converter({source=Scene3dFile, target=" + target ("File3dNodeGenerator", "NodeGenerator") + "})");
    // In C++ both sides are plain qel::Trigger; only this text narrows the target to
    // MakeCurrentCameraTrigger.
    qel::declareClass<TriggerToMakeCurrentCameraTrigger> (*this, "TriggerToMakeCurrentCameraTrigger", "Converter({source=Trigger, target=MakeCurrentCameraTrigger})");
    // The target is a matrix value, not a pointed object, so the Converter form is used although
    // the source is an owned pointer.
    qel::declareClass<Placement3dOwnedPointerToMatrix4d> (*this, "Placement3dOwnedPointerToMatrix4d", "Converter({source=OwnedPointer(Placement3d), target=Matrix4d})");
}

juce::String _3dLayersLibrary::getName() const
{
    return "3dLayers";
}

juce::String _3dLayersLibrary::getDescription() const
{
    // Asks for the one language code that has a text, so the result is not empty.
    return getDescription ("us-en");
}

juce::String _3dLayersLibrary::getDescription (const juce::String& languageCode)
{
    // The comparison is exact and case-sensitive: "en" or "US-EN" gives the empty string, with no
    // fallback to English.
    return languageCode == "us-en" ? "3d Layer Library" : juce::String();
}

PluginLibrary* create3dLayersLibrary()
{
    // The constructor does all the registering, so this call also creates the child libraries. The
    // nothrow form covers only the allocation of the library object itself; an exception from the
    // constructor would still reach the caller.
    return new (std::nothrow) _3dLayersLibrary();
}

} // namespace vimor
