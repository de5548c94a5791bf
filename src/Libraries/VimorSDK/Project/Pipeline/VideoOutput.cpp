// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/SetupConnections.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"

namespace vimor
{
// Connects one picture source to one output device and answers what that source needs and shows.
// The source is a weak pointer to a plain Element, so the methods find out its kind by casting: a
// content area leads to its content map, a rasterizer to its parent. collectRequiredElements
// starts from that and follows the incoming connections of processor compositions through
// collectCompoInputs, while getSourceTexture fetches the picture itself. An unset source, or one
// of another kind, yields null or leaves the sets as they were.
void VideoOutput::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"source\"");
    c.attribute ("canHavePresets", "False");
}

void VideoOutput::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoOutput::source, "WeakPointer(Element)", "source",
                { { "textWhenEmpty", "\"< Not connected >\"" }, { "defaultValueWidget", "\"PipelineSourceWeakPointerDefaultWidget\"" } });
    c.variable (&VideoOutput::outputDevice, "VideoOutputDeviceSelector", "outputDevice");
}

VideoOutput::VideoOutput()
{
    qel::parentDeclaredMembers (*this);
}

VideoOutputDevice* VideoOutput::getOutputDevice()
{
    // The cast gives null both when the selector has no device and when its device is of another
    // type.
    return dynamic_cast<VideoOutputDevice*> (outputDevice.getDevice());
}

Element* VideoOutput::getSourceElement()
{
    auto* element = source.get();
    if (auto* area = dynamic_cast<ContentArea*> (element))
        return area->findContentMap();
    if (auto* rasterizer = dynamic_cast<VideoRasterizer*> (element))
        return rasterizer->getParentElement();
    return nullptr;
}

// Only adds to the two sets, so several outputs can share them. A content map ends the search,
// while a processor composition is added itself and then searched for its own inputs.
void VideoOutput::collectRequiredElements (std::set<ContentMap*>& maps, std::set<Element*>& compos)
{
    auto* element = source.get();
    if (auto* area = dynamic_cast<ContentArea*> (element))
    {
        if (auto* map = area->findContentMap())
            maps.insert (map);
    }
    else if (auto* rasterizer = dynamic_cast<VideoRasterizer*> (element))
    {
        auto* parent = rasterizer->getParent();
        if (auto* map = dynamic_cast<ContentMap*> (parent))
            maps.insert (map);
        else if (auto* compo = dynamic_cast<ProcessorCompo*> (parent))
        {
            compos.insert (compo);
            collectCompoInputs (*compo, maps, compos);
        }
    }
}

// Walks the connections depth first. The flag on each composition in progress stops loops: if A
// feeds B and B feeds A, the walk from A adds B, then finds A flagged and goes no deeper. The
// starting composition is not inserted here, which is why collectRequiredElements inserts it
// first.
void VideoOutput::collectCompoInputs (Element& compo, std::set<ContentMap*>& maps, std::set<Element*>& compos)
{
    constexpr std::uint32_t walkedMask = 0xF000; // marks the compositions being walked
    std::vector<PipelineConnection> connections;
    // The visitor requires a declarator; this one ignores the dependencies, as only the
    // connections are wanted here.
    qel::IgnoreVariableDependenciesDeclarator nothing;
    EnumerateCompoIncomingConnectionsVisitor visitor (compo, connections, nothing);
    compo.accept (visitor);
    // Set before the recursion below, or a loop of compositions would recurse without end.
    compo.setFlag (walkedMask);
    for (auto& connection : connections)
    {
        if (auto* map = dynamic_cast<ContentMap*> (connection.from))
            maps.insert (map);
        else if (auto* feeding = dynamic_cast<ProcessorCompo*> (connection.from); feeding != nullptr && ! feeding->hasFlag (walkedMask))
        {
            compos.insert (feeding);
            collectCompoInputs (*feeding, maps, compos);
        }
    }
    // Cleared on the way out, so later walks start unmarked. A composition that feeds two others
    // may thus be walked twice in one search, which the sets absorb.
    compo.clearFlag (walkedMask);
}

// Fills resolution and gamma before asking for the texture, so they are set even if that texture
// turns out null. Callers should test the returned pointer, not the two outputs, to know whether
// there is a picture.
Texture* VideoOutput::getSourceTexture (VideoRasterizerCache& cache, glm::vec2& resolution, graphics::GammaValue& gamma)
{
    auto* element = source.get();
    if (auto* rasterizer = dynamic_cast<VideoRasterizer*> (element))
    {
        resolution = rasterizer->getResolution();
        gamma.setValue (rasterizer->quality.gammaValue.getValue());
        return cache.getRasterizedTexture (rasterizer, false, true);
    }
    if (auto* area = dynamic_cast<ContentArea*> (element))
    {
        resolution = area->getResolution();
        gamma.setValue (area->getRenderingGamma().getValue());
        return area->getContentTexture (cache, false);
    }
    return nullptr;
}

juce::String VideoOutput::getDefaultLabel() const
{
    // An empty device name falls back to the label of Element, so an output without a named device
    // still has one.
    const auto& name = outputDevice.deviceName.getValue();
    return name.isNotEmpty() ? name : Element::getDefaultLabel();
}

bool VideoOutput::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Refused before Element is asked, so the base rules cannot make the selector editable.
    if (variable == &outputDevice)
        return false;
    return Element::isVariableEditable (variable, declarator);
}

void VideoOutput::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&outputDevice);
    Element::declareVariableDependencies (declarator);
}

bool VideoOutput::checkValidity (qel::SuccessStatus& result)
{
    // The element's check writes a success over what it is given, so it runs first.
    return Element::checkValidity (result) && outputDevice.checkDevice (getEngine(), result, true);
}

} // namespace vimor
