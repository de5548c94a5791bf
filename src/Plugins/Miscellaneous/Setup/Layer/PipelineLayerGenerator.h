// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

namespace vimor
{
/**
    Shows, inside a composition or a scene, the picture that another part of the set-up pipeline
    makes: the output of a video rasterizer (a processor composition's, for example) or the picture
    of a content area, taken from the video rasterizer cache at the source's resolution. Older
    documents stored the source as "processor" or "area".

    @code
    generator->source.set (&processor->rasterizer, true);
    @endcode
*/
class PipelineLayerGenerator : public ExternalResolutionLayerGenerator
{
    /** Declares source. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PipelineLayerGenerator, ExternalResolutionLayerGenerator);
    /** No source. */
    PipelineLayerGenerator();

    /** "processor" and "area" load into source when they hold a reference (any other stored kind
        is reported and skipped); other names as the element loads them. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** A new source that is a canvas gives its resolution; then the base's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** source, then the element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's version plus the source's enclosing element's (or the source's own); the
        change count alone while it is already being computed (sources in a cycle). */
    std::int64_t computeContentVersion() override;
    /** "No selected source" (error) without source; "Cannot display a processor in itself"
        (warning) for the rasterizer of the enclosing processor composition. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "[[" + the shown element's name + "]]" (an area's display name, or the video projector
        whose processor composition is shown); the element's label without source. */
    juce::String getDefaultLabel() const override;
    /** The source's picture this frame through the video rasterizer cache; null before the first
        update, for a source that is neither a rasterizer nor a content area, or without cache. */
    Texture* getExternalTexture() override;

    /** The rasterizer or content area shown. */
    qel::WeakPointer<Element> source;

private:
    bool computingVersion = false;
};

} // namespace vimor
