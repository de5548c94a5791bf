// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPreset.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementPresetLibrary.h"

#include <vector>

namespace vimor
{
namespace
{
// Stores an element's presettable variables in presets and puts them back, with standalone players
// handled apart from the other tools. Storing exports only what differs from the class defaults,
// so applying starts from a fresh instance holding those defaults, loads the stored entries into
// it and copies each variable over. Both directions and the compatibility check pick variables
// through isVariableInPresets, which keeps them in agreement. The per-class collection creates
// presets and places them below a library, through which storing finds the file to write.
int firstPresetVariable()
{
    auto* elementClass = qel::classOf<Element>();
    return elementClass != nullptr ? elementClass->getNumVariableSignatures() : 0;
}

// The type is tested along with the name because applyTo relies on a true result to cast the
// variable to ToolVector without a further check.
bool isToolsVariable (const Element& element, int index)
{
    auto* signature = element.getVariableSignature (index);
    return signature != nullptr && signature->name == "tools" && dynamic_cast<ToolVector*> (element.getVariable (index)) != nullptr;
}

/** The tools of tools whose class is or derives from StandalonePlayer, in order. */
std::vector<Tool*> collectStandalonePlayers (const ToolVector& tools)
{
    std::vector<Tool*> players;
    if (auto* playerClass = qel::findClassByName ("StandalonePlayer"))
        for (int i = 0; i < tools.size(); ++i)
            if (auto* tool = tools.get (i); tool != nullptr && tool->isInstanceOf (playerClass))
                players.push_back (tool);
    return players;
}

/** Makes the standalone players of target those of source, keeping target's other tools: the
    players take the places of the previous ones, in order; extra ones are appended, missing ones
    removed. A player of the same class is updated in place. */
void replaceStandalonePlayers (ToolVector& target, const ToolVector& source)
{
    // Both lists are taken before target changes, so the indices of the three loops below stay
    // paired while tools are swapped. With target tools x, P1, y, P2 and one wanted player Q of
    // another class than P1, Q takes index 1 and P2 is removed, leaving x, Q, y.
    const auto wanted = collectStandalonePlayers (source);
    const auto current = collectStandalonePlayers (target);
    for (size_t i = 0; i < current.size() && i < wanted.size(); ++i)
    {
        if (current[i]->getClass() == wanted[i]->getClass())
        {
            wanted[i]->copyTo (*current[i]);
            continue;
        }
        // When no copy can be made, the previous player stays in its place, as the removal happens
        // only once the copy exists.
        if (auto* copy = dynamic_cast<Tool*> (wanted[i]->clone (nullptr)))
        {
            // The index must be read before the removal, since the new player goes into the slot
            // that the old one leaves.
            const int index = target.indexOf (current[i]);
            target.removeAt (index, true);
            target.insert (index, copy, true);
        }
    }
    for (size_t i = current.size(); i < wanted.size(); ++i)
        if (auto* copy = dynamic_cast<Tool*> (wanted[i]->clone (nullptr)))
            target.append (copy, true);
    for (size_t i = wanted.size(); i < current.size(); ++i)
        target.remove (current[i], true);
}

/** Loads entry into variable (an owned pointer is emptied first); problems go to context. */
bool loadEntry (qel::Object& variable, const std::shared_ptr<qel::State>& entry, qel::ExecutionContext& context)
{
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (&variable))
        pointer->set (nullptr, false);
    qel::ObjectImporter importer (context, entry);
    return importer.importObject (variable);
}

/** A new unowned instance of the element's class holding the class defaults. */
Element* createFreshInstance (const Element& element)
{
    // The instance comes back with one reference taken here, which the caller must give up with
    // releaseReference; null is returned when there is no class or the created object is not an
    // Element.
    auto* cls = element.getClass();
    auto* fresh = cls != nullptr ? dynamic_cast<Element*> (cls->createObject (nullptr)) : nullptr;
    if (fresh != nullptr)
        fresh->addReference();
    return fresh;
}
} // namespace

//==============================================================================
bool isVariableInPresets (const Element& element, int index)
{
    // Indices below the count of Element's own variables are the ones every element has, so they
    // are refused here. If Element had 12 variables, index 11 would be refused and index 12 would
    // be the first candidate.
    if (index < firstPresetVariable() || index >= element.getNumVariables())
        return false;
    auto* signature = element.getVariableSignature (index);
    return signature != nullptr && ! signature->isReadOnly() && ! signature->getBoolean ("excludeFromPresets", false);
}

bool canClassHavePresets (qel::Class* cls)
{
    return cls == nullptr || cls->getVariableBooleanAttribute (nullptr, "canHavePresets", true);
}

//==============================================================================
void ElementPreset::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPreset::state, "State", "state");
}

ElementPreset::ElementPreset (const juce::String& presetName)
    : qel::Preset (presetName)
{
    qel::parentDeclaredMembers (*this);
}

// Guard and current State come first, then the export, then the library file. Because defaults are
// skipped, a variable without an entry means "class default" to applyTo, not "leave unchanged".
void ElementPreset::storeFrom (qel::Object& source, qel::TransactionBuilder* guard)
{
    auto* element = dynamic_cast<Element*> (&source);
    if (element == nullptr)
        return;
    if (guard != nullptr)
        guard->addObject (state, false);

    qel::StateObjectExporter exporter (qel::ObjectExporter::skipDefaults | qel::ObjectExporter::noUids);
    if (auto* annotated = dynamic_cast<AnnotatedElement*> (element))
    {
        // Only the players are written under "tools"; other tools of the element never reach this
        // entry. Without players no entry is opened at all.
        const auto players = collectStandalonePlayers (annotated->tools);
        if (! players.empty())
        {
            qel::ObjectExporter::VariableScope tools (exporter, "tools");
            exporter.reserveVariables ((int) players.size());
            for (auto* player : players)
            {
                // Each player gets its own unnamed scope, which makes the entries a list in the
                // order of the tools. replaceStandalonePlayers pairs players by that order.
                qel::ObjectExporter::VariableScope entry (exporter, {});
                exporter.writeObjectPointer (player, qel::classOf<Tool>());
            }
        }
    }
    for (int i = 0; i < element->getNumVariables(); ++i)
        if (isVariableInPresets (*element, i))
            element->saveVariable (exporter, i);

    auto stored = exporter.getState();
    stored->removeVoidVariables();
    state.setState (stored, true);

    // A preset kept in a library is written to the library's file at once.
    if (auto* presets = findParentOfClass<ElementPresets>())
        if (auto* library = presets->findParentOfClass<ElementPresetLibrary>())
            library->savePresets (*presets, true);
}

// Works on a fresh instance first and copies from there, so a variable with no stored entry is
// reset to its class default rather than skipped.
void ElementPreset::applyTo (qel::Object& target, qel::TransactionBuilder* guard)
{
    auto* element = dynamic_cast<Element*> (&target);
    const auto& stored = state.getState();
    if (element == nullptr || stored == nullptr)
        return;
    auto* fresh = createFreshInstance (*element);
    if (fresh == nullptr)
        return;

    auto& context = *qel::getExecutionContext();
    // Starting after Element's own variables leaves label, activation and the like alone. The
    // tools variable is let through even when isVariableInPresets refuses it, because its players
    // belong to the preset.
    for (int i = firstPresetVariable(); i < element->getNumVariables(); ++i)
    {
        const bool tools = isToolsVariable (*element, i);
        if (! tools && ! isVariableInPresets (*element, i))
            continue;
        auto* from = fresh->getVariable (i);
        auto* to = element->getVariable (i);
        if (from == nullptr || to == nullptr)
            continue;
        const auto name = element->getVariableSignature (i)->name;
        // A State of another type than variablesType yields no entries, so every variable handled
        // here falls back to its default. The result of loadEntry is not needed: problems go to
        // the context and the loop carries on with the next variable.
        if (auto entry = stored->getType() == qel::State::Type::variablesType ? stored->findVariable (name) : nullptr)
            loadEntry (*from, entry, context);
        // The guard must see the variable before it is changed, otherwise undo would have the new
        // value to return to.
        if (guard != nullptr)
            guard->addObject (*to, true);
        // Without a stored "tools" entry the source is the default tool list of the class, so
        // target ends up with whatever standalone players that list holds, often none.
        if (tools)
            replaceStandalonePlayers (static_cast<ToolVector&> (*to), static_cast<ToolVector&> (*from));
        else
            from->copyTo (*to);
    }
    // Balances the reference taken in createFreshInstance. It has to come after the loop, as each
    // from pointer belongs to this instance.
    fresh->releaseReference();
}

bool ElementPreset::isCompatibleWith (Element& element) const
{
    const auto& stored = state.getState();
    if (stored == nullptr)
        return false;
    // Such a State has no entries by name, so there is nothing that could fail to load; applyTo
    // treats it as all defaults.
    if (stored->getType() != qel::State::Type::variablesType)
        return true;

    // Trial loads report to this local context, so a mere compatibility question does not put
    // messages into the current one.
    qel::ExecutionContext silent;
    for (int i = 0; i < element.getNumVariables(); ++i)
    {
        if (! isVariableInPresets (element, i))
            continue;
        auto entry = stored->findVariable (element.getVariableSignature (i)->name);
        if (entry == nullptr)
            continue;
        // The entry is loaded into a clone, which leaves the element itself unchanged whatever the
        // outcome. The reference taken below keeps the clone alive during the load and its release
        // ends the trial.
        auto* copy = element.getVariable (i)->clone (nullptr);
        if (copy == nullptr)
            return false;
        copy->addReference();
        const bool loaded = loadEntry (*copy, entry, silent);
        copy->releaseReference();
        if (! loaded)
            return false;
    }
    return true;
}

//==============================================================================
namespace
{
/** Every element makes a default preset: its name is shared, not made from text each time. */
const juce::String& defaultPresetName()
{
    static const juce::String name ("Default");
    return name;
}

} // namespace

ElementDefaultPreset::ElementDefaultPreset()
    : qel::Preset (defaultPresetName())
{
}

void ElementDefaultPreset::storeFrom (qel::Object&, qel::TransactionBuilder*) {}

void ElementDefaultPreset::applyTo (qel::Object& target, qel::TransactionBuilder* guard)
{
    auto* element = dynamic_cast<Element*> (&target);
    auto* cls = element != nullptr ? element->getClass() : nullptr;
    auto* defaults = cls != nullptr ? cls->getDefaultObject() : nullptr;
    // This one test also covers a target that is not an element and an element without class,
    // since both leave defaults null. The loop may therefore use element freely.
    if (defaults == nullptr)
        return;
    for (int i = 0; i < element->getNumVariables(); ++i)
    {
        if (! isVariableInPresets (*element, i))
            continue;
        auto* variable = element->getVariable (i);
        auto* counterpart = defaults->getVariable (i);
        // Variable and counterpart are the same object when target is the class's default object
        // itself; there is nothing to copy then.
        if (variable == nullptr || counterpart == nullptr || counterpart == variable)
            continue;
        if (guard != nullptr)
            guard->addObject (*variable, true);
        counterpart->copyTo (*variable);
    }
}

//==============================================================================
void ElementPresets::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresets::elementClass, "ClassObject", "elementClass");
}

ElementPresets::ElementPresets()
{
    qel::parentDeclaredMembers (*this);
    presets.setClass (qel::findClassByName ("OwnedVector(ElementPreset)"));
    // Lets changes inside the vector travel up to an enclosing library, whose childChanged saves
    // when presets are added or removed.
    presets.setFlag (flagPropagateChildrenChanges);
}

ElementPresets::ElementPresets (qel::Class* cls)
    : ElementPresets()
{
    elementClass.setValue (cls, false);
}

juce::String ElementPresets::getFriendlyName() const
{
    auto* cls = elementClass.getValue();
    if (cls == nullptr)
        return qel::ObjectPresets::getFriendlyName();
    const auto flat = cls->getFlatName();
    juce::String spaced;
    for (int i = 0; i < flat.length(); ++i)
    {
        // The test on i prevents a leading blank. GridLayer becomes "Grid Layer", while a run of
        // capitals is split at every letter, so HTMLView becomes "H T M L View".
        if (i > 0 && juce::CharacterFunctions::isUpperCase (flat[i]))
            spaced << ' ';
        spaced << juce::String::charToString (flat[i]);
    }
    return cls->getFriendlyName() + " (" + spaced + ")";
}

bool ElementPresets::canAddPresets()
{
    auto* library = findParentOfClass<ElementPresetLibrary>();
    return library == nullptr || library->isWritable();
}

bool ElementPresets::isPresetCompatible (Element& element, qel::Preset& preset)
{
    // Any other kind of preset, such as ElementDefaultPreset, is reported as not compatible.
    auto* elementPreset = dynamic_cast<ElementPreset*> (&preset);
    return elementPreset != nullptr && elementPreset->isCompatibleWith (element);
}

qel::Preset* ElementPresets::createPreset (Element& element, const juce::String& name, qel::TransactionBuilder* guard)
{
    auto* preset = static_cast<ElementPreset*> (qel::classOf<ElementPreset>()->createObject (nullptr));
    preset->name.setValue (name, false);
    if (guard != nullptr)
    {
        // Both are recorded while the preset is still outside the vector, so that the guard knows
        // the state before the append.
        guard->addObject (*preset, true);
        guard->addObject (presets, true);
    }
    // The append must precede storeFrom: storeFrom looks for the library through the preset's
    // parents, and a preset without parents would be filled but not written to a file.
    presets.append (preset, true);
    preset->storeFrom (element, guard);
    return preset;
}

} // namespace vimor
