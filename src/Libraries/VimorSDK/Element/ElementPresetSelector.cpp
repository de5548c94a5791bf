// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPresetSelector.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
namespace
{
/** Opens a section of the current context for the scope. */
class PresetSection
{
public:
    explicit PresetSection (const juce::String& name) : context (*qel::getExecutionContext()) { context.beginSection (name); }
    ~PresetSection() { context.endSection(); }
    PresetSection (const PresetSection&) = delete;
    PresetSection& operator= (const PresetSection&) = delete;

private:
    qel::ExecutionContext& context;
};
} // namespace

void ElementPresetSelector::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetSelector::libraryName, "String", "libraryName");
    c.variable (&ElementPresetSelector::presetName, "String", "presetName");
    c.variable (&ElementPresetSelector::defaultPreset, "ElementDefaultPreset", "defaultPreset");
}

ElementPresetSelector::ElementPresetSelector()
{
    for (qel::Object* member : { (qel::Object*) &libraryName, (qel::Object*) &presetName, (qel::Object*) &defaultPreset, (qel::Object*) &selectedPreset })
        member->setParent (this);
    selectedPreset.set (&defaultPreset, false);
}

bool ElementPresetSelector::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "currentPreset")
    {
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
            return false;
        if (importer.getNumVariables() == 2)
        {
            auto* library = importer.getVariablePointer (0);
            if (library != nullptr && library->getType() == qel::State::Type::stringType)
                libraryName.setValue (library->getString(), true);
            auto* preset = importer.getVariablePointer (1);
            if (preset != nullptr && preset->getType() == qel::State::Type::stringType)
                presetName.setValue (preset->getString(), true);
        }
        return true;
    }
    if (name == "name")
        return true;
    return qel::PresetSelector::loadVariable (importer, name);
}

void ElementPresetSelector::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::PresetSelector::childChanged (child, origin);
    if (writingNames || (child != &libraryName && child != &presetName) || ! isUserInterfaceThread())
        return;
    if (libraryName.getValue().isNotEmpty())
    {
        if (presetName.getValue().isNotEmpty())
            setPreset (libraryName.getValue() + "/" + presetName.getValue(), true);
    }
    else if (presetName.getValue() == "Default")
    {
        setPreset ("Default/Default", true);
    }
}

bool ElementPresetSelector::recordsChangesAsWhole() const
{
    return true;
}

void ElementPresetSelector::getPresetNames (std::vector<juce::String>&)
{
    // The names come from the preset libraries; without them there is nothing to list.
    if (findElementPresetLibraries() == nullptr)
        return;
}

void ElementPresetSelector::setPreset (const juce::String& name, bool apply)
{
    if (findElementPresetLibraries() == nullptr)
        return;
    const auto [libraryPart, presetPart] = splitPresetName (name);
    if (libraryPart == "Default" && presetPart == "Default")
        selectPreset (defaultPreset, libraryPart, presetPart, apply);
}

void ElementPresetSelector::savePreset()
{
    if (! isUserInterfaceThread())
        return;
    PresetSection section ("Save preset");

    juce::String name;
    if (auto* selected = getSelectedPreset())
        name = selected->getFriendlyName() + " 2";
    if (! qel::getExecutionContext()->askText ("Enter the name of your preset:", name))
        return;

    auto* element = getElement();
    if (element == nullptr || element->getClass() == nullptr || findElementPresetLibraries() == nullptr)
        return;
}

void ElementPresetSelector::declareDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&libraryName);
    declarator.declareDependency (&presetName);
}

qel::Preset* ElementPresetSelector::getSelectedPreset()
{
    return selectedPreset.get();
}

juce::String ElementPresetSelector::getSelectedPresetName()
{
    if (presetName.getValue().isNotEmpty())
        return presetName.getValue();
    if (auto* selected = getSelectedPreset())
        return selected->name.getValue();
    return {};
}

bool ElementPresetSelector::acceptsObject (qel::Object& variable)
{
    auto* owner = variable.getParent();
    auto* transportClass = qel::findClassByName ("CueTransport");
    if (owner == nullptr || transportClass == nullptr || ! owner->isInstanceOf (transportClass))
        return true;
    return dynamic_cast<qel::Trigger*> (&variable) == nullptr && &variable != owner->findVariable ("position");
}

qel::Object* ElementPresetSelector::getTarget()
{
    return getElement();
}

void ElementPresetSelector::collectPresetVariables (qel::VariableDependenciesDeclarator& declarator)
{
    auto* element = getElement();
    if (element == nullptr)
        return;
    for (int i = 0; i < element->getNumVariables(); ++i)
        if (isVariableInPresets (*element, i))
            declarator.declareDependency (element->getVariable (i));
}

bool ElementPresetSelector::isEnabled()
{
    return getSelectedPreset() != &defaultPreset;
}

void ElementPresetSelector::collectPresetNamesByLibrary (qel::Class&, std::vector<juce::String>&)
{
    // The names come from the preset libraries; without them there is nothing to list.
    if (findElementPresetLibraries() == nullptr)
        return;
}

bool ElementPresetSelector::hasPresets (qel::Class&)
{
    // Presets live in the preset libraries only; none are found, so no class has any.
    return false;
}

ElementPresets* ElementPresetSelector::getOrCreateUserPresets()
{
    // The user's presets are a preset library's; none is found.
    return nullptr;
}

Element* ElementPresetSelector::getElement() const
{
    if (auto* element = findParentOfClass<Element> (2))
        return element;
    qel::getExecutionContext()->error ("ElementPresetSelector::getElement() do not findParentOfClass Element: bad karma");
    return nullptr;
}

void ElementPresetSelector::selectPreset (qel::Preset& target, const juce::String& libraryPart, const juce::String& presetPart, bool apply)
{
    if (getSelectedPreset() == &target)
        return;
    if (hasFlag (flagVisited))
    {
        selectedPreset.set (&target, false);
        return;
    }

    auto* element = getElement();
    qel::TransactionBuilder guard ("Set preset '" + target.name.getValue() + "' on " + (element != nullptr ? element->toString() : juce::String()), *this);
    guard.addObject (libraryName, false);
    guard.addObject (presetName, false);
    writingNames = true;
    libraryName.setValue (libraryPart, true);
    presetName.setValue (presetPart, true);
    selectedPreset.set (&target, false);
    if (apply && element != nullptr)
        target.applyTo (*element, &guard);
    setModified (false);
    writingNames = false;
}

//==============================================================================
ElementPresetLibraries* findElementPresetLibraries()
{
    // The libraries are reached through the user interface's service; none is declared yet.
    return nullptr;
}

std::pair<juce::String, juce::String> splitPresetName (const juce::String& text)
{
    const int slash = text.indexOfChar ('/');
    if (slash < 0)
        return { "Default", text };
    return { text.substring (0, slash), text.substring (slash + 1) };
}

bool isUserInterfaceThread()
{
    auto* program = qel::getProgram();
    auto* service = qel::getCurrentService();
    return program != nullptr && service != nullptr && service == program->findServiceByName ("userinterface");
}

} // namespace vimor
