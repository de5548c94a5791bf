// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SurfaceMapperItemConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

namespace vimor
{
// Measures how far the points of a surface mapper item land from their chosen output positions
// when projected with the current placements and optics. The validity test and the error both
// start from the weak item and look up its surface and projector afresh on each call, so nothing
// is cached between calls.
void SurfaceMapperItemConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceMapperItemConstraint::item, "WeakPointer(SurfaceMapperItem)", "item");
}

SurfaceMapperItemConstraint::SurfaceMapperItemConstraint()
{
    qel::parentDeclaredMembers (*this);
    // The unit is found by name and has to agree with the one in the base class text this class is
    // registered with.
    createErrorValues (qel::findClassByName ("PositivePixels"));
}

// The tests run from left to right, so target is known to be set before its surface and projector
// are read.
bool SurfaceMapperItemConstraint::isValid()
{
    auto* target = item.get();
    return target != nullptr && target->surface.get() != nullptr && target->findProjector() != nullptr && CalibrationConstraint::isValid();
}

// Neither the builder nor the list is touched, so a true result does not mean that a term was
// added.
bool SurfaceMapperItemConstraint::addCostFunctions (CeresProblemBuilder&, std::vector<ceres::CostFunction*>&, juce::String& message)
{
    return reportInvalidConstraint (message);
}

double SurfaceMapperItemConstraint::computeError()
{
    auto* target = item.get();
    auto* surface = target != nullptr ? target->surface.get() : nullptr;
    auto* projector = target != nullptr ? target->findProjector() : nullptr;
    if (surface == nullptr || projector == nullptr)
        return -1.0;

    // Has to come before the matrices below, which are computed from the stage's placements.
    updateStageAround (*projector);
    const glm::dmat4 surfaceMatrix = computePlacedWorldMatrix (*surface);
    // Applied from right to left: world to projector view, then view to picture.
    const glm::dmat4 matrix = computeProjectionMatrix (projector->optics) * computeProjectorViewMatrix (*projector);
    const glm::dvec2 resolution (projector->processor.getResolution());

    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < target->points.size(); ++i)
    {
        auto* point = target->points.get (i);
        auto* locator = point != nullptr ? point->locator.get() : nullptr;
        if (locator == nullptr)
            continue;
        // The point is taken in the surface's frame, not under its own stage element.
        const auto world = surfaceMatrix * glm::dvec4 (glm::dvec3 (locator->position.getVector()), 1.0);
        const auto seen = projectToImage (matrix, glm::dvec3 (world) / world.w);
        sum += pixelDistance (glm::dvec2 (seen), glm::dvec2 (point->output.getVector()), resolution);
        ++count;
    }
    // Skipped points don't count: distances of 3 and 5 pixels plus one point without locator give
    // 8 / 2 = 4. The test also avoids dividing by zero.
    return count > 0 ? sum / count : 0.0;
}

} // namespace vimor
