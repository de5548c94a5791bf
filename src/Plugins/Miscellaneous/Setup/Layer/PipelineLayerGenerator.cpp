// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

namespace vimor
{
// Feeds a layer with the picture of another pipeline element, held weakly in source. Loading or
// setting source passes its resolution on to the base class, and getExternalTexture then fetches
// the picture from the current video rasterizer cache. The content version follows the source so
// that changes there show up here. Since a source can lead back to this generator, checkValidity
// rejects the enclosing processor's own rasterizer, and computingVersion ends recursion in the
// version computation. Source may be null at any time, so each method that reads it tests for
// that.
void PipelineLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PipelineLayerGenerator::source, "WeakPointer(Element)", "source", { { "defaultValueWidget", "\"PipelineSourceWeakPointerDefaultWidget\"" } });
}

PipelineLayerGenerator::PipelineLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

bool PipelineLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "processor" || name == "area")
    {
        // Only a reference (or none), in any form a weak pointer takes: a bare one, or an element
        // address ({space, -> id, path}, what documents hold). Anything else is reported as a
        // type mismatch and skipped.
        const auto kind = importer.getCurrentKind();
        // checkType comes last because it reports a mismatch: the three kinds accepted before it
        // never reach it.
        if (kind == qel::State::Type::nativePointerType || kind == qel::State::Type::voidType || kind == qel::State::Type::variablesType || importer.checkType (qel::State::Type::weakPointerType))
            source.load (importer);
        // True also when the value was skipped, so the base class is not asked about the two old
        // names.
        return true;
    }
    return ExternalResolutionLayerGenerator::loadVariable (importer, name);
}

void PipelineLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &source)
        if (auto* canvas = dynamic_cast<Canvas*> (source.get()))
        {
            const auto size = canvas->getResolution();
            setExternalResolution ((int) size.x, (int) size.y);
        }
    // The base runs after the resolution has been set, so its handling already sees the new size.
    ExternalResolutionLayerGenerator::childChanged (child, origin);
}

void PipelineLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&source);
    ExternalResolutionLayerGenerator::declareVariableDependencies (declarator);
}

// Adds two versions, so a change on either side moves the sum: 5 here and 12 for the source's
// enclosing element give 17.
std::int64_t PipelineLayerGenerator::computeContentVersion()
{
    // Reached again when the source's version depends on this generator. Returning the change
    // count, without asking the source, ends the loop.
    if (computingVersion)
        return (std::int64_t) getNumChanges();
    // Set before the base call as well, so that re-entry from there is caught too.
    computingVersion = true;
    auto version = ExternalResolutionLayerGenerator::computeContentVersion();
    if (auto* shown = source.get())
    {
        auto* enclosing = shown->getParentElement();
        // The enclosing element is preferred because a rasterizer's picture belongs to the element
        // around it; a source without a parent answers for itself.
        version += (enclosing != nullptr ? enclosing : shown)->getContentVersion();
    }
    computingVersion = false;
    return version;
}

bool PipelineLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    auto* shown = source.get();
    if (shown == nullptr)
    {
        result.setError ("No selected source");
        return false;
    }
    // The generator may also sit in a scene with no processor around it, in which case this test
    // is passed over. The comparison is by address with that processor's rasterizer member.
    if (auto* processor = findParentOfClass<ProcessorCompo>(); processor != nullptr && shown == &processor->rasterizer)
    {
        result.setWarning ("Cannot display a processor in itself");
        return false;
    }
    return ExternalResolutionLayerGenerator::checkValidity (result);
}

juce::String PipelineLayerGenerator::getDefaultLabel() const
{
    // The cast is needed because get() is called on a non-const pointer object from a const
    // method.
    auto* shown = const_cast<qel::WeakPointer<Element>&> (source).get();
    if (shown == nullptr)
        return ExternalResolutionLayerGenerator::getDefaultLabel();
    if (auto* area = dynamic_cast<ContentArea*> (shown))
    {
        juce::String name;
        return "[[" + area->getTargetName (name) + "]]";
    }
    Element* named = shown;
    // A rasterizer is labelled by its parent, and a video projector's processor by the projector:
    // the rasterizer of such a processor inside a projector named Left gives "[[Left]]". If no
    // projector is found, the processor's own name stays.
    if (dynamic_cast<VideoRasterizer*> (shown) != nullptr)
        named = shown->getParentElement();
    if (named == nullptr)
        return ExternalResolutionLayerGenerator::getDefaultLabel();
    if (auto* processor = dynamic_cast<ProcessorCompo*> (named); processor != nullptr && processor->isVideoProjectorProcessor())
        if (auto* projector = processor->findParentOfClass<VideoProjector>())
            named = projector;
    return "[[" + named->getFriendlyName() + "]]";
}

Texture* PipelineLayerGenerator::getExternalTexture()
{
    if (getLastUpdateFrame() < 0)
        return nullptr;
    auto* shown = source.get();
    auto* canvas = dynamic_cast<Canvas*> (shown);
    if (canvas == nullptr)
        return nullptr;
    const auto size = canvas->getResolution();
    // childChanged sets the size only when source itself is reported; reading it again here also
    // picks up a canvas that was resized since.
    setExternalResolution ((int) size.x, (int) size.y);

    auto* cache = VideoRasterizerCache::getCurrentCache (this);
    if (cache == nullptr)
        return nullptr;
    // Done before a texture is requested, and only while the cache has no recorded frame.
    if (! cache->hasRecordedFrame())
        cache->releaseUnusedFrameBuffers (getFrameNumber());
    if (auto* rasterizer = dynamic_cast<VideoRasterizer*> (shown))
        return cache->getRasterizedTexture (rasterizer, false, false);
    if (auto* area = dynamic_cast<ContentArea*> (shown))
        return area->getContentTexture (*cache, false);
    // A canvas of another kind has passed on its resolution by now but has no picture to give.
    return nullptr;
}

} // namespace vimor
