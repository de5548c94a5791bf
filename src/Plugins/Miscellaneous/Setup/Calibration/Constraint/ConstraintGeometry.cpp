// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <cmath>

namespace vimor
{
Placed3dElement* findPlacedElement (const qel::Object& object)
{
    return object.findParentOfClass<Placed3dElement>();
}

void updateStageAround (Element& element)
{
    if (auto* stage = findStage (&element))
    {
        updateStageWorldMatrices (*stage);
        return;
    }
    // Outside a set-up, the outermost stage element stands for the stage.
    Element* outermost = qel::dynamicCast<StageElement> (&element);
    for (auto* above = element.findParentOfClass<StageElement>(); above != nullptr; above = above->findParentOfClass<StageElement>())
        outermost = above;
    if (outermost != nullptr)
        updateStageWorldMatrices (*outermost);
}

glm::vec3 projectToImage (const glm::mat4& projectionView, const glm::vec3& world)
{
    const auto clip = transformPoint (projectionView, world);
    return { (clip.x + 1.0f) * 0.5f, (1.0f - clip.y) * 0.5f, clip.z };
}

float pixelDistance (const glm::vec2& a, const glm::vec2& b, const glm::vec2& resolution)
{
    const float dx = (a.x - b.x) * resolution.x;
    const float dy = (a.y - b.y) * resolution.y;
    return std::sqrt (dx * dx + dy * dy);
}

} // namespace vimor
