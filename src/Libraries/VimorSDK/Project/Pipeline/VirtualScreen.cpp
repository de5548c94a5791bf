// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

namespace vimor
{
// Describes a screen with a resolution but no size of its own, which draws a given element under
// profiling and settles the gamma to draw it with. That gamma comes from the content maps the
// screen targets when they agree, otherwise from the set-up's processor default, and from a fixed
// value when there is no set-up.
void VirtualScreen::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&VirtualScreen::isDefaultTarget, "Boolean", "isDefaultTarget", { { "advanced", "True" } });
    c.variable (&VirtualScreen::resolution, "ImageResolution", "resolution", { { "default", "{width=1024,height=1024}" } });
}

VirtualScreen::VirtualScreen()
{
    qel::parentDeclaredMembers (*this);
}

bool VirtualScreen::isFrameProfiled() const
{
    return true;
}

void VirtualScreen::accept (ElementVisitor& visitor)
{
    // Goes to the general visitElement, so visitors get no separate call for this type.
    visitor.visitElement (*this);
}

glm::vec2 VirtualScreen::getSize() const
{
    return { 0.0f, 0.0f };
}

glm::vec2 VirtualScreen::getResolution() const
{
    return { (float) resolution.width.getValue(), (float) resolution.height.getValue() };
}

juce::String& VirtualScreen::getTargetName (juce::String& out)
{
    out = getFriendlyName();
    return out;
}

// Two targeted maps at 2.2 give the first map's gamma; one at 1.0 and one at 2.2 disagree, so the
// set-up's default is used. The result is a reference into a map or the set-up, so use it while
// they live or copy it.
const graphics::GammaValue& VirtualScreen::getRenderingGamma()
{
    std::set<Element*> targeted;
    collectTargetedElements (targeted);
    const graphics::GammaValue* first = nullptr;
    bool agree = ! targeted.empty();
    // Targets that are not content maps have no say. If none is a content map, first stays null
    // and the fallback applies.
    for (auto* element : targeted)
        if (auto* map = dynamic_cast<ContentMap*> (element))
        {
            const auto& gamma = map->rasterizer.quality.gammaValue;
            if (first == nullptr)
                first = &gamma;
            else if (! first->equals (gamma))
                agree = false;
        }
    if (agree && first != nullptr)
        return *first;
    if (auto* setup = findSetup (this))
        return setup->parameters.defaultProcessorQuality.gammaValue;
    // Static because a reference is returned, which must stay valid after the call.
    static const graphics::GammaValue standard (2.2);
    return standard;
}

// The layer renderer is not used. The profiling calls enclose render, so its time counts for this
// screen, and the result is true whatever was drawn.
bool VirtualScreen::renderInto (GraphicsRenderer& renderer, Element* element, SingleLayerRenderer&, Texture* texture, double opacity, DepthMap* depthMap)
{
    beginProfiling();
    render (renderer, element, texture, opacity, depthMap);
    endProfiling();
    return true;
}

} // namespace vimor
