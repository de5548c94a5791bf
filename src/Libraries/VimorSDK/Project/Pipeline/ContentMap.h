// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMapVideoRasterizer.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
/**
    One picture of the pipeline: rendered by its own rasterizer at its resolution and quality,
    passed through its modifiers, faded by its opacity and watched by its signal monitor, and cut
    into a tree of content areas whose root covers the whole picture. Every frame, before its
    children update, it gives each area its resolution and its placement transform.

    @code
    map.rasterizer.resolution.setSize (1920, 1080, true);
    map.rootArea.areas.append (area, true);
    map.update (frame);   // areas now carry their resolutions and transforms
    @endcode
*/
class ContentMap : public AnnotatedElement, public CanvasProvider
{
    QEL_OBJECT (ContentMap, AnnotatedElement)

public:
    /** Declares rasterizer, rootArea, modifiers, opacity, signalMonitor, prepassRendering and
        isRequiredLocaly. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Opacity 1, no modifiers, no pre-pass. */
    ContentMap();

    /** Gives every active area its inherited resolution and its placement transform. */
    void updateAreas();

    /** The visitor's visitContentMap. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** The current frame number: the map changes every frame. */
    std::int64_t computeContentVersion() override;
    /** updateAreas, then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** The element's check; then the rasterizer's status when it is not a success. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Resets the signal monitor. */
    void deactivate() override;
    /** A new width or height of the rasterizer is announced as a canvas change; then the
        element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** "processor" names the rasterizer (older documents). */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Converts older documents: see the class's loading rules in the source. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The rasterizer's canvas. */
    Canvas* getCanvasOf (qel::Object* object) override;
    /** The rasterizer's canvas. */
    Canvas* getCanvasOfDescendant (qel::Object* object) override;
    /** True: it answers its rasterizer, and announces a change of its resolution. */
    bool announcesCanvasChanges() const override;

    /** Renders the map's picture. */
    ContentMapVideoRasterizer rasterizer;
    /** The area covering the whole picture. */
    ContentArea rootArea;
    /** Applied to the rendered picture, in order. */
    qel::ObjectOwnedVector modifiers;
    /** The picture's opacity. */
    qel::Percentage opacity { 1.0 };
    /** What the map shows in place of its picture, and whether it freezes. */
    VideoSignalMonitor signalMonitor;
    /** Rendered every frame, asked for or not. */
    qel::Boolean prepassRendering;
    /** Whether this machine needs the map in a networked session (written by the set-up). */
    qel::Boolean isRequiredLocaly;
};

} // namespace vimor
