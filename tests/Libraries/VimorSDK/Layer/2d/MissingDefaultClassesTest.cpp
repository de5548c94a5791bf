// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Defaults naming classes of plugins that are not loaded.
#include "Layer2dTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Layer/2d/MissingDefaultClasses.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

namespace missingDefaultClassesTest
{
/** Holds a placement whose default names an unregistered class, and one without default. */
class TestDefaultHolder : public qel::Object
{
    QEL_OBJECT (TestDefaultHolder, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The class named here is registered by no library of this test, so the default can't be
        // created and placement starts out empty.
        c.variable (&TestDefaultHolder::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'UnloadedPluginPlacement void" } });
        c.variable (&TestDefaultHolder::plain, "OwnedPointer(Placement2d)", "plain");
    }
    TestDefaultHolder()
    {
        placement.setParent (this);
        plain.setParent (this);
    }
    qel::OwnedPointer<vimor::Placement2d> placement, plain;
};

class HolderLibrary : public qel::Library
{
public:
    HolderLibrary() { qel::declareClass<TestDefaultHolder> (*this, "TestDefaultHolder", "Object"); }
    juce::String getName() const override { return "MissingDefaultTests"; }
};

class MissingDefaultClasses : public layer2dtest::Layer2dTest
{
protected:
    static void SetUpTestSuite()
    {
        layer2dtest::Layer2dTest::SetUpTestSuite();
        auto* library = new HolderLibrary();
        // The tests find TestDefaultHolder by name, so its library has to be added and initialised
        // before they run.
        qel::getTopLevelLibrary().addChildLibrary (library);
        library->initialize();
    }
    static void TearDownTestSuite()
    {
        // The name must match HolderLibrary::getName(). The library goes before the base suite is
        // torn down, the reverse of the set-up order.
        qel::getTopLevelLibrary().removeChildLibrary ("MissingDefaultTests");
        layer2dtest::Layer2dTest::TearDownTestSuite();
    }
};

TEST_F (MissingDefaultClasses, AnEmptyDefaultOfAMissingClassIsReportedOncePerClassAndVariable)
{
    // Collecting starts before the first object is created, so the count at the end covers both
    // constructions as well as the explicit calls.
    renderertest::ScopedReports reports;
    vimortest::Held first (qel::findClassByName ("TestDefaultHolder")->createObject (nullptr));
    vimortest::Held second (qel::findClassByName ("TestDefaultHolder")->createObject (nullptr));
    auto* a = first.as<TestDefaultHolder>();
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a->placement.get(), nullptr); // the library still loads; the pointer stays empty
    EXPECT_TRUE (vimor::reportMissingDefaultClass (*a, "placement"));
    // The second holder still gets true although the message is not repeated: the result tells
    // that the default's class is missing, not that a report was made just now.
    EXPECT_TRUE (vimor::reportMissingDefaultClass (*second.as<TestDefaultHolder>(), "placement"));
    // A variable without a default and a name that was never declared both give false.
    EXPECT_FALSE (vimor::reportMissingDefaultClass (*a, "plain"));
    EXPECT_FALSE (vimor::reportMissingDefaultClass (*a, "noSuchVariable"));
    EXPECT_EQ (reports.count ("The default of TestDefaultHolder::placement names the class UnloadedPluginPlacement, which is not registered"), 1);
}

} // namespace missingDefaultClassesTest
