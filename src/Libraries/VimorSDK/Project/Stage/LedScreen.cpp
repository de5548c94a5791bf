// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

#include <numeric>

namespace vimor
{
namespace
{
/** Whether n / d, reduced, has a term above 4 (a zero denominator gives 0 / 1). */
bool hasLargeTerm (std::int64_t n, std::int64_t d) noexcept
{
    // Keeps an LED screen's resolution in step with its source content and judges whether the two
    // fit. Each pre-update passes the source area to the inheritable resolution, and the validity
    // check compares a resolution set by hand with the content through the ratio test here. The
    // screen is also the canvas for what lies below it, while its own canvas comes from a provider
    // above. Its geometry comes from a reference-counted generator that the screen holds until it
    // is replaced or the screen is destroyed.
    if (d == 0)
        return false;
    const auto g = std::gcd (n, d);
    // 1920 against 1280 has a divisor of 640 and reduces to 3 / 2, which passes; 1920 against 1000
    // reduces to 48 / 25 and counts as large.
    return n / g > 4 || d / g > 4;
}
} // namespace

void LedScreen::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("nameForFriendlyNames", "\"Led\"");
}

void LedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LedScreen::resolution, "InheritableImageResolution", "resolution", { { "reslim", "\"content\"" } });
}

LedScreen::LedScreen()
{
    qel::parentDeclaredMembers (*this);
}

LedScreen::~LedScreen()
{
    if (generator != nullptr)
        generator->releaseReference();
}

void LedScreen::setGeometryGenerator (NodeGenerator* newGenerator)
{
    if (newGenerator == generator)
        return;
    // The new generator is referenced before the old one is released, so it survives even if the
    // old one held the last other reference to it.
    if (newGenerator != nullptr)
        newGenerator->addReference();
    if (generator != nullptr)
        generator->releaseReference();
    generator = newGenerator;
    changed();
}

void LedScreen::accept (ElementVisitor& visitor)
{
    visitor.visitLedScreen (*this);
}

void LedScreen::preUpdate (FrameInformation& frame)
{
    // Done ahead of the base pre-update, so that step already sees this frame's resolution.
    resolution.inheritFromCanvas ("Content Resolution", getSourceArea());
    StageDisplay::preUpdate (frame);
}

bool LedScreen::checkValidity (qel::SuccessStatus& result)
{
    auto* area = getSourceArea();
    if (area == nullptr)
    {
        result.setError ("No source: cannot determine resolution");
        return false;
    }
    // Fractions are cut off, so a side below one pixel counts as empty.
    const auto content = glm::ivec2 (area->getResolution());
    if (content.x == 0 || content.y == 0)
    {
        result.setError ("Empty resolution");
        return false;
    }
    // An inherited resolution follows the content, so only one set by hand is compared. Width and
    // height are tested separately.
    if (resolution.preset.getValue() != ImageResolutionPreset::inheritedResolution)
    {
        const auto screen = resolution.getSize();
        if (hasLargeTerm (screen.x, content.x) || hasLargeTerm (screen.y, content.y))
        {
            result.setWarning ("Resolution mismatch: content is " + juce::String (content.x) + "x" + juce::String (content.y) + ", screen is " + juce::String (screen.x) + "x" + juce::String (screen.y));
            // A mismatch is only a warning, yet the check still returns false and the base class's
            // checks are skipped.
            return false;
        }
    }
    return StageDisplay::checkValidity (result) && result.isSuccess();
}

bool LedScreen::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "processor")
        return StageDisplay::loadVariable (importer, name);
    // The importer has entered the record's state.
    if (importer.getCurrentKind() != qel::State::Type::variablesType)
        return false;
    return importer.readVariable ("resolution", resolution);
}

glm::vec2 LedScreen::getResolution() const
{
    return glm::vec2 (resolution.getSize());
}

RenderingParameters* LedScreen::getRenderingParameters() const
{
    auto* setup = findSetup (const_cast<LedScreen*> (this));
    return setup != nullptr ? &setup->parameters.defaultProcessorQuality : nullptr;
}

Canvas* LedScreen::getCanvasOf (qel::Object*)
{
    return this;
}

Canvas* LedScreen::getCanvasOfDescendant (qel::Object*)
{
    // Not every parent is a canvas provider, hence the cast at each step. The provider is asked
    // about the screen itself, not the descendant passed in.
    for (auto* p = getParent(); p != nullptr; p = p->getParent())
        if (auto* provider = dynamic_cast<CanvasProvider*> (p))
            return provider->getCanvasOfDescendant (const_cast<LedScreen*> (this));
    return nullptr;
}

Geometry* LedScreen::getHitTestGeometry (glm::mat4& matrix)
{
    matrix = getPlacementMatrix();
    return getGeometry();
}

Geometry* LedScreen::getGeometry()
{
    return generator != nullptr ? generator->getGeometry() : nullptr;
}

} // namespace vimor
