// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/PathAnimationNodeUser.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <algorithm>

namespace vimor
{
namespace
{
// The sample is never taken at the very end of the path.
constexpr double lastSample = 0.9999;

/** The owner when it is a T, else the nearest ancestor that is one; null when none. */
template <class T>
T* findEnclosing (qel::Object& object)
{
    // The search starts at the parent, so the object itself is not a match even when it is a T.
    for (auto* o = object.getParent(); o != nullptr; o = o->getParent())
        if (auto* found = qel::dynamicCast<T> (o))
            return found;
    return nullptr;
}
} // namespace

void PathAnimationNodeUser::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PathAnimationNodeUser::k, "Percentage", "k", { { "default", "0" } });
    c.variable (&PathAnimationNodeUser::targetPosition, "WeakPointer(Position3d)", "targetPosition",
                { { "textWhenEmpty", "\"< Drag Position parameter here to link it >\"" } });
    c.variable (&PathAnimationNodeUser::targetPlacement, "WeakPointer(Placement3d)", "targetPlacement",
                { { "textWhenEmpty", "\"< Drag Placement parameter here to link it >\"" } });
}

PathAnimationNodeUser::PathAnimationNodeUser()
{
    qel::parentDeclaredMembers (*this);
}

PathAnimationNodeUser::~PathAnimationNodeUser()
{
    // Both links are cleared before the members are destroyed; the targets belong to other
    // elements and are not deleted here.
    targetPosition.set (nullptr, false);
    targetPlacement.set (nullptr, false);
}

bool PathAnimationNodeUser::computeSampleMatrix (glm::mat4& matrix)
{
    // Node, generator and geometry are looked up on each call and not kept, so a changed generator
    // or parent is picked up at the next sample.
    auto* node = findEnclosing<Node> (*this);
    auto* generator = node != nullptr ? node->getGenerator() : nullptr;
    auto* geometry = generator != nullptr ? generator->getGeometry() : nullptr;
    // On this exit the matrix has not been written, so a caller must not read it after false.
    if (geometry == nullptr || ! geometry->hasProperty (GeometryProperty::lines))
        return false;
    // The cap changes only the end of the range: k 0.5 samples at 0.5, k 1.0 at 0.9999.
    matrix = geometry->getSampleMatrix (std::min (k.getValue(), lastSample));
    // The world matrix stands on the left, so the sample's transform applies first and the
    // renderable's second.
    if (auto* renderable = findEnclosing<Renderable> (*this))
        matrix = renderable->worldMatrix.getMatrix() * matrix;
    return true;
}

void PathAnimationNodeUser::postUpdate (FrameInformation&)
{
    glm::mat4 matrix;
    if (! computeSampleMatrix (matrix))
        return;
    // In glm, matrix[3] is the fourth column, the translation: a sample moved by (2, 0, 5) writes
    // 2, 0, 5.
    if (auto* position = targetPosition.get())
        position->setValue ((double) matrix[3].x, (double) matrix[3].y, (double) matrix[3].z, true);
    // The placement receives the whole matrix, rotation included, and is written whether or not a
    // position is linked.
    if (auto* placement = targetPlacement.get())
        placement->setMatrix (matrix);
}

bool PathAnimationNodeUser::acceptsGeometry (GeometryProperty::Value type)
{
    return type == GeometryProperty::lines;
}

} // namespace vimor
