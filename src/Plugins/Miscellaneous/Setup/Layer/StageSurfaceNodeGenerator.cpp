// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
// Lends the geometry of another stage surface to the content that holds this generator. The calls
// resolve the surface first and then turn to the generator in its geometry. Subdivision calls skip
// the case where that generator is this object, while getGeometry uses the building flag, which
// also stops cycles that run through other objects. The result is wrapped in placed, a single
// decorator reused between calls, so a pointer returned earlier shows the latest build.
void StageSurfaceNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageSurfaceNodeGenerator::stageSurface, "WeakPointer(Surface)", "stageSurface");
}

StageSurfaceNodeGenerator::StageSurfaceNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Surface* StageSurfaceNodeGenerator::resolveSurface() const
{
    if (auto* set = const_cast<qel::WeakPointer<Surface>&> (stageSurface).get())
        return set;
    // The search stops at the nearest stage element: when that one is not a surface the result is
    // null, even if a surface lies further out.
    return dynamic_cast<Surface*> (findParentOfClass<StageElement>());
}

// The result can be this object itself, so callers that forward to it compare it with this first.
NodeGenerator* StageSurfaceNodeGenerator::resolveGenerator() const
{
    auto* surface = resolveSurface();
    return surface != nullptr ? surface->geometry.get() : nullptr;
}

bool StageSurfaceNodeGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (preloadedOnce && stageSurface.get() == nullptr)
    {
        result.setWarning ("Stage Surface is null");
        return false;
    }
    return NodeGenerator::checkValidity (result);
}

bool StageSurfaceNodeGenerator::supportsSubdivision()
{
    auto* generator = resolveGenerator();
    return generator != nullptr && generator != this && generator->supportsSubdivision();
}

Precision2d* StageSurfaceNodeGenerator::createSubdivision()
{
    auto* generator = resolveGenerator();
    return generator != nullptr && generator != this ? generator->createSubdivision() : nullptr;
}

void StageSurfaceNodeGenerator::subdivide (Precision2d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points)
{
    if (auto* generator = resolveGenerator(); generator != nullptr && generator != this)
        generator->subdivide (subdivision, points);
}

Geometry* StageSurfaceNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    auto* surface = resolveSurface();
    auto* generator = surface != nullptr ? surface->geometry.get() : nullptr;
    // A surface whose geometry holds this generator would build itself again without end.
    if (generator == nullptr || building)
        return nullptr;
    building = true;
    auto* g = generator->generateGeometry (renderer);
    building = false;
    if (g == nullptr)
        return nullptr;
    if (placed.geometry.get() != g)
        placed.geometry.set (g, true);
    // The enclosing surface already moves its content, so using its world matrix here would place
    // the geometry twice.
    placed.localMatrix.setMatrix (stageSurface.get() != nullptr ? surface->worldMatrix.getMatrix() : glm::mat4 (1.0f));
    return &placed;
}

bool StageSurfaceNodeGenerator::preload()
{
    preloadedOnce = true;
    return NodeGenerator::preload();
}

} // namespace vimor
