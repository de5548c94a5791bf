// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/WeakPointerMap.h"
#include "Libraries/Framework/Preset/ObjectPresets.h"
#include "Libraries/Framework/Preset/PresetSelector.h"
#include "Libraries/VimorSDK/Element/Bank.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/Tool/Parameter/Parameter.h"

namespace vimor
{
class ParameterBank;

/** A snapshot of a bank's parameter values: for each parameter, a weak pointer to it and a copy
    of its value object. Entries of deleted parameters drop at the map's next deferred clean-up. */
class ParameterBankPreset : public qel::Preset
{
    /** Declares variables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParameterBankPreset, qel::Preset);
    /** An empty snapshot. */
    ParameterBankPreset();

    /** Records the whole preset; true. */
    bool recordsChangesAsWhole() const override { return true; }
    /** Replaces the snapshot by a copy of every parameter's value of the bank. */
    void storeFrom (qel::Object& source, qel::TransactionBuilder* guard) override;
    /** Copies the stored values into the bank's parameters it knows; the others keep theirs. */
    void applyTo (qel::Object& target, qel::TransactionBuilder* guard) override;

    /** Parameter to a copy of its value. */
    qel::WeakPointerMap<qel::Object, qel::Object> variables { "Map({key=WeakPointer(Object), value=Object})" };
};

/** The presets of a parameter bank. */
class ParameterBankPresets : public qel::Presets<ParameterBank>
{
    QEL_OBJECT (ParameterBankPresets, qel::Presets<ParameterBank>)

public:
    /** No presets. */
    ParameterBankPresets() = default;

    /** Records the whole list; true. */
    bool recordsChangesAsWhole() const override { return true; }
    using qel::Presets<ParameterBank>::createPreset;
    using qel::Presets<ParameterBank>::isPresetCompatible;
    /** Whether the preset has as many entries as the bank has parameters. */
    bool isPresetCompatible (ParameterBank& bank, qel::Preset& preset) override;
    /** A new preset named name, stored from the bank and appended. */
    qel::Preset* createPreset (ParameterBank& bank, const juce::String& name, qel::TransactionBuilder* guard) override;
};

/** Picks, saves and tracks the presets of its bank (its parent or grandparent), and keeps them in
    step when the bank's parameters are added or removed. */
class ParameterBankPresetSelector : public qel::MirrorablePresetSelector
{
    QEL_OBJECT (ParameterBankPresetSelector, qel::MirrorablePresetSelector)

public:
    /** No preset. */
    ParameterBankPresetSelector();
    /** Stops watching. */
    ~ParameterBankPresetSelector() override;

    /** Starts tracking the bank's parameters when it sits in a bank. */
    void initializeVariables() override;
    /** Asks for a name through the execution context and stores the bank as a new preset. */
    void savePreset() override;
    bool acceptsObject (qel::Object& variable) override;
    bool isEnabled() override;
    /** The bank. */
    qel::Object* getTarget() override;
    /** Watches the bank's parameters and declares each parameter's value object. */
    void collectPresetVariables (qel::VariableDependenciesDeclarator& declarator) override;
    /** The bank's presets. */
    void collectPresets (std::vector<qel::Preset*>& presets) override;

    /** The parent or grandparent bank; null with an error to the execution context. */
    ParameterBank* getBank();
    /** Stops watching the bank's parameters. */
    void stopWatching();
    /** Gives every preset the parameters it lacks (their current values) and drops those that
        are gone, leaving the bank's values as they were. */
    void updatePresets();

private:
    struct ParametersWatcher : qel::View
    {
        explicit ParametersWatcher (ParameterBankPresetSelector& owner) : owner (owner) {}
        void objectChanged (qel::Object* viewed, qel::Object* origin) override;
        ParameterBankPresetSelector& owner;
    };

    void parametersChanged();

    ParametersWatcher watcher { *this };
    qel::Object* watched = nullptr;
    int numParameters = -1;
};

/** The tool that gathers parameters: its items are its parameters; it stores and recalls presets
    of their values. */
class ParameterBank : public Bank
{
    /** Declares presets, bankPreset and parameters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParameterBank, Bank);

    /** No parameters, no presets. */
    ParameterBank();
    /** Deletes the parameters. */
    ~ParameterBank() override;

    /** The parameters. */
    qel::ObjectOwnedVector& getItems() override { return parameters; }
    /** True. */
    bool canHavePresets() const override { return true; }
    /** Opaque RGB 145, 255, 100. */
    std::uint32_t getDisplayColour() const override;

    /** The stored presets. */
    ParameterBankPresets presets;
    /** The selected preset. */
    ParameterBankPresetSelector bankPreset;
    /** The parameters, in user order. */
    qel::OwnedVector<Parameter> parameters;
};

} // namespace vimor
