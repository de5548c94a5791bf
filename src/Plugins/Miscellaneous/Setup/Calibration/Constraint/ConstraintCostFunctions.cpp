// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintCostFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

namespace vimor
{
namespace
{
/** projector, or null with the message when there is none. */
VideoProjector* reportProjector (VideoProjector* projector, juce::String& message)
{
    // Hands the pointer straight back, so a caller can look up and report in one expression. The
    // message is left untouched when there is a projector.
    if (projector == nullptr)
        message = "Could not find video projector";
    return projector;
}
} // namespace

//==============================================================================
class MappingConstraintCostFunction::Functor : public TransformingChainFunctor
{
public:
    Functor (CeresProblemBuilder& builder, ceres::CostFunction* inner, const glm::vec3& measured) : TransformingChainFunctor (builder, inner), measured (measured) {}

    // Both overloads run the same template, so the plain residuals and those carrying derivatives
    // cannot drift apart.
    bool evaluate (const double* parameters, double* residuals) const override { return compute (parameters, residuals); }
    bool evaluate (const Jet* parameters, Jet* residuals) const override { return compute (parameters, residuals); }

private:
    template <typename T>
    bool compute (const T* parameters, T* residuals) const
    {
        T world[3];
        // A failure further down the chain is passed on before any residual is written.
        if (! evaluateInner (parameters, world))
            return false;
        // Measured minus computed: a measured x of 1.5 against a world x of 1.2 gives 0.3. The
        // measured value enters as a constant, so derivatives come from the inner chain alone,
        // with their sign flipped.
        for (int i = 0; i < 3; ++i)
            residuals[i] = T ((double) measured[i]) - world[i];
        return true;
    }

    glm::vec3 measured;
};

ceres::CostFunction* MappingConstraintCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State&, const CostTermList&,
                                                                        ceres::CostFunction* previous, juce::String& message)
{
    // No message is set here when this gives null: the text is left to getTypedElement, which
    // receives message for it.
    auto* constraint = getTypedElement<MappingConstraint> (message);
    if (constraint == nullptr || ! TransformingChainFunctor::acceptsInner (previous, constraint, message))
        return nullptr;
    // The 3 has to match the number of residuals compute writes. The first builder goes to
    // makeChainLink, the second is forwarded to the functor's constructor.
    return makeChainLink<Functor> (builder, 3, builder, previous, constraint->measuredPosition.getVector());
}

//==============================================================================
class ProjectionConstraintCostFunction::Functor : public TransformingChainFunctor
{
public:
    Functor (CeresProblemBuilder& builder, ceres::CostFunction* inner, int width, int height, const glm::vec2& screen)
        : TransformingChainFunctor (builder, inner), width (width), height (height), screen (screen)
    {
    }

    bool evaluate (const double* parameters, double* residuals) const override { return compute (parameters, residuals); }
    bool evaluate (const Jet* parameters, Jet* residuals) const override { return compute (parameters, residuals); }

private:
    template <typename T>
    bool compute (const T* parameters, T* residuals) const
    {
        // Three slots because the inner link delivers three outputs, although only the first two
        // are used below.
        T image[3];
        if (! evaluateInner (parameters, image))
            return false;
        // Both positions are fractions of the image, so the difference is scaled to pixels:
        // screen.x 0.5, image 0.25 and width 1920 give 480. Keeping the axes as separate signed
        // residuals avoids a square root.
        residuals[0] = ((double) screen.x - image[0]) * (double) width;
        residuals[1] = ((double) screen.y - image[1]) * (double) height;
        return true;
    }

    int width, height;
    glm::vec2 screen;
};

ceres::CostFunction* ProjectionConstraintCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State&, const CostTermList&,
                                                                           ceres::CostFunction* previous, juce::String& message)
{
    auto* constraint = getTypedElement<ProjectionConstraint> (message);
    if (constraint == nullptr)
        return nullptr;
    // The same look-up through the constraint: within the build's batch, once for its siblings.
    auto* projector = reportProjector (constraint->findProjector(), message);
    // The projector is checked first because it is dereferenced below. When the projector and the
    // inner link are both missing, the projector's message is therefore the one reported.
    if (projector == nullptr || ! TransformingChainFunctor::acceptsInner (previous, constraint, message))
        return nullptr;
    const glm::vec2 resolution = projector->processor.getResolution();
    // The casts drop any fraction of the resolution. Size and screen position are held by value,
    // so evaluation never goes back to the constraint or the projector.
    return makeChainLink<Functor> (builder, 2, builder, previous, (int) resolution.x, (int) resolution.y, constraint->screenPosition.getVector());
}

//==============================================================================
class PatternConstraintCostFunction::Functor : public TransformingChainFunctor
{
public:
    Functor (CeresProblemBuilder& builder, ceres::CostFunction* inner, const glm::vec2& target, const glm::vec2& resolution)
        : TransformingChainFunctor (builder, inner), target (target), resolution (resolution)
    {
    }

    bool evaluate (const double* parameters, double* residuals) const override { return compute (parameters, residuals); }
    bool evaluate (const Jet* parameters, Jet* residuals) const override { return compute (parameters, residuals); }

private:
    template <typename T>
    bool compute (const T* parameters, T* residuals) const
    {
        T image[3];
        if (! evaluateInner (parameters, image))
            return false;
        using std::sqrt;
        // The target is already in pixels while the image position is a fraction, so only the
        // latter is scaled: target 960, resolution 1920 and image 0.4 give 960 - 768 = 192.
        const T dx = T ((double) target.x) - (double) resolution.x * image[0];
        const T dy = T ((double) target.y) - (double) resolution.y * image[1];
        // Offsets of 3 and 4 pixels give 25 here and a residual of 5.
        const T sum = dy * dy + dx * dx;
        // At the target the distance has no derivative: 0 stands for it instead of a division by 0.
        residuals[0] = sum > T (0.0) ? sqrt (sum) : T (0.0);
        return true;
    }

    // The target is in pixels, with the resolution already multiplied in; multiplying it again in
    // compute would be wrong.
    glm::vec2 target, resolution;
};

ceres::CostFunction* PatternConstraintCostFunction::createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList&,
                                                                        ceres::CostFunction* previous, juce::String& message)
{
    auto* constraint = getTypedElement<PatternConstraint> (message);
    if (constraint == nullptr)
        return nullptr;
    auto* projector = reportProjector (constraint->findProjector(), message);
    if (projector == nullptr)
        return nullptr;
    auto* locator = constraint->pattern.get();
    // Without a pattern locator the list is empty, so the range check below refuses every index.
    const auto points = locator != nullptr ? locator->getPatternPoints() : std::vector<PatternPoint>();
    // An option that is not an integer becomes -1, which fails the same check and appears as -1 in
    // the message.
    const std::int64_t index = termData.getType() == qel::State::Type::integerType ? termData.getInteger() : -1;
    // With four points, 0 to 3 pass. The size is cast to signed so that a negative index compares
    // as negative.
    if (index < 0 || index >= (std::int64_t) points.size())
    {
        message = "Could not find pattern point " + juce::String ((juce::int64) index);
        return nullptr;
    }
    if (! TransformingChainFunctor::acceptsInner (previous, constraint, message))
        return nullptr;
    const glm::vec2 resolution = projector->processor.getResolution();
    const auto& point = points[(size_t) index];
    // The homography carries the pattern point into the quad, then each axis is scaled: (0.5,
    // 0.25) at 1920 x 1080 becomes (960, 270). This is done once per build, so the quad stays
    // fixed while the chain is evaluated.
    const glm::vec2 target = transformPointHomogeneous2d (constraint->getQuadHomography(), glm::vec2 (point.u, point.v)) * resolution;
    return makeChainLink<Functor> (builder, 1, builder, previous, target, resolution);
}

//==============================================================================
ceres::CostFunction* SurfaceMapperItemConstraintCostFunction::createCostFunction (CeresProblemBuilder&, const qel::State&, const CostTermList&,
                                                                                  ceres::CostFunction*, juce::String& message)
{
    // Refuses whatever the inputs are, without looking at the previous link.
    message = "Constraint not supported";
    return nullptr;
}

} // namespace vimor
