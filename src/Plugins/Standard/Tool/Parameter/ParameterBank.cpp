// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Parameter/ParameterBank.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <memory>

namespace vimor
{
namespace
{
// Stores the values of a bank's parameters as named presets, applies them back and keeps them in
// step with the parameter list. A preset maps each parameter to a clone of its value. The selector
// finds its bank through its parents, creates presets inside a transaction and watches the bank's
// list. When the number of parameters changes, it rewrites the presets by applying each to the
// live values and storing the result, then puts the live values back.
class Section
{
public:
    // The context is taken once and kept, so the destructor ends the section on the same context,
    // including on the early returns of savePreset().
    explicit Section (const juce::String& name) : context (*qel::getExecutionContext()) { context.beginSection (name); }
    ~Section() { context.endSection(); }
    // A copy would end the same section a second time.
    Section (const Section&) = delete;
    Section& operator= (const Section&) = delete;

private:
    qel::ExecutionContext& context;
};

ParameterBank* asBank (qel::Object* object)
{
    return qel::dynamicCast<ParameterBank> (object);
}
} // namespace

//==============================================================================
void ParameterBankPreset::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParameterBankPreset::variables, "Map({key=WeakPointer(Object), value=Object})", "variables");
}

ParameterBankPreset::ParameterBankPreset()
{
    qel::parentDeclaredMembers (*this);
}

// Replaces the whole content of the preset with a fresh snapshot. Parameters without a value get
// no entry, and a source that is not a bank leaves the preset as it was.
void ParameterBankPreset::storeFrom (qel::Object& source, qel::TransactionBuilder* guard)
{
    auto* bank = asBank (&source);
    if (bank == nullptr)
        return;
    // The map is added to the transaction before it is cleared, while it still holds the old
    // entries.
    if (guard != nullptr)
        guard->addObject (variables, true);
    variables.clear (false);
    for (int i = 0; i < bank->parameters.size(); ++i)
    {
        auto* parameter = bank->parameters.get (i);
        auto* value = parameter != nullptr ? parameter->getValue() : nullptr;
        if (value == nullptr)
            continue;
        // A clone, so later edits of the live value do not reach into the preset.
        auto* copy = value->clone (nullptr);
        variables.size(); // runs a pending clean-up before the key is added
        variables.set (parameter, copy, false);
    }
    variables.changed();
}

// Converts the stored values into the existing value objects, which keep their identity. A
// parameter without an entry in the preset keeps its current value.
void ParameterBankPreset::applyTo (qel::Object& target, qel::TransactionBuilder* guard)
{
    auto* bank = asBank (&target);
    if (bank == nullptr)
        return;
    for (int i = 0; i < bank->parameters.size(); ++i)
    {
        auto* parameter = bank->parameters.get (i);
        auto* value = parameter != nullptr ? parameter->getValue() : nullptr;
        if (value == nullptr)
            continue;
        if (guard != nullptr)
            guard->addObject (*value, true);
        if (auto* stored = variables.find (parameter))
            stored->convertTo (*value);
    }
}

//==============================================================================
bool ParameterBankPresets::isPresetCompatible (ParameterBank& bank, qel::Preset& preset)
{
    auto* typed = qel::dynamicCast<ParameterBankPreset> (&preset);
    // Compares counts, not keys: a bank of 3 parameters matches a preset with 3 entries.
    return typed != nullptr && typed->variables.size() == bank.parameters.size();
}

qel::Preset* ParameterBankPresets::createPreset (ParameterBank& bank, const juce::String& name, qel::TransactionBuilder* guard)
{
    auto* preset = static_cast<ParameterBankPreset*> (qel::classOf<ParameterBankPreset>()->createObject (nullptr));
    if (preset == nullptr)
        return nullptr;
    // Each object joins the transaction before its own change: first the list, then the new preset
    // ahead of its values and name.
    if (guard != nullptr)
        guard->addObject (presets, true);
    presets.append (preset, true);
    if (guard != nullptr)
        guard->addObject (*preset, true);
    preset->storeFrom (bank, guard);
    preset->name.setValue (name, true);
    return preset;
}

//==============================================================================
ParameterBankPresetSelector::ParameterBankPresetSelector() = default;

ParameterBankPresetSelector::~ParameterBankPresetSelector()
{
    stopWatching();
}

void ParameterBankPresetSelector::stopWatching()
{
    watcher.detachFromAll();
    // Forgetting the list lets collectPresetVariables() attach again later.
    watched = nullptr;
}

void ParameterBankPresetSelector::initializeVariables()
{
    qel::MirrorablePresetSelector::initializeVariables();
    auto* parent = getParent();
    // Looks in the same two places as getBank(), but without the error that getBank() reports when
    // there is no bank.
    if (parent != nullptr && (asBank (parent) != nullptr || asBank (parent->getParent()) != nullptr))
        updateModifiedTracking();
}

void ParameterBankPresetSelector::savePreset()
{
    auto* bank = getBank();
    if (bank == nullptr)
        return;
    auto* selected = getSelectedPreset();
    // The selected preset's name seeds the prompt; with no selection the prompt starts empty.
    juce::String name = selected != nullptr ? selected->name.getValue() : juce::String();

    Section section ("Save preset");
    if (name.isNotEmpty())
        bank->presets.makeUniquePresetName (name);
    if (! qel::getExecutionContext()->askText ("Enter the name of your preset:", name))
        return;
    // Checked again after the prompt, since the user may have typed a different name. Refusing
    // here, before the transaction is opened, leaves the bank untouched.
    if (! bank->presets.makeUniquePresetName (name))
    {
        qel::getExecutionContext()->warning ("Preset name '" + name + "' already exists. Preset creation failed.");
        return;
    }

    qel::TransactionBuilder guard ("Created preset '" + name + "'", currentPreset);
    guard.addObject (modified, false);
    auto* preset = bank->presets.createPreset (*bank, name, &guard);
    setModified (false);
    currentPreset.set (preset, true);
}

bool ParameterBankPresetSelector::acceptsObject (qel::Object&)
{
    return true;
}

bool ParameterBankPresetSelector::isEnabled()
{
    return true;
}

qel::Object* ParameterBankPresetSelector::getTarget()
{
    return getBank();
}

// The bank may be the direct parent or the grandparent; nothing further up is searched. Callers
// must handle null, which is returned after an error is reported.
ParameterBank* ParameterBankPresetSelector::getBank()
{
    if (auto* parent = getParent())
    {
        if (auto* bank = asBank (parent))
            return bank;
        if (auto* bank = asBank (parent->getParent()))
            return bank;
    }
    qel::getExecutionContext()->error ("ParameterBankPresetSelector::getBank() do not findParentOfClass ParameterBank: bad karma");
    return nullptr;
}

void ParameterBankPresetSelector::collectPresetVariables (qel::VariableDependenciesDeclarator& declarator)
{
    auto* bank = getBank();
    if (bank == nullptr)
        return;
    // Besides collecting, this call attaches the watcher the first time and whenever the bank's
    // list is a different object.
    if (watched != &bank->parameters)
    {
        stopWatching();
        watcher.attachTo (&bank->parameters, false);
        watched = &bank->parameters;
        // A negative count means none has been recorded yet. Taking the current size as the
        // baseline keeps the next notification from looking like a change in number.
        if (numParameters < 0)
            numParameters = bank->parameters.size();
    }
    for (int i = 0; i < bank->parameters.size(); ++i)
        if (auto* parameter = bank->parameters.get (i); parameter != nullptr && parameter->getValue() != nullptr)
            declarator.declareDependency (parameter->getValue());
}

void ParameterBankPresetSelector::collectPresets (std::vector<qel::Preset*>& result)
{
    if (auto* bank = getBank())
        bank->presets.collectPresets (result);
}

void ParameterBankPresetSelector::ParametersWatcher::objectChanged (qel::Object*, qel::Object*)
{
    owner.parametersChanged();
}

void ParameterBankPresetSelector::parametersChanged()
{
    auto* bank = getBank();
    if (bank == nullptr)
        return;
    const int count = bank->parameters.size();
    // The list can notify without a change in number; the presets are then left alone, but the
    // modified tracking is still refreshed.
    if (count != numParameters)
        updatePresets();
    numParameters = count;
    updateModifiedTracking();
}

// Suppose the live values are A=1, B=2 and a new C=7, and a preset holds A=5, B=6. Applying it
// gives 5, 6, 7, which is stored back as the preset's three entries; the backup then returns the
// live values to 1, 2, 7.
void ParameterBankPresetSelector::updatePresets()
{
    auto* bank = getBank();
    if (bank == nullptr)
        return;
    std::vector<qel::Preset*> all;
    collectPresets (all);
    bool compatible = true;
    // One incompatible preset is enough for the whole set to be rewritten.
    for (auto* preset : all)
        compatible = compatible && bank->presets.isPresetCompatible (*bank, *preset);
    if (all.empty() || compatible)
        return;

    std::vector<std::unique_ptr<qel::Object, void (*) (qel::Object*)>> backup;
    for (int i = 0; i < bank->parameters.size(); ++i)
    {
        auto* parameter = bank->parameters.get (i);
        auto* value = parameter != nullptr ? parameter->getValue() : nullptr;
        // A null entry is kept for a parameter without a value, so index i means the same
        // parameter in the backup and in the bank. The clones are released through destroy(),
        // hence the custom deleter.
        backup.emplace_back (value != nullptr ? value->clone (nullptr) : nullptr, [] (qel::Object* o) {
            if (o != nullptr)
                o->destroy();
        });
    }

    qel::TransactionBuilder guard ("Update presets", *bank);
    for (auto* preset : all)
    {
        // No transaction is passed, because the live values change only temporarily and are
        // restored below.
        preset->applyTo (*bank, nullptr);
        // The preset is recorded between applying and storing, so its old entries are still in
        // place; storeFrom() then needs no transaction of its own.
        guard.addObject (*preset, true);
        preset->storeFrom (*bank, nullptr);
    }
    for (int i = 0; i < bank->parameters.size() && i < (int) backup.size(); ++i)
        if (auto* parameter = bank->parameters.get (i); parameter != nullptr && parameter->getValue() != nullptr && backup[(size_t) i] != nullptr)
            backup[(size_t) i]->convertTo (*parameter->getValue());
}

//==============================================================================
void ParameterBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParameterBank::presets, "ParameterBankPresets", "presets", { { "displayInParameters", "False" }, { "animatable", "False" } });
    c.variable (&ParameterBank::bankPreset, "ParameterBankPresetSelector", "bankPreset",
                { { "defaultValueWidget", "\"GizmoPresetSelectorDefaultWidget\"" }, { "animatable", "False" } });
    c.variable (&ParameterBank::parameters, "OwnedVector(Parameter)", "parameters");
}

ParameterBank::ParameterBank()
{
    qel::parentDeclaredMembers (*this);
}

ParameterBank::~ParameterBank()
{
    // The parameters go before the selector that watches them.
    bankPreset.stopWatching();
    parameters.clear (false);
    // Emptied in the destructor body, while the bank's other members still exist.
    presets.presets.clear (false);
}

std::uint32_t ParameterBank::getDisplayColour() const
{
    // The same colour as Parameter::getDisplayColour(), held as a separate constant.
    return 0xff91ff64u;
}

} // namespace vimor
