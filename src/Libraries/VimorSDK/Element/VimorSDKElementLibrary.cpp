// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementBaker.h"
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"

namespace vimor
{
// Registers the element component's classes, one enumeration and two class generators by name, and
// takes them down again on destruction. Base classes are given as text expressions, some of them
// naming classes registered earlier in this same constructor, so the order of the rows matters.
// The destructor removes the last registrations by hand, because generators and classes alternate
// there, and then empties the class list from its end.
VimorSDKElementLibrary::VimorSDKElementLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    qel::declareClass<ElementPreset> (*this, "ElementPreset", "Preset");
    qel::declareClass<ElementDefaultPreset> (*this, "ElementDefaultPreset", "Preset");
    qel::declareClass<ElementPresets> (*this, "ElementPresets", "ObjectPresets");
    qel::declareClass<ElementPresetSelector> (*this, "ElementPresetSelector", "PresetSelector");
    qel::declareClass<ElementPresetLibraryFile> (*this, "ElementPresetLibraryFile", "CompositeFile");
    // The expression names ElementPresets as its value class, so this row has to follow that
    // class's own.
    qel::declareClass<ElementPresetsMap> (*this, "ElementPresetsMap", "Map({key=ClassObject, value=ElementPresets})");
    qel::declareClass<ElementPresetLibrary> (*this, "ElementPresetLibrary", "Object");
    qel::declareClass<ElementPresetLibraries> (*this, "ElementPresetLibraries", "Object");
    qel::declareClass<ElementBaker> (*this, "ElementBaker", "Object", { .isAbstract = true });
    // Comes before AnnotatedElement, Tool and the selection, whose base expressions name Element.
    qel::declareClass<Element> (*this, "Element", "Object", { .isAbstract = true });
    qel::declareClass<AnnotatedElement> (*this, "AnnotatedElement", "Element", { .isAbstract = true });
    qel::declareClass<ElementSelection> (*this, "ElementSelection", "Selection(Element)");
    // The three tool bases are abstract; DescriptionTool is the one tool registered here without
    // that flag.
    qel::declareClass<Tool> (*this, "Tool", "Element", { .isAbstract = true });
    qel::declareClass<ExposableTool> (*this, "ExposableTool", "Tool", { .isAbstract = true });
    qel::declareClass<ControlTool> (*this, "ControlTool", "Tool", { .isAbstract = true });
    qel::declareClass<DescriptionTool> (*this, "DescriptionTool", "Tool");
    qel::declareEnumeration<ElementReferenceLocation> (*this, "ElementReferenceLocation");
    qel::declareClass<ElementReferencerDynamicVariableVector> (*this, "ElementReferencerDynamicVariableVector", "DynamicVariableVector");
    qel::declareClass<ElementAddress> (*this, "ElementAddress", "Object");
    declareClassGenerator (*this, "ElementAddress", new ElementAddressClassGenerator());
    qel::declareClass<ElementReferencer> (*this, "ElementReferencer", "Object");
    // The generator's name differs from the class above it: expressions such as
    // "Referencer(Light)" use this name, not "ElementReferencer".
    declareClassGenerator (*this, "Referencer", new ReferencerClassGenerator());
}

VimorSDKElementLibrary::~VimorSDKElementLibrary()
{
    // Each generator goes right before the class it derives from.
    removeClassGenerator ("Referencer");
    // qel::classOf gives the class only while it is registered, so it is read here, before the
    // removal.
    removeClass (qel::classOf<ElementReferencer>());
    removeClassGenerator ("ElementAddress");
    // Taken as a copy, since removeClass changes the library's list during the loop, and taken
    // after ElementReferencer has gone so that it is not removed twice. The loop therefore goes on
    // with the classes registered before it.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKElementLibrary::getName() const
{
    return "Element";
}

} // namespace vimor
