// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Values written through a leaf of the mirrored copy, the engine's wiring: a data service on its
// own thread mirrors its space into the copy's service, whose space has the data service as mirror
// source and whose edits go to the copy's history. The test's thread is the copy's.
#include "CalibrationTestSupport.h"

#include <functional>

namespace calibrationVariableMirrorTest
{
using calibrationTestSupport::CalibrationTestHolder;
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;

class CalibrationMirror : public calibrationTestSupport::CalibrationSuite
{
protected:
    static void SetUpTestSuite()
    {
        CalibrationSuite::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("TransactionTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new transactionTestSupport::TransactionTestLibrary());
    }

    void SetUp() override
    {
        data.first.enableMirroring (true, 20);
        data.first.addMirrorTarget (&copy);
        copy.first.setMirrorSource (&data);
        copy.recordThreadId();
        copy.history.clear ("Clear history");

        auto* holder = make<CalibrationTestHolder> ("CalibrationTestHolder");
        holder->element.set (calibrationTestSupport::makePlacedProjector(), false);
        holder->variables.set (make<vimor::RootCalibrationVariable> ("RootCalibrationVariable"), false);
        holder->variables->calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (holder->element.get()), false);
        data.first.setRootObject (*holder, true);
        ASSERT_TRUE (data.start());
        ASSERT_TRUE (copy.waitForSpaceMirroring (copy.first, 20000, &data)) << copy.getErrors().joinIntoString ("\n");
        ASSERT_TRUE (stepCopyUntil ([this] { return copy.first.getRootObject() != nullptr; }));
    }

    void TearDown() override
    {
        data.stop (10000);
        copy.history.transactions.clear (false);
        copy.first.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    /** Steps the copy until predicate holds, at most 10 s. */
    bool stepCopyUntil (std::function<bool()> predicate)
    {
        for (int i = 0; i < 10000; ++i)
        {
            copy.step();
            if (predicate())
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    /** The data service's value of position x and throw ratio of its projector, read on its thread. */
    std::pair<double, double> valuesAtSource()
    {
        std::pair<double, double> values { -1.0, -1.0 };
        EXPECT_TRUE (serviceTestSupport::runOn (data, [&] {
            auto& holder = *static_cast<CalibrationTestHolder*> (data.first.getRootObject());
            auto& projector = *static_cast<vimor::VideoProjector*> (holder.element.get());
            auto& placement = *static_cast<vimor::PositionOrientation3dPlacement*> (projector.placement.get());
            values = { static_cast<qel::Real*> (placement.position.getX())->getValue(), projector.optics.throwRatio.getValue() };
        }));
        return values;
    }

    CalibrationTestHolder& copyHolder() { return *static_cast<CalibrationTestHolder*> (copy.first.getRootObject()); }

    serviceTestSupport::TestService data { "data" };
    transactionTestSupport::HistoryService copy { "copy" };
    serviceTestSupport::ServiceProgram program { { &data, &copy } };
};

TEST_F (CalibrationMirror, AVolatileValueReachesTheDataServiceWithoutEnteringTheHistoryAndAPlainOneIsOneEdit)
{
    auto leaves = leavesOf (*copyHolder().variables.get());
    ASSERT_EQ (leaves.size(), 9u);
    const auto records = copy.history.transactions.size();

    leaves[3]->applyValue (1.5, true);
    EXPECT_EQ (static_cast<qel::Real*> (leaves[3]->getTypedTarget())->getValue(), 1.5);
    EXPECT_EQ (copy.history.transactions.size(), records);
    ASSERT_TRUE (stepCopyUntil ([this] { return valuesAtSource().first == 1.5; })) << valuesAtSource().first;

    leaves[0]->applyValue (1.25, false);
    EXPECT_EQ (copy.history.transactions.size(), records + 1);
    ASSERT_TRUE (stepCopyUntil ([this] { return valuesAtSource().second == 1.25; })) << valuesAtSource().second;
    EXPECT_EQ (valuesAtSource().first, 1.5);
}
} // namespace calibrationVariableMirrorTest
