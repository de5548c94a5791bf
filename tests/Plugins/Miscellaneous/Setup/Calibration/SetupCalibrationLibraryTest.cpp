// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The calibration component's registration: its rows in order with their bases, abstract classes
// without instances, the constraint generator, and unloading.
#include "CalibrationTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/FrustumCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PatternLocatorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlaneNodeGeneratorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PointLocatorCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientation3dPlacementCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PositionOrientationSize3dPlacementCostFunction.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/TypedCalibrationVariables.h"

namespace setupCalibrationLibraryTest
{
using calibrationTestSupport::CalibrationSuite;

// Every registered class is turned into one string, its name, a colon, its base's name and "
// abstract" where that applies, and the whole list is compared in one go. A class that is added,
// dropped, moved, given another base or switched between abstract and concrete therefore fails
// here until the expected list follows.
TEST_F (CalibrationSuite, TheLibraryRegistersItsRowsInOrderWithTheirBases)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Calibration");
    // Fatal, because everything after it reads through this pointer.
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Calibration");
    EXPECT_EQ (setupTestSupport::childNames (*library), juce::StringArray ({ "Constraint", "Functor" }));
    // The contents of Constraint are not listed here; this only asks that something was registered
    // in it.
    EXPECT_FALSE (library->findChildLibrary ("Constraint")->getClasses().empty());
    juce::StringArray functors;
    // A concrete class gives for instance "FrustumCostFunction:ElementToCostFunctionWrapper". None
    // of the six expected strings ends in " abstract", so the comparison also proves that all the
    // functors can be instantiated.
    for (auto* cls : library->findChildLibrary ("Functor")->getClasses())
        functors.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    EXPECT_EQ (functors, juce::StringArray ({ "PointLocatorCostFunction:ElementToCostFunctionWrapper", "PatternLocatorCostFunction:ElementToCostFunctionWrapper",
                                              "PlaneNodeGeneratorCostFunction:ElementToCostFunctionWrapper",
                                              "PositionOrientation3dPlacementCostFunction:ElementToCostFunctionWrapper",
                                              "PositionOrientationSize3dPlacementCostFunction:ElementToCostFunctionWrapper",
                                              "FrustumCostFunction:ElementToCostFunctionWrapper" }))
        << functors.joinIntoString ("\n");

    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    // Where a base belongs to this list itself, it stands above the classes derived from it:
    // Optimizer, then DecoratorOptimizer, then MultipleRunOptimizer, then CrossValidationOptimizer
    // and LeaveOneOutOptimizer. A new row has to be put at the place where it is registered, not
    // just anywhere in the list.
    EXPECT_EQ (rows, juce::StringArray ({ "PointLocator:Locator",
                                          "PatternLocator:Locator abstract",
                                          "CalibrationVariable:Element abstract",
                                          "CompositeCalibrationVariable:CalibrationVariable abstract",
                                          "RootCalibrationVariable:CompositeCalibrationVariable",
                                          "RealCalibrationVariable:CalibrationVariable",
                                          "CalibrationConstraint:Element abstract",
                                          "CalibrationLogVerbosity:Enumeration",
                                          "CalibrationLogger:Object",
                                          "Optimizer:Element abstract",
                                          "Calibrator:Tool",
                                          "StageElementCalibrationVariable:CompositeCalibrationVariable",
                                          "VideoProjectorCalibrationVariable:CompositeCalibrationVariable",
                                          "VideoProjectorFrustumCalibrationVariable:CompositeCalibrationVariable",
                                          "PositionOrientation3dPlacementCalibrationVariable:CompositeCalibrationVariable",
                                          "PositionOrientationSize3dPlacementCalibrationVariable:CompositeCalibrationVariable",
                                          "IntervalCalibrationVariable:CompositeCalibrationVariable",
                                          "Vector3dCalibrationVariable:CompositeCalibrationVariable",
                                          "Vector2dCalibrationVariable:CompositeCalibrationVariable",
                                          "Canvas2dPositionCalibrationVariable:CompositeCalibrationVariable",
                                          "QuadrilateralCalibrationVariable:CompositeCalibrationVariable",
                                          "EulerAnglesCalibrationVariable:CompositeCalibrationVariable",
                                          "RealSize3dCalibrationVariable:CompositeCalibrationVariable",
                                          "CmaesOptimizer:Optimizer",
                                          "CeresOptimizer:Optimizer",
                                          "DecoratorOptimizer:Optimizer abstract",
                                          "MultipleRunOptimizer:DecoratorOptimizer abstract",
                                          "CrossValidationOptimizer:MultipleRunOptimizer",
                                          "LeaveOneOutOptimizer:MultipleRunOptimizer",
                                          "ElementToCostFunctionWrapper:Object abstract" }))
        << rows.joinIntoString ("\n");

    // Abstract classes make nothing; every concrete one makes an object of its own class.
    for (auto* cls : library->getClasses())
    {
        // The result is null for an abstract class, so the object is only looked into after the
        // null check below.
        vimortest::Held object (cls->createObject (nullptr));
        // Comparing the two booleans catches both mistakes: a concrete class that makes nothing
        // (true against false) and an abstract one that does make an object (false against true).
        // PatternLocator passes with true on both sides, PointLocator with false on both.
        EXPECT_EQ (object.object == nullptr, cls->isAbstract()) << cls->getName();
        if (object.object != nullptr)
        {
            // The classes are compared by address. A class that made an object of its base would
            // pass the null check above and fail here.
            EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
        }
    }

    // Class attributes.
    EXPECT_FALSE (qel::findClassByName ("CalibrationVariable")->getBoolean ("creatableInteractively", true));
    // The value is the name of a variable, given as text. The empty second argument differs from
    // the expected name, so a lookup that merely handed it back would fail.
    EXPECT_EQ (qel::findClassByName ("CalibrationVariable")->getString ("mainValue", {}), "potentialGain");
    // The second argument, true, is the opposite of what is expected, so the attribute has to be
    // really set to false; a lookup that just returned that argument would fail.
    EXPECT_FALSE (qel::findClassByName ("PointLocator")->getBoolean ("creatableInteractively", true));
    EXPECT_EQ (qel::findClassByName ("PointLocator")->getString ("mainValue", {}), "position");

    // The verbosity's values.
    auto* verbosity = qel::findClassByName ("CalibrationLogVerbosity");
    // Collects the text of each value by its index, which pins the pairing of number and name: 0
    // is normal, 1 verbose, 2 disabled. Reordering the values fails even if the names stay the
    // same.
    juce::StringArray values;
    for (int i = 0; i < 3; ++i)
    {
        vimortest::Held value (verbosity->createObject (nullptr));
        // The unchecked cast relies on the row "CalibrationLogVerbosity:Enumeration" above, and on
        // the class being concrete, so that there is an object to set.
        static_cast<qel::Enumeration*> (value.object)->setValue (i);
        values.add (value.object->toString());
    }
    EXPECT_EQ (values, juce::StringArray ({ "normal", "verbose", "disabled" }));
}

// The classes are asked for by a name with an argument in parentheses, such as
// "CalibrationConstraint(Real)". These names are not among the rows expected of the library above,
// which hold the plain CalibrationConstraint alone.
TEST_F (CalibrationSuite, TheConstraintGeneratorMakesAbstractClassesCarryingTheirErrorClass)
{
    for (const char* argument : { "PositivePixels", "PositiveReal", "Real" })
    {
        // The expectations below don't say which argument they were checking; the trace adds it to
        // their failure messages.
        SCOPED_TRACE (argument);
        auto* cls = qel::findClassByName (juce::String ("CalibrationConstraint(") + argument + ")");
        // Leaves the whole test, not just this round of the loop: the arguments after a failing
        // one are not tried.
        ASSERT_NE (cls, nullptr);
        EXPECT_TRUE (cls->isAbstract());
        // Being marked abstract and refusing to make an object are checked apart, since the flag
        // alone does not show what createObject does.
        EXPECT_EQ (cls->createObject (nullptr), nullptr);
        // All three share the one plain class as their base, compared by address and not by name.
        EXPECT_EQ (cls->getInitializedBaseClass(), qel::findClassByName ("CalibrationConstraint"));
        // The argument is kept as a class, not as text: for "PositiveReal" the attribute "real"
        // has to be the very class that a lookup of "PositiveReal" finds.
        EXPECT_EQ (cls->getClassAttribute ("real", nullptr), qel::findClassByName (argument));
        juce::StringArray names;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            names.add (cls->getVariableSignature (i)->getName());
        // Only the presence of these four is asked for, so further variables and a different order
        // do no harm.
        EXPECT_TRUE (names.contains ("weight") && names.contains ("error") && names.contains ("testError") && names.contains ("trainError"))
            << names.joinIntoString (", ");
    }
}

// Text with former class names has to give objects of the present classes: PointCalibrationElement
// becomes PointLocator, and Position2DCalibrationVariable becomes
// Canvas2dPositionCalibrationVariable. RootCalibrationVariable in the same text is a current name,
// so old and new ones are mixed in one import.
TEST_F (CalibrationSuite, OlderNamesLoadAsLocatorsAndCanvasPositionVariables)
{
    const char* text = "{element = => 'PointCalibrationElement {label = \"Old\", position = {x = 1.0}}, "
                       "variables = => 'RootCalibrationVariable {calibrationVariables = {=> 'Position2DCalibrationVariable {label = \"Shift\"}}}}";
    juce::String reports;
    // The context keeps writing to this string through the pointer, so the string is declared
    // first and outlives it. Both imports below share the context.
    qel::ToStringExecutionContext context (&reports);
    vimortest::Held held (calibrationTestSupport::make<calibrationTestSupport::CalibrationTestHolder> ("CalibrationTestHolder"));
    auto& holder = *held.as<calibrationTestSupport::CalibrationTestHolder>();
    qel::ObjectImporter importer (context, qel::State::parse (context, text, "older"));
    importer.importObject (holder);
    // The old names have to load silently, without as much as a warning.
    EXPECT_EQ (reports, "");
    // The cast gives null for an empty pointer and for an object of another class alike, so the
    // assertion after it covers both.
    auto* locator = dynamic_cast<vimor::PointLocator*> (holder.element.get());
    ASSERT_NE (locator, nullptr);
    EXPECT_EQ (locator->getClassName(), "PointLocator");
    EXPECT_EQ (locator->label.getValue(), "Old");
    EXPECT_EQ (locator->position.getVector().x, 1.0f);
    // Fatal, because child 0 is read next.
    ASSERT_EQ (holder.variables->getNumChildVariables(), 1);
    EXPECT_EQ (holder.variables->getChildVariable (0)->getClassName(), "Canvas2dPositionCalibrationVariable");

    // A pattern locator can never be made: the pointer stays empty.
    reports = {};
    // A new holder, because the first one already has a PointLocator in its element; only a
    // pointer that starts out empty can show that nothing was put there.
    vimortest::Held fresh (calibrationTestSupport::make<calibrationTestSupport::CalibrationTestHolder> ("CalibrationTestHolder"));
    auto& empty = *fresh.as<calibrationTestSupport::CalibrationTestHolder>();
    qel::ObjectImporter patterns (context, qel::State::parse (context, "{element = => 'PatternCalibrationElement {label = \"Old\"}}", "older"));
    patterns.importObject (empty);
    EXPECT_EQ (empty.element.get(), nullptr);
    // The import must not fail silently. The string was emptied before this import, so what it
    // holds now comes from the pattern locator's text.
    EXPECT_TRUE (reports.isNotEmpty());
}

// A plain TEST without the suite's fixture, as it takes the classes away itself: it registers
// them, removes them, checks both ways of reaching a class (by name and by C++ type), and
// registers them again.
TEST (CalibrationUnloading, RemovingThePluginLeavesNoneOfTheNamesAndClearsEveryStaticPointer)
{
    // Without this the test could pass for nothing when it runs first: names that were never
    // registered are not found either.
    calibrationTestSupport::ensureCalibrationClasses();
    qel::getTopLevelLibrary().removeChildLibrary ("CalibrationTests");
    // Calibration is reached as "Setup/Calibration", so removing its parent has to take it along,
    // with its Constraint and Functor children.
    qel::getTopLevelLibrary().removeChildLibrary ("Setup");
    // Besides the library's own rows, the names include a generated one,
    // "CalibrationConstraint(PositivePixels)", and the classes of the Functor child, so that
    // leftovers from those are found too.
    for (const char* name : { "PointLocator", "PatternLocator", "CalibrationVariable", "CompositeCalibrationVariable", "RootCalibrationVariable",
                              "RealCalibrationVariable", "CalibrationConstraint", "CalibrationLogVerbosity", "CalibrationLogger", "Optimizer", "Calibrator",
                              "StageElementCalibrationVariable", "VideoProjectorCalibrationVariable", "VideoProjectorFrustumCalibrationVariable",
                              "PositionOrientation3dPlacementCalibrationVariable", "PositionOrientationSize3dPlacementCalibrationVariable",
                              "IntervalCalibrationVariable", "Vector3dCalibrationVariable", "Vector2dCalibrationVariable",
                              "Canvas2dPositionCalibrationVariable", "QuadrilateralCalibrationVariable", "EulerAnglesCalibrationVariable",
                              "RealSize3dCalibrationVariable", "CalibrationConstraint(PositivePixels)", "ElementToCostFunctionWrapper", "PointLocatorCostFunction",
                              "PatternLocatorCostFunction", "PlaneNodeGeneratorCostFunction", "PositionOrientation3dPlacementCostFunction",
                              "PositionOrientationSize3dPlacementCostFunction", "FrustumCostFunction" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("Setup/Calibration"), nullptr);
    // The array has to be filled after the removal, since it copies the pointers as they are at
    // that moment. A name lookup can come back empty while one of these still holds the address of
    // a removed class, which is why they are checked separately.
    const qel::Class* pointers[] = { qel::classOf<vimor::PointLocator>(),
                                     qel::classOf<vimor::PatternLocator>(),
                                     qel::classOf<vimor::CalibrationVariable>(),
                                     qel::classOf<vimor::CompositeCalibrationVariable>(),
                                     qel::classOf<vimor::RootCalibrationVariable>(),
                                     qel::classOf<vimor::RealCalibrationVariable>(),
                                     qel::classOf<vimor::CalibrationConstraint>(),
                                     qel::classOf<vimor::CalibrationLogVerbosity>(),
                                     qel::classOf<vimor::CalibrationLogger>(),
                                     qel::classOf<vimor::Optimizer>(),
                                     qel::classOf<vimor::Calibrator>(),
                                     qel::classOf<vimor::StageElementCalibrationVariable>(),
                                     qel::classOf<vimor::VideoProjectorCalibrationVariable>(),
                                     qel::classOf<vimor::VideoProjectorFrustumCalibrationVariable>(),
                                     qel::classOf<vimor::PositionOrientation3dPlacementCalibrationVariable>(),
                                     qel::classOf<vimor::PositionOrientationSize3dPlacementCalibrationVariable>(),
                                     qel::classOf<vimor::IntervalCalibrationVariable>(),
                                     qel::classOf<vimor::Vector3dCalibrationVariable>(),
                                     qel::classOf<vimor::Vector2dCalibrationVariable>(),
                                     qel::classOf<vimor::Canvas2dPositionCalibrationVariable>(),
                                     qel::classOf<vimor::QuadrilateralCalibrationVariable>(),
                                     qel::classOf<vimor::EulerAnglesCalibrationVariable>(),
                                     qel::classOf<vimor::RealSize3dCalibrationVariable>(),
                                     qel::classOf<vimor::ElementToCostFunctionWrapper>(),
                                     qel::classOf<vimor::PointLocatorCostFunction>(),
                                     qel::classOf<vimor::PatternLocatorCostFunction>(),
                                     qel::classOf<vimor::PlaneNodeGeneratorCostFunction>(),
                                     qel::classOf<vimor::PositionOrientation3dPlacementCostFunction>(),
                                     qel::classOf<vimor::PositionOrientationSize3dPlacementCostFunction>(),
                                     qel::classOf<vimor::FrustumCostFunction>() };
    // A failure prints the position in the array, counted from 0: 4 means RootCalibrationVariable,
    // 23 ElementToCostFunctionWrapper.
    for (size_t i = 0; i < std::size (pointers); ++i)
        EXPECT_EQ (pointers[i], nullptr) << i;
    // Puts the classes back for tests that run later in the same process, and shows together with
    // the next line that registration works a second time after an unload.
    calibrationTestSupport::ensureCalibrationClasses();
    EXPECT_NE (qel::findClassByName ("RealCalibrationVariable"), nullptr);
}

} // namespace setupCalibrationLibraryTest
