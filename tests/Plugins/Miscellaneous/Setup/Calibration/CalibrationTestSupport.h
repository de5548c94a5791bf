// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up plugin with a constraint of a test class, and a holder that keeps a stage element
// and a calibrator-less root variable tree side by side, as a document would.
#pragma once

#include "../../../../Libraries/VimorSDK/Element/ElementTestSupport.h"
#include "../SetupTestSupport.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"

namespace calibrationTestSupport
{
/** A constraint in pixels whose error is whatever the test sets. */
class PixelTestConstraint : public vimor::CalibrationConstraint
{
    QEL_OBJECT (PixelTestConstraint, vimor::CalibrationConstraint)

public:
    double computeError() override { return computed; }
    bool addCostFunctions (vimor::CeresProblemBuilder&, std::vector<ceres::CostFunction*>&, juce::String& message) override
    {
        return reportInvalidConstraint (message);
    }
    double computed = 2.5;
};

/** A stage element, a root variable tree and constraints, saved together; a tool, so that any
    element of a document can hold one. */
class CalibrationTestHolder : public vimor::Tool
{
    QEL_OBJECT (CalibrationTestHolder, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&CalibrationTestHolder::element, "OwnedPointer(StageElement)", "element");
        c.variable (&CalibrationTestHolder::variables, "OwnedPointer(RootCalibrationVariable)", "variables");
        c.variable (&CalibrationTestHolder::constraints, "OwnedVector(CalibrationConstraint)", "constraints");
    }
    CalibrationTestHolder()
    {
        element.setParent (this);
        variables.setParent (this);
        constraints.setParent (this);
    }
    qel::OwnedPointer<vimor::StageElement> element;
    qel::OwnedPointer<vimor::RootCalibrationVariable> variables;
    qel::OwnedVector<vimor::CalibrationConstraint> constraints;
};

class CalibrationTestLibrary : public qel::Library
{
public:
    CalibrationTestLibrary()
    {
        qel::declareClass<PixelTestConstraint> (*this, "PixelTestConstraint", "CalibrationConstraint(PositivePixels)");
        qel::declareClass<CalibrationTestHolder> (*this, "CalibrationTestHolder", "Tool");
    }
    ~CalibrationTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "CalibrationTests"; }
};

/** The element classes, the set-up plugin and the test classes, unless they are there. */
inline void ensureCalibrationClasses()
{
    elementTestSupport::ensureElementClasses();
    setupTestSupport::ensureSetupLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("CalibrationTests") == nullptr)
    {
        auto* library = new CalibrationTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** A new object of the class named name, created through its meta-class. */
template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** A video projector placed by a PositionOrientation3dPlacement. */
inline vimor::VideoProjector* makePlacedProjector()
{
    auto* projector = make<vimor::VideoProjector> ("VideoProjector");
    projector->placement.set (make<vimor::Placement3d> ("PositionOrientation3dPlacement"), false);
    return projector;
}

/** The leaves a tree collects. */
inline std::vector<vimor::RealCalibrationVariable*> leavesOf (vimor::CalibrationVariable& tree)
{
    std::vector<vimor::RealCalibrationVariable*> leaves;
    tree.collectRealVariables (leaves);
    return leaves;
}

/** A suite whose classes are registered before its first test. */
class CalibrationSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureCalibrationClasses(); }
};
} // namespace calibrationTestSupport
