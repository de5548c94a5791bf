// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The constraint component's registration: its rows in order with their bases, the abstract
// classes and generated classes that give no object, and unloading.
#include "CalibrationTestSupport.h"

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SurfaceMapperItemConstraint.h"

namespace constraintLibraryTest
{
using calibrationTestSupport::CalibrationSuite;

// Names come out in signature index order, which the mapping constraint's check relies on: it
// compares the joined list, so a variable that changes place fails it as much as a missing one.
juce::StringArray variableNames (const qel::Class& cls)
{
    juce::StringArray names;
    for (int i = 0; i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    return names;
}

TEST_F (CalibrationSuite, TheConstraintLibraryRegistersItsRowsInOrderWithTheirBases)
{
    // The lookup walks the path from the top-level library. It is asserted rather than expected
    // because the rest of the test dereferences the result.
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Calibration/Constraint");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Constraint");

    // Each class is flattened to one string, "name:base" with " abstract" added where it applies,
    // so a single comparison covers the set of classes, their order, their bases and which are
    // abstract. The base is dereferenced unchecked: a class without one does not belong in this
    // library.
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    // A base with an argument in parentheses, such as CalibrationConstraint(PositivePixels), is a
    // generated class. No row's own name carries an argument, so a generated class that turned up
    // in the library's list would fail here.
    EXPECT_EQ (rows, juce::StringArray ({ "AtomicConstraint:CalibrationConstraint abstract",
                                          "GroupConstraint:CalibrationConstraint(PositiveReal)",
                                          "SurfaceMapperItemConstraint:CalibrationConstraint(PositivePixels)",
                                          "SurfaceMapperItemConstraintCostFunction:ElementToCostFunctionWrapper",
                                          "VideoProjectorConstraint:GroupConstraint",
                                          "Point3dConstraint:AtomicConstraint abstract",
                                          "ProjectionConstraint:Point3dConstraint(PositivePixels)",
                                          "ProjectionConstraintCostFunction:ElementToCostFunctionWrapper",
                                          "ProjectionConstraintVideoPostProcessor:RenderedVideoPostProcessor",
                                          "MappingConstraint:Point3dConstraint(PositiveMeters)",
                                          "MappingConstraintCostFunction:ElementToCostFunctionWrapper",
                                          "PatternConstraint:AtomicConstraint(PositivePixels)",
                                          "PatternConstraintCostFunction:ElementToCostFunctionWrapper",
                                          "StateConstraint:GroupConstraint",
                                          "StateProjectionConstraint:ProjectionConstraint",
                                          "ZConstraint:AtomicConstraint(PositiveMeters)" }))
        << rows.joinIntoString ("\n");
    // The generators bear the names of the two rows marked abstract above: each name stands both
    // for a plain class and for the family made from it with an argument.
    juce::StringArray generators;
    for (auto* generator : library->getClassGenerators())
        generators.add (generator->getName());
    EXPECT_EQ (generators, juce::StringArray ({ "AtomicConstraint", "Point3dConstraint" }));

    // Only the mapping and projection constraints name their main and second values.
    EXPECT_EQ (qel::findClassByName ("MappingConstraint")->getString ("mainValue", {}), "measuredPosition");
    EXPECT_EQ (qel::findClassByName ("MappingConstraint")->getString ("secondValue", {}), "surfacePoint");
    EXPECT_EQ (qel::findClassByName ("ProjectionConstraint")->getString ("mainValue", {}), "screenPosition");
    EXPECT_EQ (qel::findClassByName ("ProjectionConstraint")->getString ("secondValue", {}), "surfacePoint");
    // The fallback text comes back, which shows that the attribute is absent here and not merely
    // empty.
    EXPECT_EQ (qel::findClassByName ("AtomicConstraint")->getString ("mainValue", "none"), "none");

    // Each concrete class makes an object of its own class, with its own variables after its base's.
    for (auto* cls : library->getClasses())
    {
        // For an abstract class createObject returns null, so the holder may be empty and the
        // class check below is guarded.
        vimortest::Held object (cls->createObject (nullptr));
        EXPECT_EQ (object.object == nullptr, cls->isAbstract()) << cls->getName();
        if (object.object != nullptr)
        {
            EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
        }
    }
    // Everything up to and including "weight," is cut off, so the inherited variables before it
    // are not pinned by name. Without a variable of that name JUCE returns an empty string and the
    // comparison fails.
    EXPECT_EQ (variableNames (*qel::findClassByName ("MappingConstraint")).joinIntoString (",").fromFirstOccurrenceOf ("weight,", false, false),
               "error,testError,trainError,surfacePoint,measuredPosition");
}

TEST_F (CalibrationSuite, AtomicAndPointConstraintsAndTheirGeneratedClassesGiveNoObject)
{
    struct Row
    {
        const char* name;
        const char* base;
        // The class given as the generator's argument, or null for a plain class.
        const char* real;
        bool hasSurfacePoint;
    };
    // A generated class has as base the class generated with the same argument one level down:
    // Point3dConstraint(Real) stands on AtomicConstraint(Real), not on the plain AtomicConstraint.
    // Real is the base argument of no registered row, so this pair also covers an argument the
    // library itself does not use.
    const Row rows[] = {
        { "AtomicConstraint", "CalibrationConstraint", nullptr, false },
        { "Point3dConstraint", "AtomicConstraint", nullptr, true },
        { "AtomicConstraint(PositivePixels)", "CalibrationConstraint(PositivePixels)", "PositivePixels", false },
        { "AtomicConstraint(PositiveMeters)", "CalibrationConstraint(PositiveMeters)", "PositiveMeters", false },
        { "Point3dConstraint(PositivePixels)", "AtomicConstraint(PositivePixels)", "PositivePixels", true },
        { "Point3dConstraint(Real)", "AtomicConstraint(Real)", "Real", true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* cls = qel::findClassByName (row.name);
        ASSERT_NE (cls, nullptr);
        EXPECT_TRUE (cls->isAbstract());
        EXPECT_EQ (cls->createObject (nullptr), nullptr);
        // Class pointers are compared, not names, so a second class generated under the same name
        // would be noticed.
        EXPECT_EQ (cls->getInitializedBaseClass(), qel::findClassByName (row.base));
        EXPECT_EQ (cls->getClassAttribute ("real", nullptr), row.real != nullptr ? qel::findClassByName (row.real) : nullptr);
        const auto names = variableNames (*cls);
        EXPECT_EQ (names.contains ("surfacePoint"), row.hasSurfacePoint) << names.joinIntoString (", ");
        // The error variable comes with the argument, so the plain classes lack it; surfacePoint
        // comes with the point level, plain or generated.
        EXPECT_EQ (names.contains ("error"), row.real != nullptr) << names.joinIntoString (", ");
    }

    // A concrete point constraint is each of its bases, plain and generated.
    vimortest::Held held (calibrationTestSupport::make<vimor::MappingConstraint> ("MappingConstraint"));
    auto* mapping = held.object;
    // The direct bases are generated classes, as the rows above show, so inheritsFrom must also
    // answer yes for the plain class each of them was generated from.
    for (const char* base : { "Point3dConstraint", "AtomicConstraint", "CalibrationConstraint", "Point3dConstraint(PositiveMeters)",
                              "CalibrationConstraint(PositiveMeters)" })
        EXPECT_TRUE (mapping->getClass()->inheritsFrom (qel::findClassByName (base))) << base;
    EXPECT_NE (qel::dynamicCast<vimor::Point3dConstraint> (mapping), nullptr);
    EXPECT_NE (qel::dynamicCast<vimor::AtomicConstraint> (mapping), nullptr);
}

// Unloading changes the global class registry, which the other suites share. The test therefore
// uses no fixture, registers the classes itself at the start and registers them again at the end
// for whatever runs next.
TEST (ConstraintUnloading, RemovingThePluginLeavesNoneOfTheConstraintClassesAndClearsTheirPointers)
{
    calibrationTestSupport::ensureCalibrationClasses();
    // Generated classes exist too, so that their removal is part of it.
    ASSERT_NE (qel::findClassByName ("Point3dConstraint(PositivePixels)"), nullptr);
    ASSERT_NE (qel::findClassByName ("AtomicConstraint(PositiveMeters)"), nullptr);
    qel::getTopLevelLibrary().removeChildLibrary ("CalibrationTests");
    qel::getTopLevelLibrary().removeChildLibrary ("Setup");
    // These are the sixteen registered classes and the two generated ones asked for above. Looking
    // up a generated name must not make the class anew now that its generator has gone.
    for (const char* name : { "AtomicConstraint", "GroupConstraint", "SurfaceMapperItemConstraint", "VideoProjectorConstraint", "Point3dConstraint",
                              "MappingConstraint", "PatternConstraint", "StateConstraint", "ProjectionConstraint", "ProjectionConstraintVideoPostProcessor",
                              "StateProjectionConstraint", "ZConstraint", "Point3dConstraint(PositivePixels)",
                              "AtomicConstraint(PositiveMeters)", "SurfaceMapperItemConstraintCostFunction", "ProjectionConstraintCostFunction",
                              "MappingConstraintCostFunction", "PatternConstraintCostFunction" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    // classOf gives the class pointer kept for a C++ type. If it were not cleared it would point
    // at a deleted class, and later casts and creations would follow it.
    EXPECT_EQ (qel::classOf<vimor::AtomicConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Point3dConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::GroupConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::SurfaceMapperItemConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::VideoProjectorConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::MappingConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::PatternConstraint>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::StateConstraint>(), nullptr);
    calibrationTestSupport::ensureCalibrationClasses();
    // A generated class can be had again only if the generators were registered anew along with
    // the classes.
    EXPECT_NE (qel::findClassByName ("Point3dConstraint(PositivePixels)"), nullptr);
}
} // namespace constraintLibraryTest
