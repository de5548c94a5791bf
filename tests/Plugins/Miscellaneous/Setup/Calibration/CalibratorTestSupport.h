// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A calibrator beside a stage on a service whose thread is the test's own, with an optimiser
// that records its calls and a constraint that can be shown on a projector.
#pragma once

#include "CalibrationTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include <functional>

namespace calibratorTestSupport
{
using calibrationTestSupport::make;
using calibrationTestSupport::PixelTestConstraint;
using vimor::Calibrator;

/** An optimiser that records its calls and does what the test asks. */
class ScriptedOptimizer : public vimor::Optimizer
{
    QEL_OBJECT (ScriptedOptimizer, vimor::Optimizer)

public:
    bool initialize (vimor::CalibrationVariable&, vimor::CalibrationConstraint&, vimor::CalibrationLogger&, juce::String& message) override
    {
        calls.add ("initialize");
        message = refusal;
        return refusal.isEmpty();
    }
    void finish (vimor::CalibrationLogger& logger) override
    {
        calls.add ("finish");
        logger.logInfo ("finished", true);
    }
    void step (vimor::CalibrationVariable&, vimor::CalibrationConstraint& root, vimor::CalibrationLogger&) override
    {
        calls.add ("step");
        if (onStep)
            onStep (calls.size());
        root.updateError();
    }
    void applyBestSolution (vimor::CalibrationVariable&) override { calls.add ("apply"); }
    bool checkConvergence (juce::String& message) override
    {
        if (converges)
            message = "converged";
        return converges;
    }
    void evaluateConstraints (vimor::CalibrationConstraint& root, vimor::CalibrationLogger& logger) override
    {
        calls.add ("evaluate");
        root.updateError();
        logger.logInfo ("Error = " + root.getError()->toString(), true);
    }

    juce::StringArray calls;
    juce::String refusal;
    bool converges = false;
    std::function<void (int numCalls)> onStep;
};

/** A constraint that can be shown on a projector when the test lets it. */
class ShowableConstraint : public PixelTestConstraint
{
    QEL_OBJECT (ShowableConstraint, PixelTestConstraint)

public:
    bool canShowOnProjector() override { return true; }
    bool showOnProjector() override
    {
        shown += showable ? 1 : 0;
        return showable;
    }
    void hideFromProjector() override { ++hidden; }
    bool showable = true;
    int shown = 0, hidden = 0;
};

/** A projector beside a calibrator, as a stage holds them. */
class CalibratedStage : public vimor::Tool
{
    QEL_OBJECT (CalibratedStage, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&CalibratedStage::element, "OwnedPointer(StageElement)", "element");
        c.variable (&CalibratedStage::calibrator, "OwnedPointer(Calibrator)", "calibrator");
    }
    CalibratedStage()
    {
        element.setParent (this);
        calibrator.setParent (this);
    }
    qel::OwnedPointer<vimor::StageElement> element;
    qel::OwnedPointer<Calibrator> calibrator;
};

class CalibratorTestLibrary : public qel::Library
{
public:
    CalibratorTestLibrary()
    {
        qel::declareClass<ScriptedOptimizer> (*this, "ScriptedOptimizer", "Optimizer");
        qel::declareClass<ShowableConstraint> (*this, "ShowableConstraint", "PixelTestConstraint");
        qel::declareClass<CalibratedStage> (*this, "CalibratedStage", "Tool");
    }
    ~CalibratorTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "CalibratorTests"; }
};

/** A calibrator beside a stage element, the root of the data space of a service of the given
    name; the calibrator's frames, report and curve. */
class CalibratorStageFixture : public elementTestSupport::ServiceFixture
{
protected:
    explicit CalibratorStageFixture (const juce::String& serviceName = "rendering") : ServiceFixture (serviceName) {}

    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        calibrationTestSupport::ensureCalibrationClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("CalibratorTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new CalibratorTestLibrary());
    }

    /** Adopts a stage holding element and a new calibrator. */
    void makeStage (vimor::StageElement* element)
    {
        stage = &adopt (make<CalibratedStage> ("CalibratedStage"));
        stage->element.set (element, true);
        stage->calibrator.set (make<Calibrator> ("Calibrator"), true);
        calibrator = stage->calibrator.get();
    }

    /** One frame of the calibrator: its post-update in the engine's next frame. */
    void stepFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        calibrator->postUpdate (frame);
    }

    /** Steps the calibrator until its run ends, at most limit frames; the frames stepped. */
    int runToEnd (int limit = 10)
    {
        int frames = 0;
        while (calibrator->isRunning() && frames < limit)
        {
            stepFrame();
            ++frames;
        }
        return frames;
    }

    /** The report's lines, without their indentation. */
    juce::StringArray reportLines() const
    {
        juce::StringArray lines;
        lines.addLines (calibrator->logger.text.getValue());
        lines.trim();
        lines.removeEmptyStrings();
        return lines;
    }

    /** The index of the first report line starting with prefix; -1. */
    int lineStarting (const juce::String& prefix) const
    {
        const auto lines = reportLines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith (prefix))
                return i;
        return -1;
    }

    /** The error curve's samples. */
    std::vector<float> curve() const
    {
        std::vector<float> samples;
        for (int i = 0; i < calibrator->errorFunction.getNumValues(); ++i)
            samples.push_back (calibrator->errorFunction.getValue (i));
        return samples;
    }

public:
    CalibratedStage* stage = nullptr;
    Calibrator* calibrator = nullptr;
};

/** A placed projector whose variable tree is in a calibrator that steps a scripted optimiser
    against one measured constraint (error 2.5 px). */
class CalibratorFixture : public CalibratorStageFixture
{
protected:
    explicit CalibratorFixture (const juce::String& serviceName = "rendering") : CalibratorStageFixture (serviceName) {}

    void SetUp() override
    {
        CalibratorStageFixture::SetUp();
        makeStage (calibrationTestSupport::makePlacedProjector());
        optimizer = make<ScriptedOptimizer> ("ScriptedOptimizer");
        calibrator->optimizer.set (optimizer, true);
        measured = make<PixelTestConstraint> ("PixelTestConstraint");
        calibrator->rootConstraint.constraints.append (measured, true);
        calibrator->rootVariable.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (stage->element.get()), true);
    }

public:
    ScriptedOptimizer* optimizer = nullptr;
    PixelTestConstraint* measured = nullptr;
};

} // namespace calibratorTestSupport
