// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace elementPresetTest
{
using namespace elementTestSupport;

StandalonePlayer* makePlayer (double speed)
{
    auto* player = static_cast<StandalonePlayer*> (qel::classOf<StandalonePlayer>()->createObject (nullptr));
    player->speed.setValue (speed, false);
    return player;
}

vimor::DescriptionTool* makeDescription (const juce::String& author)
{
    auto* tool = static_cast<vimor::DescriptionTool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
    tool->author.setValue (author, false);
    return tool;
}

/** Whether any State of the tree carries an identifier. */
bool hasUids (const qel::State& state)
{
    if (state.getUid() != 0)
        return true;
    if (state.getType() == qel::State::Type::ownedPointerType && state.getOwnedPointer() != nullptr)
        return hasUids (*state.getOwnedPointer());
    for (int i = 0; i < state.getNumVariables(); ++i)
        if (hasUids (*state.getVariable (i)))
            return true;
    return false;
}

juce::StringArray entryNames (const qel::State& state)
{
    juce::StringArray names;
    for (int i = 0; i < state.getNumVariables(); ++i)
        names.add (state.getVariableName (i));
    return names;
}

/** A preset element with values away from the defaults, a standalone player and a description. */
class ElementPresets : public ServiceFixture
{
protected:
    ElementPresets() : ServiceFixture ("userinterface") {}

    void SetUp() override
    {
        ServiceFixture::SetUp();
        source = &adopt (static_cast<PresetElement*> (qel::classOf<PresetElement>()->createObject (nullptr)));
        source->label.setValue ("source", false);
        source->gain.setValue (2.0, false);
        source->count.setValue (5, false);
        source->computed.setValue (7, false);
        source->excluded.setValue (9.0, false);
        source->tools.append (makeDescription ("kept"), false);
        source->tools.append (makePlayer (3.0), false);

        preset = static_cast<vimor::ElementPreset*> (qel::classOf<vimor::ElementPreset>()->createObject (nullptr));
        preset->addReference();
        preset->name.setValue ("Warm", false);
        preset->storeFrom (*source, nullptr);
    }

    void TearDown() override
    {
        preset->releaseReference();
        ServiceFixture::TearDown();
    }

    PresetElement* makeTarget()
    {
        auto* target = static_cast<PresetElement*> (qel::classOf<PresetElement>()->createObject (nullptr));
        target->label.setValue ("target", false);
        target->gain.setValue (7.0, false);
        target->title.setValue ("edited", false);
        target->excluded.setValue (1.5, false);
        target->tools.append (makeDescription ("mine"), false);
        target->tools.append (makePlayer (0.5), false);
        target->tools.append (makePlayer (0.25), false);
        return target;
    }

    PresetElement* source = nullptr;
    vimor::ElementPreset* preset = nullptr;
};

TEST_F (ElementPresets, AStoredPresetHoldsTheChangedPresettableValuesAndThePlayersWithoutIdentifiers)
{
    auto& state = preset->state.getState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (entryNames (*state), juce::StringArray ({ "tools", "gain", "count" }));
    EXPECT_FALSE (hasUids (*state));
    auto tools = state->findVariable ("tools");
    ASSERT_EQ (tools->getNumVariables(), 1); // the player only
    EXPECT_EQ (tools->getVariable (0)->getOwnedPointer()->getClass(), qel::classOf<StandalonePlayer>());

    // Nothing away from the defaults: an empty State, which still resets when applied.
    Holder<PresetElement> plain;
    vimor::ElementPreset empty;
    empty.storeFrom (*plain, nullptr);
    ASSERT_NE (empty.state.getState(), nullptr);
    EXPECT_EQ (empty.state.getState()->getType(), qel::State::Type::voidType);
}

TEST_F (ElementPresets, ApplyingResetsWhatThePresetDoesNotStoreAndKeepsTheRest)
{
    Holder<PresetElement> target (makeTarget());
    preset->applyTo (*target, nullptr);

    EXPECT_EQ (target->gain.getValue(), 2.0);
    EXPECT_EQ (target->count.getValue(), 5);
    EXPECT_EQ (target->title.getValue(), "untitled"); // not stored: back to the class default
    EXPECT_EQ (target->label.getValue(), "target");
    EXPECT_EQ (target->excluded.getValue(), 1.5);
    EXPECT_EQ (target->computed.getValue(), 0);

    // The players are the preset's; the other tools stay.
    ASSERT_EQ (target->tools.size(), 2);
    EXPECT_EQ (static_cast<vimor::DescriptionTool*> (target->tools.get (0))->author.getValue(), "mine");
    ASSERT_NE (dynamic_cast<StandalonePlayer*> (target->tools.get (1)), nullptr);
    EXPECT_EQ (static_cast<StandalonePlayer*> (target->tools.get (1))->speed.getValue(), 3.0);

    // A preset without players removes the element's players only.
    Holder<PresetElement> plain;
    vimor::ElementPreset noPlayers;
    noPlayers.storeFrom (*plain, nullptr);
    noPlayers.applyTo (*target, nullptr);
    ASSERT_EQ (target->tools.size(), 1);
    EXPECT_EQ (target->gain.getValue(), 1.0);
}

TEST_F (ElementPresets, ApplyingIsOneUndoableTransaction)
{
    transactionTestSupport::BatchRecorder mirror;
    service.dataSpace.setMirrorSource (&mirror);
    source->title.setValue ("edited", false);
    {
        qel::TransactionBuilder guard ("Apply", *source);
        preset->applyTo (*source, &guard);
    }
    EXPECT_EQ (service.numEdits(), 1);
    EXPECT_EQ (source->title.getValue(), "untitled");

    service.history.undo();
    EXPECT_EQ (source->title.getValue(), "edited");
    service.dataSpace.clearMirrorSource();
}

TEST_F (ElementPresets, TheDefaultPresetRestoresTheClassDefaults)
{
    Holder<PresetElement> target (makeTarget());
    target->preset.defaultPreset.applyTo (*target, nullptr);
    EXPECT_EQ (target->gain.getValue(), 1.0);
    EXPECT_EQ (target->title.getValue(), "untitled");
    EXPECT_EQ (target->count.getValue(), 3);
    EXPECT_EQ (target->excluded.getValue(), 1.5);
    EXPECT_EQ (target->label.getValue(), "target");
    EXPECT_EQ (target->tools.size(), 3);
}

TEST_F (ElementPresets, APresetWhoseValuesDoNotLoadIsNotCompatible)
{
    Holder<vimor::ElementPresets> presets (new vimor::ElementPresets (qel::classOf<PresetElement>()));
    EXPECT_TRUE (presets->isPresetCompatible (*source, *preset));

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    vimor::ElementPreset broken;
    broken.state.setState (qel::State::parse (context, "{gain = \"loud\", title = \"x\"}", "test"), false);
    EXPECT_FALSE (presets->isPresetCompatible (*source, broken));

    vimor::ElementPreset unset;
    EXPECT_FALSE (presets->isPresetCompatible (*source, unset));
    EXPECT_FALSE (presets->isPresetCompatible (*engine, *preset)); // not an element
}

TEST_F (ElementPresets, PresetsAreCreatedIntoTheirCollection)
{
    Holder<vimor::ElementPresets> presets (new vimor::ElementPresets (qel::classOf<PresetElement>()));
    auto* made = presets->createPreset (*source, "Bright", nullptr);
    ASSERT_EQ (presets->presets.size(), 1);
    EXPECT_EQ (presets->presets.get (0), made);
    EXPECT_EQ (made->name.getValue(), "Bright");
    EXPECT_TRUE (presets->canAddPresets());

    auto* cls = qel::classOf<PresetElement>();
    EXPECT_EQ (presets->getFriendlyName(), cls->getFriendlyName() + " (Preset Element)");
}

TEST_F (ElementPresets, SelectingAPresetStoresItsNamesAndAppliesIt)
{
    Holder<PresetElement> target (makeTarget());
    auto& selector = target->preset;
    EXPECT_FALSE (selector.isEnabled());
    EXPECT_EQ (selector.getSelectedPreset(), &selector.defaultPreset);
    EXPECT_EQ (target->getDefaultLabel(), target->getClassFriendlyName());

    selector.selectPreset (*preset, "Default", "Warm", true);
    EXPECT_EQ (selector.libraryName.getValue(), "Default");
    EXPECT_EQ (selector.presetName.getValue(), "Warm");
    EXPECT_EQ (selector.getSelectedPreset(), preset);
    EXPECT_TRUE (selector.isEnabled());
    EXPECT_EQ (target->gain.getValue(), 2.0);
    EXPECT_EQ (target->getDefaultLabel(), "Warm");
    EXPECT_FALSE (selector.modified.getValue());
    EXPECT_EQ (selector.getElement(), target.object);

    // Back to the default preset and again to the other.
    selector.selectPreset (selector.defaultPreset, "Default", "Default", false);
    EXPECT_EQ (selector.getSelectedPreset(), &selector.defaultPreset);
    EXPECT_FALSE (selector.isEnabled());
    selector.selectPreset (*preset, "Default", "Warm", false);
    EXPECT_EQ (selector.getSelectedPreset(), preset);
}

TEST_F (ElementPresets, WithoutPresetLibrariesNothingIsListedOrSelected)
{
    std::vector<juce::String> names;
    source->preset.getPresetNames (names);
    EXPECT_TRUE (names.empty());
    source->preset.setPreset ("Default", true);
    source->preset.savePreset();
    EXPECT_EQ (source->gain.getValue(), 2.0);
    EXPECT_EQ (source->preset.getSelectedPreset(), &source->preset.defaultPreset);

    auto& elementClass = *source->getClass();
    vimor::ElementPresetSelector::collectPresetNamesByLibrary (elementClass, names);
    EXPECT_TRUE (names.empty());
    EXPECT_FALSE (vimor::ElementPresetSelector::hasPresets (elementClass));
    EXPECT_EQ (source->preset.getOrCreateUserPresets(), nullptr);
}

TEST_F (ElementPresets, TheLegacyCurrentPresetNeedsExactlyTwoTexts)
{
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (source->preset, "{currentPreset = {\"Lib\", \"Soft\"}, name = \"ignored\"}", errors)) << errors;
    EXPECT_EQ (source->preset.libraryName.getValue(), "Lib");
    EXPECT_EQ (source->preset.presetName.getValue(), "Soft");

    ASSERT_TRUE (vimortest::loadText (source->preset, "{currentPreset = {\"A\", \"B\", \"C\"}}", errors)) << errors;
    EXPECT_EQ (source->preset.libraryName.getValue(), "Lib");
    EXPECT_EQ (source->preset.presetName.getValue(), "Soft");
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (ElementPresets, PresetNamesSplitAtTheFirstSlash)
{
    const struct
    {
        const char* text;
        const char* library;
        const char* preset;
    } cases[] = {
        { "Warm", "Default", "Warm" },
        { "User Presets/Mine", "User Presets", "Mine" },
        { "Lib/a/b", "Lib", "a/b" },
        { "Default", "Default", "Default" },
    };
    for (auto& c : cases)
    {
        const auto [library, name] = vimor::splitPresetName (c.text);
        EXPECT_EQ (library, c.library) << c.text;
        EXPECT_EQ (name, c.preset) << c.text;
    }
}

TEST_F (ElementPresets, OnlyTheSubclassesVariablesArePresettable)
{
    std::vector<juce::String> presettable;
    for (int i = 0; i < source->getNumVariables(); ++i)
        if (vimor::isVariableInPresets (*source, i))
            presettable.push_back (source->getVariableSignature (i)->name);
    EXPECT_EQ (presettable, (std::vector<juce::String> { "gain", "title", "count" }));
    EXPECT_TRUE (vimor::canClassHavePresets (qel::classOf<PresetElement>()));
}

} // namespace elementPresetTest
