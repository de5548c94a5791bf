// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The calibrator seeds of the document fuzz targets are projects that load whole: a calibrator
// with the CMA-ES optimiser, its variable trees and constraints of every kind, none dropped.
#include "ConstraintTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace calibratorFuzzSeedsTest
{
using constraintTestSupport::ProjectedConstraintSuite;
using vimortest::Held;

/** The project a seed holds, in either of the fuzz targets' forms, saved again as text. */
juce::String reloadedSeed (const juce::String& relativePath, juce::String& errors)
{
    // JUCE returns an empty string for a file it cannot read, so a missing seed goes on as empty
    // text instead of failing here. For the body form only the leading "1" is swapped for
    // "'Project ". The other form keeps what lies between the first "content = =>" and the last
    // "}", which drops the closing brace of the enclosing object.
    const auto seed = juce::File (VIMOR_TEST_DATA_DIR).getChildFile (relativePath).loadFileAsString();
    // "0": a whole content file; "1": the body of a project.
    const auto text = seed.startsWith ("1") ? "'Project " + seed.substring (1)
                                            : seed.fromFirstOccurrenceOf ("content = =>", false, false).upToLastOccurrenceOf ("}", false, false);
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, relativePath);
    // An empty result stands for failure here and below. It cannot start with "'Project ", so the
    // caller's assertion fails and prints the collected errors.
    if (state == nullptr)
        return {};
    Held project (qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr));
    // The text comes from the object that was built, not from the parsed state, so a part dropped
    // while loading is absent from it.
    return project.object != nullptr ? qel::toText (*qel::saveObjectToState (*project.object, false)) : juce::String();
}

TEST_F (ProjectedConstraintSuite, TheCalibratorSeedsLoadWithEveryKindOfConstraint)
{
    struct Row
    {
        const char* seed;
        std::vector<const char*> kinds;
    };
    // The quote and the trailing space make each entry match a whole class name. Without them
    // "ProjectionConstraint" would also be found inside "StateProjectionConstraint" and
    // "ProjectionConstraintVideoPostProcessor".
    const std::vector<const char*> projector { "'Calibrator ",
                                               "'CmaesOptimizer ",
                                               "'VideoProjectorCalibrationVariable ",
                                               "'StageElementCalibrationVariable ",
                                               "'VideoProjectorConstraint ",
                                               "'ProjectionConstraint ",
                                               "'StateConstraint ",
                                               "'StateProjectionConstraint ",
                                               "'ZConstraint ",
                                               "'MappingConstraint ",
                                               "'FreePositionOrientation3dPlacement " };
    auto every = projector;
    for (const char* kind : { "'PatternConstraint ", "'SurfaceMapperItemConstraint ", "'GroupConstraint ", "'ProjectionConstraintVideoPostProcessor " })
        every.push_back (kind);
    const Row rows[] = {
        { "Calibration/FuzzCalibratorDocumentSeeds/projector-calibration-content-file", projector },
        { "Calibration/FuzzCalibratorDocumentSeeds/every-constraint-kind-body", every },
        { "FuzzSetupProjectDocumentSeeds/calibrator-with-every-constraint-kind-body", every },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.seed);
        juce::String errors;
        const auto text = reloadedSeed (row.seed, errors);
        // A seed that does not load ends the test here, since looking for kinds in an empty text
        // would only repeat the failure.
        ASSERT_TRUE (text.startsWith ("'Project ")) << errors;
        for (const char* kind : row.kinds)
            EXPECT_TRUE (text.contains (kind)) << kind;
        // Checked besides the kinds, because a project can load and still have reported errors on
        // the way.
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

} // namespace calibratorFuzzSeedsTest
