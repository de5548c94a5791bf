// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"

#include <glm/vec2.hpp>

#include <set>

namespace graphics
{
class GammaValue;
}

namespace vimor
{
class ContentMap;
class Texture;
class VideoOutputDevice;
class VideoRasterizerCache;

/** The end of a pipeline branch: binds a picture source (a content area, or the rasterizer of a
    content map or processor composition) to one video output device. */
class VideoOutput : public Element
{
    QEL_OBJECT (VideoOutput, Element)

public:
    /** Declares mainValue "source" and canHavePresets False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares source and outputDevice. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Not connected, no device. */
    VideoOutput();

    /** The device the selector resolves to, or null. */
    VideoOutputDevice* getOutputDevice();
    /** What feeds the output: an area's content map, or a rasterizer's owner; null otherwise. */
    Element* getSourceElement();
    /** The content maps and compositions the output needs to be rendered here. */
    void collectRequiredElements (std::set<ContentMap*>& maps, std::set<Element*>& compos);
    /** Inserts what feeds compo, directly or through other compositions: content maps into maps,
        compositions into compos; a composition already being walked is skipped. */
    static void collectCompoInputs (Element& compo, std::set<ContentMap*>& maps, std::set<Element*>& compos);
    /** The source's picture for this frame with its resolution and gamma: a rasterizer's picture
        without helpers, or an area's picture; null for no source or a source of another kind
        (resolution and gamma then untouched). */
    Texture* getSourceTexture (VideoRasterizerCache& cache, glm::vec2& resolution, graphics::GammaValue& gamma);

    /** The device name when there is one; else the element's label. */
    juce::String getDefaultLabel() const override;
    /** outputDevice is never edited directly. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Declares outputDevice, then the element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's check, then the device selector's (an empty selection is reported). */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** What the output shows. */
    qel::WeakPointer<Element> source;
    /** The device, of this machine or another of the session. */
    VideoOutputDeviceSelector outputDevice;
};

} // namespace vimor
