// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"

namespace vimor
{
// Makes a composition act as a pipeline stage with its own output path. A drawn picture enters
// publishRasterizedTexture and passes through modifiers, post-processor and opacity to the signal
// monitor, whose texture is what leaves. The enclosing set-up supplies the outermost quality and
// the outputs from which the default label is built. The remaining code declares the variables,
// locates other rasterizers among the layers and accepts settings from older documents.
void ProcessorCompo::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    c.attribute ("mainValue", "\"opacity\"");
}

void ProcessorCompo::declareVariables (qel::DeclarationContext& c)
{
    // The rasterizer is inherited, so only its default is replaced here. The constructor sets the
    // same three values on the member; change both together, or a new composition differs from its
    // declared default.
    c.variableAttribute ("rasterizer", "default", "{alphaLayer=False, quality = {pixelType = \"clamped8Bits\", gammaValue = 2.2}}");
    c.variable (&ProcessorCompo::opacity, "Percentage", "opacity",
                { { "default", "1.0" }, { "advanced", "True" }, { "oftenAnimated", "True" }, { "displayInRedIfDifferentFromDefaultValue", "True" } });
    c.variable (&ProcessorCompo::signalMonitor, "VideoSignalMonitor", "signalMonitor");
    c.variable (&ProcessorCompo::customPostProcessor, "OwnedPointer(VideoPostProcessor)", "customPostProcessor", { { "advanced", "True" } });
    c.readOnlyVariable (&ProcessorCompo::mousePosition, "Vector2d", "mousePosition", { { "advanced", "True" }, { "internal", "True" } });
    c.readOnlyVariable (&ProcessorCompo::isRequiredLocaly, "Boolean", "isRequiredLocaly", { { "advanced", "True" } });
}

ProcessorCompo::ProcessorCompo()
{
    qel::parentDeclaredMembers (*this);
    rasterizer.alphaLayer.setValue (false);
    rasterizer.quality.gammaValue.setValue (2.2);
    rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
}

bool ProcessorCompo::isVideoProjectorProcessor() const
{
    // The projector class is looked up by name at run time; while no class of that name is found,
    // the answer is false.
    auto* projectorClass = qel::findClassByName ("VideoProjector");
    auto* parent = getParent();
    return projectorClass != nullptr && parent != nullptr && parent->isInstanceOf (projectorClass);
}

bool ProcessorCompo::findRasterizerPlacement (Compo& compo, qel::Object* element, glm::mat4& matrix)
{
    VideoRasterizer* rasterizer = nullptr;
    // The search starts at the element itself and climbs until the first rasterizer, so an object
    // nested in one is located by the nearest one above it.
    for (auto* o = element; o != nullptr && rasterizer == nullptr; o = o->getParent())
        rasterizer = dynamic_cast<VideoRasterizer*> (o);
    if (rasterizer == nullptr)
        return false;
    for (int i = 0; i < compo.renderables.size(); ++i)
    {
        auto* layer = dynamic_cast<Layer*> (compo.renderables.getElement (i));
        auto* generator = layer != nullptr ? layer->getGenerator() : nullptr;
        if (generator == nullptr)
            continue;
        // The set-up's pipeline generator names what it shows `source`; older generators "processor".
        auto* shown = generator->findVariable ("source");
        if (shown == nullptr)
            shown = generator->findVariable ("processor");
        auto* processor = qel::dynamicCast<qel::ObjectWeakPointer> (shown);
        // Compares identity: the generator has to point at this very rasterizer, and a layer that
        // shows another one is passed over.
        if (processor == nullptr || processor->get() != rasterizer)
            continue;
        auto* placed = dynamic_cast<Placement2dLayerRenderer*> (layer->getRenderer());
        auto* placement = placed != nullptr ? placed->getPlacement() : nullptr;
        // The matrix is written only on a match, so a caller that gets false still has its
        // previous value. With several matching layers the first in renderables order decides.
        matrix = placement != nullptr ? placement->getMatrix() : glm::mat4 (1.0f);
        return true;
    }
    return false;
}

Texture* ProcessorCompo::publishRasterizedTexture (Texture* texture, DepthMap* depthMap)
{
    auto* current = texture;
    if (LayerModifier::hasEffectiveModifier (modifiers))
        if (auto* modified = LayerModifier::apply (modifiers, &rasterizer, texture, depthMap))
        {
            // The modified texture is drawn into the rasterizer's frame buffer, at the
            // rasterizer's own quality and resolution, before anything else uses it. The
            // post-processor below therefore receives a rendered picture. If the rendering yields
            // null, current stays the picture as drawn.
            rasterizer.frameBufferRenderer.configure (rasterizer.quality, rasterizer.getResolution(), rasterizer.alphaLayer.getValue(), false);
            if (auto* rendered = rasterizer.frameBufferRenderer.renderWith (*modified))
                current = rendered;
        }
    if (auto* postProcessor = customPostProcessor.get())
    {
        auto* processed = postProcessor->process (rasterizer, current);
        // The fallback is the picture as drawn, not current, so a post-processor that returns null
        // also drops the result of the modifiers.
        current = processed != nullptr ? processed : texture;
    }
    auto& output = rasterizer.output;
    output.setTexture (current, opacity.getValue(), false);
    // Helpers come from the drawn picture and the modifiers, whichever texture was chosen above.
    if (texture != nullptr)
        output.helper (*texture);
    LayerModifier::collectHelpers (modifiers, output);
    const auto size = rasterizer.getResolution();
    return signalMonitor.getOutputTexture (getGraphicsContext(), &output, { (int) size.x, (int) size.y });
}

RenderingParameters* ProcessorCompo::getOutermostQuality() const
{
    auto* setup = findSetup (const_cast<ProcessorCompo*> (this));
    return setup != nullptr ? &setup->parameters.defaultProcessorQuality : nullptr;
}

bool ProcessorCompo::reportRasterizerPlacement (qel::Object* element, glm::mat4& matrix)
{
    return findRasterizerPlacement (*this, element, matrix);
}

void ProcessorCompo::deactivate()
{
    // An inactive post-processor is left alone; an active one is stopped before the composition it
    // works for.
    if (auto* postProcessor = customPostProcessor.get(); postProcessor != nullptr && postProcessor->isActive())
        postProcessor->deactivateRecursively (true, true);
    Compo::deactivate();
    // The monitor is reset last, after the composition has stopped.
    signalMonitor.deinitializeMonitor();
}

void ProcessorCompo::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // getDefaultLabel reads the outputs, so a change in that list has to reach this composition as
    // well.
    if (auto* setup = findSetup (getParent()))
        declarator.declareDependency (&setup->outputs);
    Compo::declareVariableDependencies (declarator);
}

juce::String ProcessorCompo::getDefaultLabel() const
{
    if (auto* setup = findSetup (getParent()))
        for (auto* element : setup->outputs.getElements())
            if (auto* output = dynamic_cast<VideoOutput*> (element); output != nullptr && output->source.get() == &rasterizer)
                return output->getFriendlyName() + " Compo";
    return Compo::getDefaultLabel();
}

bool ProcessorCompo::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &currentCamera)
        return ! isVideoProjectorProcessor();
    if (variable == &customPostProcessor || variable == &mainAnimation)
        return false;
    return Compo::isVariableVisible (variable, declarator);
}

bool ProcessorCompo::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // These settings now belong to the rasterizer, so it reads them itself from the importer's
    // current position.
    if (name == "resolution" || name == "quality" || name == "alphaLayer")
        return rasterizer.loadVariable (importer, name);
    // Returning true reports the name as handled, so the old value is dropped without reaching the
    // base class.
    if (name == "renderedToTexture" || name == "rasterized" || name == "perspectiveQuad")
        return true;
    return Compo::loadVariable (importer, name);
}

} // namespace vimor
