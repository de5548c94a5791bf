// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ParameterTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionTestSupport.h"

#include "Libraries/Framework/Value/NameableObject.h"

#include <deque>

namespace parameterBankPresetsTest
{
using linkTestSupport::TestLinkOwner;

/** A context that answers text questions from a list, and keeps its reports as text. */
class AnsweringContext : public qel::ToStringExecutionContext
{
public:
    AnsweringContext() : qel::ToStringExecutionContext (&reports) {}
    // Notes the question with the proposed answer in brackets before looking for a reply, so a
    // cancelled question is recorded too. With no answers left it returns false, which stands for
    // the user cancelling, and leaves the proposal as it was.
    bool askText (const juce::String& prompt, juce::String& answer) override
    {
        questions.add (prompt + " [" + answer + "]");
        if (answers.empty())
            return false;
        answer = answers.front();
        answers.pop_front();
        return true;
    }

    std::deque<juce::String> answers;
    juce::StringArray questions;
    juce::String reports;
};

class AnsweringService : public animationTestSupport::AnimationService
{
public:
    // Code that asks through the service's context reaches the list of answers instead of a user.
    qel::ExecutionContext& getExecutionContext() override { return answering; }
    AnsweringContext answering;
};

/** A bank of two Real parameters (1 and 2) on an owner at the root of a data space whose
    service answers questions from a list. */
class ParameterBankPresets : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        linkTestSupport::ensureLinkClasses();
    }

    ParameterBankPresets() : program ({ &service }) {}

    // The test thread is recorded as the service's before anything is built. The owner becomes the
    // root object only once its bank and both parameters are in place.
    void SetUp() override
    {
        service.recordThreadId();
        owner = TestLinkOwner::make ("Owner");
        bank = create<vimor::ParameterBank> ("ParameterBank");
        owner->tools.append (bank, false);
        first = addParameter (1.0);
        second = addParameter (2.0);
        service.dataSpace.setRootObject (*owner, false);
    }

    void TearDown() override { service.dataSpace.clear(); }

    // The class name must be registered, as the result of the lookup is used directly.
    template <class T>
    static T* create (const juce::String& className)
    {
        return dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    }

    // The value is set before the parameter joins the bank, so presets that take up a new
    // parameter find its final value. The append passes true so that the presets notice it.
    vimor::Parameter* addParameter (double value)
    {
        auto* parameter = create<vimor::Parameter> ("Parameter(Real)");
        static_cast<qel::Real*> (parameter->getValue())->setValue (value, false);
        bank->parameters.append (parameter, true);
        return parameter;
    }

    static double valueOf (vimor::Parameter& parameter) { return static_cast<qel::Real*> (parameter.getValue())->getValue(); }
    // Unlike the quiet setValue in addParameter, this change is announced, which is what marks the
    // selector as modified.
    static void set (vimor::Parameter& parameter, double value) { static_cast<qel::Real*> (parameter.getValue())->setValue (value); }

    /** The value a preset stores for parameter; NaN when it has none. */
    static double storedIn (vimor::ParameterBankPreset& preset, vimor::Parameter& parameter)
    {
        auto* stored = qel::dynamicCast<qel::Real> (preset.variables.find (&parameter));
        // NaN equals nothing, itself included, so an EXPECT_EQ on a missing entry fails whatever
        // value it expects.
        return stored != nullptr ? stored->getValue() : std::nan ("");
    }

    vimor::ParameterBankPreset* presetAt (int index) { return qel::dynamicCast<vimor::ParameterBankPreset> (bank->presets.presets.get (index)); }

    juce::StringArray presetNames()
    {
        juce::StringArray names;
        for (int i = 0; i < bank->presets.presets.size(); ++i)
            names.add (bank->presets.presets.get (i)->name.getValue());
        return names;
    }

    // Declared before program, which keeps a pointer to it, so the service is built first and
    // destroyed last.
    AnsweringService service;
    serviceTestSupport::ServiceProgram program;
    TestLinkOwner* owner = nullptr;
    vimor::ParameterBank* bank = nullptr;
    vimor::Parameter* first = nullptr;
    vimor::Parameter* second = nullptr;
};

TEST_F (ParameterBankPresets, SavingProposesTheNextNameSelectsThePresetAndUndoes)
{
    transactionTestSupport::BatchRecorder mirror;
    // The recorder is a local of this test, so it is detached again at the end, before it goes out
    // of scope.
    service.dataSpace.setMirrorSource (&mirror);
    auto& selector = bank->bankPreset;

    service.answering.answers = { "Preset 1" };
    selector.savePreset();
    ASSERT_EQ (presetNames(), juce::StringArray ({ "Preset 1" }));
    // Without a current preset the proposal is empty.
    EXPECT_EQ (service.answering.questions[0], "Enter the name of your preset: []");
    EXPECT_EQ (selector.currentPreset.get(), presetAt (0));
    EXPECT_EQ (storedIn (*presetAt (0), *first), 1.0);
    EXPECT_EQ (storedIn (*presetAt (0), *second), 2.0);

    // Changing a value after saving makes the bank differ from the current preset. Saving again
    // stores the 5 in a new preset and clears the mark.
    set (*first, 5.0);
    EXPECT_TRUE (selector.modified.getValue());
    service.answering.answers = { "Preset 2" };
    selector.savePreset();
    // The proposal counts on from the current preset's name: "Preset 1" gives "Preset 2".
    EXPECT_EQ (service.answering.questions[1], "Enter the name of your preset: [Preset 2]");
    EXPECT_EQ (presetNames(), juce::StringArray ({ "Preset 1", "Preset 2" }));
    EXPECT_EQ (selector.currentPreset.get(), presetAt (1));
    EXPECT_FALSE (selector.modified.getValue());
    EXPECT_EQ (storedIn (*presetAt (1), *first), 5.0);

    auto* transactions = &service.history.transactions;
    // The newest transaction is the last element, and undoing it removes just the second preset.
    EXPECT_EQ (static_cast<qel::NameableObject*> (transactions->getElement (transactions->size() - 1))->getName(), "Created preset 'Preset 2'");
    service.history.undo();
    EXPECT_EQ (presetNames(), juce::StringArray ({ "Preset 1" }));

    // Names without a number get " 2", then " 3"; a cancelled question creates nothing.
    for (const char* name : { "Ambient", "Ambient", "Ambient" })
    {
        service.answering.answers = { name };
        selector.savePreset();
    }
    EXPECT_EQ (presetNames(), juce::StringArray ({ "Preset 1", "Ambient", "Ambient 2", "Ambient 3" }));
    // The loop used up its answers, so askText returns false here and the count stays at 4.
    selector.savePreset();
    EXPECT_EQ (bank->presets.presets.size(), 4);
    service.dataSpace.clearMirrorSource();
}

TEST_F (ParameterBankPresets, PresetsFollowTheParametersOfTheBank)
{
    auto& presets = bank->presets;
    // Made directly on the bank's presets, so no question is asked. A stores 1 and 2, B stores 10
    // and 2, and the bank then moves on to 20, which neither of them holds.
    presets.createPreset (*bank, "A", nullptr);
    set (*first, 10.0);
    presets.createPreset (*bank, "B", nullptr);
    auto* a = presetAt (0);
    auto* b = presetAt (1);
    set (*first, 20.0);

    // Added: both presets take its current value; the bank's values stay.
    auto* third = addParameter (3.0);
    set (*second, 7.0);
    EXPECT_EQ (storedIn (*a, *third), 3.0);
    EXPECT_EQ (storedIn (*b, *third), 3.0);
    // Taking up the third parameter must not refresh the older entries: A keeps 1 and B keeps 10
    // while the bank stands at 20.
    EXPECT_EQ (storedIn (*a, *first), 1.0);
    EXPECT_EQ (storedIn (*b, *first), 10.0);
    EXPECT_EQ (valueOf (*first), 20.0);
    EXPECT_TRUE (presets.isPresetCompatible (*bank, *a));

    // Removed: its entries go.
    bank->parameters.remove (second, true);
    // Each preset had three entries, and only those of the first and third parameters remain.
    EXPECT_EQ (a->variables.size(), 2);
    EXPECT_EQ (b->variables.size(), 2);
    EXPECT_TRUE (presets.isPresetCompatible (*bank, *b));
}

TEST_F (ParameterBankPresets, AnOlderPresetLeavesANewerParameterUntouched)
{
    auto* preset = static_cast<vimor::ParameterBankPreset*> (bank->presets.createPreset (*bank, "Old", nullptr));
    auto* newer = create<vimor::Parameter> ("Parameter(Real)");
    bank->parameters.append (newer, false); // unnoticed: the preset keeps two entries
    set (*newer, 9.0);
    set (*first, 4.0);
    // Applying writes only the parameters the preset has entries for: the first goes from 4 back
    // to 1, and the newer one keeps its 9.
    preset->applyTo (*bank, nullptr);
    EXPECT_EQ (valueOf (*first), 1.0);
    EXPECT_EQ (valueOf (*newer), 9.0);
    // The bank now holds a parameter the preset has no entry for, which is enough to make them
    // incompatible.
    EXPECT_FALSE (bank->presets.isPresetCompatible (*bank, *preset));
}

TEST_F (ParameterBankPresets, ASelectorOutsideABankReportsIt)
{
    auto* loose = create<vimor::ParameterBankPresetSelector> ("ParameterBankPresetSelector");
    // The selector hangs directly on the owner, so there is no ParameterBank among its parents.
    owner->others.set (loose, true);
    EXPECT_EQ (loose->getBank(), nullptr);
    // Compared before savePreset is called, so the text holds the report of the single getBank
    // call above.
    EXPECT_EQ (service.answering.reports, "Error: ParameterBankPresetSelector::getBank() do not findParentOfClass ParameterBank: bad karma\n");
    service.answering.answers = { "X" };
    loose->savePreset();
    // An answer was waiting, yet no question was asked: without a bank, saving gives up before it
    // asks for a name.
    EXPECT_TRUE (service.answering.questions.isEmpty());
}

} // namespace parameterBankPresetsTest
