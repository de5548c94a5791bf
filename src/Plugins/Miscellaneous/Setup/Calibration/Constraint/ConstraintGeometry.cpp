// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
Placed3dElement* findPlacedElement (const qel::Object& object)
{
    return object.findParentOfClass<Placed3dElement>();
}

namespace
{
thread_local StageUpdateBatch* currentBatch = nullptr;

Element* findStageRoot (Element& element)
{
    if (auto* stage = findStage (&element))
        return stage;
    // Outside a set-up, the outermost stage element stands for the stage.
    Element* outermost = qel::dynamicCast<StageElement> (&element);
    for (auto* above = element.findParentOfClass<StageElement>(); above != nullptr; above = above->findParentOfClass<StageElement>())
        outermost = above;
    return outermost;
}
} // namespace

Element* updateStageAround (Element& element)
{
    auto* batch = StageUpdateBatch::getCurrent();
    if (batch != nullptr)
        if (auto [stage, found] = batch->findStageOf (element); found)
            return stage;
    auto* stage = findStageRoot (element);
    if (stage != nullptr && (batch == nullptr || ! batch->isUpToDate (stage)))
        updateStageWorldMatrices (*stage);
    if (batch != nullptr)
        batch->setStageOf (element, stage);
    return stage;
}

bool isInside (const qel::Object& object, const qel::Object& root)
{
    for (const auto* o = &object; o != nullptr; o = o->getParent())
        if (o == &root)
            return true;
    return false;
}

//==============================================================================
StageUpdateBatch::StageUpdateBatch() : outermost (currentBatch == nullptr)
{
    if (outermost)
        currentBatch = this;
}

StageUpdateBatch::~StageUpdateBatch()
{
    if (outermost)
        currentBatch = nullptr;
}

StageUpdateBatch* StageUpdateBatch::getCurrent() noexcept
{
    return currentBatch;
}

std::pair<Element*, bool> StageUpdateBatch::findStageOf (const Element& element) const
{
    for (const auto& [key, stage] : stages)
        if (key == &element)
            return { stage, true };
    return { nullptr, false };
}

void StageUpdateBatch::setStageOf (const Element& element, Element* stage)
{
    stages.emplace_back (&element, stage);
}

bool StageUpdateBatch::isUpToDate (const Element* stage) const
{
    return stage != nullptr && std::any_of (stages.begin(), stages.end(), [stage] (const auto& entry) { return entry.second == stage; });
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
