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
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"

namespace vimor
{
namespace
{
/** Opens a section of the current context for the scope. */
class PresetSection
{
public:
    // The current context is dereferenced unchecked, so the calling thread must have one. The
    // destructor closes the section, which keeps sections balanced on early returns; copying is
    // disabled because a copy would close the same section twice.
    explicit PresetSection (const juce::String& name) : context (*qel::getExecutionContext()) { context.beginSection (name); }
    ~PresetSection() { context.endSection(); }
    PresetSection (const PresetSection&) = delete;
    PresetSection& operator= (const PresetSection&) = delete;

private:
    qel::ExecutionContext& context;
};
} // namespace

// The selection itself (selectedPreset and defaultSelected) is not declared. The two names stand
// for it, and childChanged turns them back into a preset when they are edited from outside.
void ElementPresetSelector::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetSelector::libraryName, "String", "libraryName");
    c.variable (&ElementPresetSelector::presetName, "String", "presetName");
    c.variable (&ElementPresetSelector::defaultPreset, "ElementDefaultPreset", "defaultPreset");
}

ElementPresetSelector::ElementPresetSelector()
{
    qel::parentDeclaredMembers (*this);
}

// Keeps the selection in two parts: defaultSelected for the selector's own default preset,
// selectedPreset for another one. Passing null leaves the flag false and nothing watched, so
// getSelectedPreset then answers null.
void ElementPresetSelector::choosePreset (qel::Preset* preset)
{
    // The default preset lives as long as this selector: it needs no watching.
    defaultSelected = preset == &defaultPreset;
    auto* watched = defaultSelected ? nullptr : preset;
    // Most elements keep the default preset: their selectors make no pointer.
    if (selectedPreset == nullptr)
    {
        // With no pointer made yet, the flag alone describes the selection. Once a pointer exists,
        // the code goes on to the set below even for null, so that the former preset is let go.
        if (watched == nullptr)
            return;
        selectedPreset = std::make_unique<qel::WeakPointer<qel::Preset>>();
        selectedPreset->setParent (this);
    }
    selectedPreset->set (watched, false);
}

bool ElementPresetSelector::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "currentPreset")
    {
        // The legacy value must be a variables state, otherwise false is returned. A state with a
        // number of entries other than two still returns true but leaves both names untouched, and
        // an entry that is not a string is skipped on its own.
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
    // selectPreset and savePreset raise writingNames while they write the two names. Without that
    // test each write would come back here and start another selection, the first one with a new
    // library name beside the old preset name.
    if (writingNames || (child != &libraryName && child != &presetName) || ! isUserInterfaceThread())
        return;
    // A library name without a preset name is incomplete and selects nothing yet. With "User
    // Presets" and "Mine" the call below receives "User Presets/Mine".
    if (libraryName.getValue().isNotEmpty())
    {
        if (presetName.getValue().isNotEmpty())
            setPreset (libraryName.getValue() + "/" + presetName.getValue(), true);
    }
    else if (presetName.getValue() == "Default")
    {
        // With an empty library name only the preset name "Default" has an effect, and it selects
        // the class defaults. Another name, such as "Warm", is left as stored text.
        setPreset ("Default/Default", true);
    }
}

bool ElementPresetSelector::recordsChangesAsWhole() const
{
    return true;
}

void ElementPresetSelector::getPresetNames (std::vector<juce::String>& names)
{
    auto* libraries = findElementPresetLibraries();
    auto* element = getElement();
    auto* cls = element != nullptr ? element->getClass() : nullptr;
    if (libraries == nullptr || cls == nullptr)
        return;
    auto& context = *qel::getExecutionContext();
    // The names are gathered apart from the result so that the leading "Default" entry can be
    // added only when the class has at least one preset.
    std::vector<juce::String> found;
    for (int i = 0; i < libraries->libraries.size(); ++i)
        if (auto* library = libraries->getLibrary (i))
        {
            juce::StringArray presetNames;
            library->collectPresetNames (context, *cls, presetNames);
            // Presets of the library "Default" are listed without a prefix, because
            // splitPresetName supplies that library again for a text without a slash. "Warm" there
            // stays "Warm", while in a library "Pack" it becomes "Pack/Warm"; setPreset accepts
            // both forms.
            for (auto& presetName : presetNames)
                found.push_back (library->getName() == "Default" ? presetName : library->getName() + "/" + presetName);
        }
    juce::StringArray userNames;
    libraries->userLibrary.collectPresetNames (context, *cls, userNames);
    for (auto& presetName : userNames)
        found.push_back ("User Presets/" + presetName);
    if (found.empty())
        return;
    names.push_back ("Default");
    names.insert (names.end(), found.begin(), found.end());
}

void ElementPresetSelector::setPreset (const juce::String& name, bool apply)
{
    auto* libraries = findElementPresetLibraries();
    if (libraries == nullptr)
        return;
    // "Warm" becomes library "Default" and preset "Warm"; "Default" becomes "Default" twice, which
    // stands for the class defaults. That pair is handled first, since it needs neither the
    // element's class nor a search of the libraries.
    const auto [libraryPart, presetPart] = splitPresetName (name);
    if (libraryPart == "Default" && presetPart == "Default")
    {
        selectPreset (defaultPreset, libraryPart, presetPart, apply);
        return;
    }
    auto* element = getElement();
    auto* cls = element != nullptr ? element->getClass() : nullptr;
    if (cls == nullptr)
        return;
    auto& context = *qel::getExecutionContext();
    // Libraries sharing the requested name all contribute candidates, in list order, and the first
    // candidate with the preset's name wins. When none matches, the selection and the stored names
    // stay as they were.
    std::vector<qel::Preset*> candidates;
    if (libraryPart == "User Presets")
        libraries->userLibrary.collectPresets (context, *cls, candidates);
    else
        for (int i = 0; i < libraries->libraries.size(); ++i)
            if (auto* library = libraries->getLibrary (i); library != nullptr && library->getName() == libraryPart)
                library->collectPresets (context, *cls, candidates);
    for (auto* candidate : candidates)
        if (candidate->name.getValue() == presetPart)
        {
            selectPreset (*candidate, libraryPart, presetPart, apply);
            return;
        }
}

void ElementPresetSelector::savePreset()
{
    if (! isUserInterfaceThread())
        return;
    PresetSection section ("Save preset");

    juce::String name;
    // The suggested name builds on the current selection: with "Warm" selected the dialog opens
    // with "Warm 2". Without a selected preset it opens empty.
    if (auto* selected = getSelectedPreset())
        name = selected->getFriendlyName() + " 2";
    if (! qel::getExecutionContext()->askText ("Enter the name of your preset:", name))
        return;

    auto* element = getElement();
    auto* libraries = findElementPresetLibraries();
    if (element == nullptr || element->getClass() == nullptr || libraries == nullptr)
        return;

    // The two lists run one apart: choices starts with the user library, which writable does not
    // contain, so choices[1] belongs to writable[0]. Both must be extended together.
    juce::StringArray choices { "User Presets" };
    std::vector<ElementPresetLibrary*> writable;
    for (int i = 0; i < libraries->libraries.size(); ++i)
        if (auto* library = libraries->getLibrary (i); library != nullptr && library->isWritable())
        {
            choices.add (library->getName());
            writable.push_back (library);
        }
    auto* target = &libraries->userLibrary;
    if (choices.size() >= 2)
    {
        // Answers count from 1. Answer 1 is the user library and keeps the initial target, answer
        // 2 gives writable[0], answer 3 gives writable[1]. An answer outside the list also keeps
        // the user library. The question is skipped when no other library is writable.
        const int answer = qel::getExecutionContext()->askChoice ("Choose a preset library", "What preset library should we save that preset in?", choices);
        if (answer >= 2 && answer <= choices.size())
            target = writable[(size_t) answer - 2];
    }

    auto* presets = target->getOrCreatePresets (*element->getClass());
    if (presets == nullptr)
        return;
    if (! presets->makeUniquePresetName (name))
    {
        qel::getExecutionContext()->warning ("Preset name '" + name + "' already exists and cannot be made unique. Preset creation failed.");
        return;
    }
    // The preset is created from the element's present values before the transaction below opens,
    // and no builder is passed. A failure here therefore leaves the selector's names and selection
    // unchanged.
    auto* created = presets->createPreset (*element, name, nullptr);
    if (created == nullptr)
        return;

    qel::TransactionBuilder guard ("Created preset '" + created->name.getValue(), *this);
    guard.addObject (libraryName, false);
    guard.addObject (presetName, false);
    // Held until the names and the selection agree, so that childChanged does not react to a
    // half-written pair. The preset is not applied, because the element already has the values
    // just stored; for the same reason the selector is marked unmodified.
    writingNames = true;
    libraryName.setValue (target == &libraries->userLibrary ? juce::String ("User Presets") : target->getName(), true);
    presetName.setValue (created->name.getValue(), true);
    setModified (false);
    choosePreset (created);
    writingNames = false;
}

void ElementPresetSelector::declareDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&libraryName);
    declarator.declareDependency (&presetName);
}

qel::Preset* ElementPresetSelector::getSelectedPreset()
{
    // The flag is tested first because the default preset is never put in selectedPreset. The
    // result can be null, so callers have to check it.
    if (defaultSelected)
        return &defaultPreset;
    return selectedPreset != nullptr ? selectedPreset->get() : nullptr;
}

juce::String ElementPresetSelector::getSelectedPresetName()
{
    // The stored name answers even where no preset could be resolved from it, as on threads that
    // cannot reach the preset libraries.
    if (presetName.getValue().isNotEmpty())
        return presetName.getValue();
    if (auto* selected = getSelectedPreset())
        return selected->name.getValue();
    return {};
}

bool ElementPresetSelector::acceptsObject (qel::Object& variable)
{
    // The restriction applies only to variables directly inside a cue transport. When the class
    // "CueTransport" is not registered, or the variable has no parent, the variable is accepted.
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
    // The order of the element's variables is kept, and isVariableInPresets decides which of them
    // take part.
    for (int i = 0; i < element->getNumVariables(); ++i)
        if (isVariableInPresets (*element, i))
            declarator.declareDependency (element->getVariable (i));
}

bool ElementPresetSelector::isEnabled()
{
    // Only the default preset disables the selector; having no selected preset at all counts as
    // enabled.
    return getSelectedPreset() != &defaultPreset;
}

void ElementPresetSelector::collectPresetNamesByLibrary (qel::Class& elementClass, std::vector<juce::String>& names)
{
    auto* libraries = findElementPresetLibraries();
    if (libraries == nullptr)
        return;
    auto& context = *qel::getExecutionContext();
    auto addLibrary = [&] (ElementPresetLibrary& library, const juce::String& title) {
        // Presets can exist in memory before a file does, since getOrCreatePresets puts a
        // collection in the map without writing one. The map is therefore checked when the
        // directory has no file for the class.
        if (! library.hasPresetsFor (elementClass) && library.presets.find (qel::ClassObject (&elementClass)) == nullptr)
            return;
        juce::StringArray presetNames;
        library.collectPresetNames (context, elementClass, presetNames);
        // The empty text opens each group and marks where the next title stands. A user library
        // holding only "Mine" adds "", "User Presets", "Mine".
        names.push_back ({});
        names.push_back (title);
        for (auto& presetName : presetNames)
            names.push_back (presetName);
    };
    for (int i = 0; i < libraries->libraries.size(); ++i)
        if (auto* library = libraries->getLibrary (i))
            addLibrary (*library, library->getName());
    addLibrary (libraries->userLibrary, "User Presets");
}

bool ElementPresetSelector::hasPresets (qel::Class& elementClass)
{
    auto* libraries = findElementPresetLibraries();
    if (libraries == nullptr)
        return false;
    // Asks only whether a file exists and loads no presets, unlike collectPresetNamesByLibrary. A
    // collection that is still only in memory does not count here.
    if (libraries->userLibrary.hasPresetsFor (elementClass))
        return true;
    for (int i = 0; i < libraries->libraries.size(); ++i)
        if (auto* library = libraries->getLibrary (i); library != nullptr && library->hasPresetsFor (elementClass))
            return true;
    return false;
}

ElementPresets* ElementPresetSelector::getOrCreateUserPresets()
{
    auto* libraries = findElementPresetLibraries();
    auto* element = getElement();
    if (libraries == nullptr || element == nullptr || element->getClass() == nullptr)
        return nullptr;
    return libraries->userLibrary.getOrCreatePresets (*element->getClass());
}

Element* ElementPresetSelector::getElement() const
{
    // The error is reported on each failed lookup, and callers must still handle the null result.
    if (auto* element = findParentOfClass<Element> (2))
        return element;
    qel::getExecutionContext()->error ("ElementPresetSelector::getElement() do not findParentOfClass Element: bad karma");
    return nullptr;
}

void ElementPresetSelector::selectPreset (qel::Preset& target, const juce::String& libraryPart, const juce::String& presetPart, bool apply)
{
    // Choosing the preset that is already selected ends here: the names are not rewritten, the
    // modified state is kept, and apply has no effect.
    if (getSelectedPreset() == &target)
        return;
    if (hasFlag (flagVisited))
    {
        choosePreset (&target);
        return;
    }

    auto* element = getElement();
    // One builder covers the whole change: it takes the two names and is handed to applyTo, so the
    // element's new values belong to the same transaction as the selection.
    qel::TransactionBuilder guard ("Set preset '" + target.name.getValue() + "' on " + (element != nullptr ? element->toString() : juce::String()), *this);
    guard.addObject (libraryName, false);
    guard.addObject (presetName, false);
    // Stays raised through applyTo as well, so a change of the names during the whole sequence
    // does not start a second selection.
    writingNames = true;
    libraryName.setValue (libraryPart, true);
    presetName.setValue (presetPart, true);
    choosePreset (&target);
    if (apply && element != nullptr)
        target.applyTo (*element, &guard);
    // Comes after applying, so that the selector ends unmodified whatever applying the values did
    // to that state.
    setModified (false);
    writingNames = false;
}

//==============================================================================
ElementPresetLibraries* findElementPresetLibraries()
{
    // Comparing the found service with the current one is what limits the libraries to that
    // service's thread. The libraries are then recognised by type among the service's variables,
    // whatever the variable is called.
    auto* program = qel::getProgram();
    auto* service = program != nullptr ? program->findServiceByName ("userinterface") : nullptr;
    if (service == nullptr || service != qel::getCurrentService())
        return nullptr;
    for (int i = 0; i < service->getNumVariables(); ++i)
        if (auto* libraries = dynamic_cast<ElementPresetLibraries*> (service->getVariable (i)))
            return libraries;
    return nullptr;
}

std::pair<juce::String, juce::String> splitPresetName (const juce::String& text)
{
    // Only the first slash separates: "Pack/Soft/Warm" gives "Pack" and "Soft/Warm", so a preset
    // name may contain slashes but a library name may not. "/Mine" gives an empty library name,
    // not "Default".
    const int slash = text.indexOfChar ('/');
    if (slash < 0)
        return { "Default", text };
    return { text.substring (0, slash), text.substring (slash + 1) };
}

bool isUserInterfaceThread()
{
    // The current service is tested for null before the comparison. Otherwise a thread without a
    // service, in a program lacking "userinterface", would compare null with null and pass.
    auto* program = qel::getProgram();
    auto* service = qel::getCurrentService();
    return program != nullptr && service != nullptr && service == program->findServiceByName ("userinterface");
}

} // namespace vimor
