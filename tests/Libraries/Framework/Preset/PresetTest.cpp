// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Transaction/TransactionTestSupport.h"

namespace presetTest
{
using namespace transactionTestSupport;

TEST (PresetNames, AreMadeUniqueByCountingOn)
{
    // This is a plain TEST with no fixture to set up the classes, so it does so itself before
    // making any presets.
    ensureTransactionClasses();
    struct Case
    {
        std::vector<const char*> existing;
        const char* name;
        bool unique;
        const char* expected;
    };
    // Counting goes on from the number at the end of the name and keeps its width: "Take01" skips
    // the taken "Take02" and becomes "Take03". A name without a number gets a space and starts at
    // 2, so "Look" becomes "Look 3" when "Look 2" is taken. A free name is left alone. At 9999
    // counting stops and the result is false, and the name stays at the last one tried: "Take9998"
    // ends as "Take9999".
    const Case cases[] = {
        { { "Look", "Look 2" }, "Look", true, "Look 3" },
        { { "Take01", "Take02" }, "Take01", true, "Take03" },
        { { "100" }, "100", true, "101" },
        { { "Look" }, "Other", true, "Other" },
        { {}, "Look", true, "Look" },
        { { "Take9999" }, "Take9999", false, "Take9999" },
        { { "Take9998", "Take9999" }, "Take9998", false, "Take9999" },
    };
    for (auto& c : cases)
    {
        TargetPresets presets;
        for (auto* name : c.existing)
            presets.presets.append (new GainPreset (name), false);
        // The name is passed in and changed in place, so each case needs a string of its own.
        juce::String name (c.name);
        EXPECT_EQ (presets.makeUniquePresetName (name), c.unique) << c.name;
        EXPECT_EQ (name, c.expected) << c.name;
    }
}

/** A preset target and its presets "Warm" (gain 0.8) and "Cool" (gain 0.2), both in the space
    under the root, with the selector tracking the target's gain and label. */
class PresetSelection : public RecordedSpaceSuite<TransactionTestLibrary>
{
protected:
    // The base set-up comes first because it provides the space and the root that are used here.
    void SetUp() override
    {
        RecordedSpaceSuite::SetUp();
        target = static_cast<PresetTarget*> (qel::classOf<PresetTarget>()->createObject (nullptr));
        presets = static_cast<TargetPresets*> (qel::classOf<TargetPresets>()->createObject (nullptr));
        presets->presets.append (new GainPreset ("Warm", 0.8), false);
        presets->presets.append (new GainPreset ("Cool", 0.2), false);
        for (auto* object : std::initializer_list<qel::Object*> { target, presets })
        {
            // The fixture takes a reference to each object before placing it under the root, and
            // TearDown gives it back. Both objects therefore stay alive for the whole test.
            object->addReference();
            object->initialize (&space, nullptr, root);
        }
        // The selector is given its presets before it works out which variables to track, since
        // the tracking depends on what the presets cover.
        target->selector.presets = presets;
        target->selector.updateModifiedTracking();
    }

    // The objects are released before the base tears down, while the space they were placed in
    // still exists.
    void TearDown() override
    {
        target->releaseReference();
        presets->releaseReference();
        RecordedSpaceSuite::TearDown();
    }

    // The name must be one that is in the presets, because the result is dereferenced at once.
    GainPreset& preset (const char* name) { return *static_cast<GainPreset*> (presets->findPreset (name)); }

    PresetTarget* target = nullptr;
    TargetPresets* presets = nullptr;
};

TEST_F (PresetSelection, TheDefaultPresetResetsEveryVariableInOneUndoableStep)
{
    target->gain.setValue (5.0, true);
    target->label.setValue ("y", true);
    {
        // The inner block ends the builder's life, and with it the transaction, before the edits
        // are counted. The two setValue calls above are not recorded, so the reset of both
        // variables is the single edit, and one undo brings back 5.0 and "y" together.
        qel::TransactionBuilder guard ("Reset", *target);
        qel::DefaultPreset().applyTo (*target, &guard);
    }
    EXPECT_EQ (target->gain.getValue(), 1.0);
    EXPECT_EQ (target->label.getValue(), "x");
    ASSERT_EQ (numEdits(), 1);
    service.history.undo();
    EXPECT_EQ (target->gain.getValue(), 5.0);
    EXPECT_EQ (target->label.getValue(), "y");
    EXPECT_EQ (qel::DefaultPreset().name.getValue(), "Default");
}

TEST_F (PresetSelection, EditingACoveredVariableMarksTheSelectorAndChoosingAPresetClearsIt)
{
    auto& selector = target->selector;
    EXPECT_EQ (selector.getSelectedPresetName(), "");
    std::vector<juce::String> names;
    selector.getPresetNames (names);
    EXPECT_EQ (names, (std::vector<juce::String> { "Warm", "Cool" }));

    target->gain.setValue (3.0, true);
    EXPECT_TRUE (selector.modified.getValue());
    // With false the preset is merely chosen: the name changes and the mark is cleared, but the
    // gain stays at 3.0 and nothing is recorded.
    selector.setPreset ("Warm", false);
    EXPECT_EQ (selector.getSelectedPresetName(), "Warm");
    EXPECT_FALSE (selector.modified.getValue());
    EXPECT_EQ (target->gain.getValue(), 3.0); // chosen, not applied
    EXPECT_EQ (numEdits(), 0);

    target->label.setValue ("edited", true);
    EXPECT_TRUE (selector.modified.getValue());
    const auto targetText = target->toString(); // as the edit names it, before the preset applies
    // With true the preset's values are applied, and the choice and the new gain form one edit.
    selector.setPreset ("Cool", true);
    EXPECT_FALSE (selector.modified.getValue());
    EXPECT_EQ (target->gain.getValue(), 0.2);
    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (lastEdit().toString(), "Set preset 'Cool' on " + targetText);

    service.history.undo();
    // Undo brings back the gain from just before the edit, 3.0, and not the 0.8 of "Warm", because
    // "Warm" was chosen but not applied. The chosen name goes back as well.
    EXPECT_EQ (target->gain.getValue(), 3.0);
    EXPECT_EQ (selector.getSelectedPresetName(), "Warm");

    // An unknown name is ignored: the choice stays and no edit is added. The count is still 1
    // after the undo, so an undone edit stays in it.
    selector.setPreset ("Missing", true);
    EXPECT_EQ (selector.getSelectedPresetName(), "Warm");
    EXPECT_EQ (numEdits(), 1);
}

// The outcome depends on whether a preset is chosen and on the answer given. Saving anew raises
// numSaved, overriding changes the chosen preset in an edit, and cancelling does neither.
TEST_F (PresetSelection, SavingAsksWhetherToOverrideTheCurrentPreset)
{
    auto& selector = target->selector;
    selector.saveOrUpdatePreset(); // nothing chosen: saved anew without asking
    EXPECT_EQ (selector.numSaved, 1);

    selector.setPreset ("Warm", false);
    target->gain.setValue (0.6, true);
    selector.saveOrUpdatePreset(); // a context that cannot ask cancels
    EXPECT_EQ (selector.numSaved, 1);
    EXPECT_EQ (preset ("Warm").gain.getValue(), 0.8);
    EXPECT_EQ (numEdits(), 0);

    service.answers = true;
    // The answer is the index of the option in the question, counted from 0: 0 overrides "Warm"
    // and 1 saves a new preset.
    service.answering.answer = 1;
    selector.saveOrUpdatePreset();
    EXPECT_EQ (selector.numSaved, 2);
    EXPECT_EQ (service.answering.asked, juce::StringArray ({ "Saving new preset. Please choose an option. [Override 'Warm'|Save as new preset|]" }));

    service.answering.answer = 0;
    selector.saveOrUpdatePreset();
    // Overriding writes the target's present gain, 0.6, into the preset. Target and preset then
    // agree, so the mark is cleared, and undo gives the preset its 0.8 back.
    EXPECT_EQ (preset ("Warm").gain.getValue(), 0.6);
    EXPECT_FALSE (selector.modified.getValue());
    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (lastEdit().toString(), "Update preset 'Warm'");
    service.history.undo();
    EXPECT_EQ (preset ("Warm").gain.getValue(), 0.8);
}

// The casts pass the target and the root as plain Objects, so whether the object is of the right
// type has to be decided at run time. For the root, creating gives null and the compatibility
// check gives false.
TEST_F (PresetSelection, TypedPresetsServeOnlyTheirTargets)
{
    auto* made = presets->createPreset (*static_cast<qel::Object*> (target), "Made", nullptr);
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (qel::findOwningPresets (*made), presets);
    EXPECT_TRUE (presets->isPresetCompatible (*static_cast<qel::Object*> (target), *made));
    EXPECT_EQ (presets->createPreset (*static_cast<qel::Object*> (root), "Wrong", nullptr), nullptr);
    EXPECT_FALSE (presets->isPresetCompatible (*static_cast<qel::Object*> (root), *made));
    // This preset was never added to a collection, so it has no owner to find.
    GainPreset loose ("Loose");
    EXPECT_EQ (qel::findOwningPresets (loose), nullptr);
}

} // namespace presetTest
