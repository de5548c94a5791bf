// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Tool.h"

#include <vector>

namespace vimor
{
/**
    An element that carries a list of tools (layers, compositions, scenes, nodes, stage
    elements). The tools are children of the element: they load, run and update with it. The list
    takes no part in element presets.

    Older saved files kept parameters, animations, the standalone player and cue lists directly
    in the tools list; loading brings them to the current form (parameters gathered in a
    parameter bank, animations in an animation bank, the player in the transport).

    @code
    auto* description = layer.findToolOfClass (qel::classOf<vimor::DescriptionTool>());
    @endcode
*/
class AnnotatedElement : public Element
{
    QEL_OBJECT (AnnotatedElement, Element)

public:
    /** Declares tools (excluded from presets). */
    static void declareVariables (qel::DeclarationContext& c);

    /** No tools. */
    AnnotatedElement();
    /** Deletes the tools before the element part. */
    ~AnnotatedElement() override;

    /** The first tool whose class inherits from cls; null. */
    Tool* findToolOfClass (qel::Class* cls) const;
    /** The first tool whose friendly name is exactly name; null. */
    Tool* findToolByName (const juce::String& name) const;
    /** Every tool whose class inherits from cls, in list order. */
    std::vector<Tool*> collectToolsOfClass (qel::Class* cls) const;
    /** The nearest ancestor annotated element that is visible in its parent; null. */
    AnnotatedElement* findVisibleAnnotatedParent() const;

    /** The element's search first; else the first active cue of an animation bank that is not
        switched off, as its transport. */
    qel::Object* findCueTransport() override;
    /** On the data service's thread, gathers legacy parameter tools into a parameter bank first. */
    bool load (qel::ObjectImporter& importer) override;
    /** Brings a legacy tools list to the current form; "cueList" is reported and skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The tools, in user order. */
    ToolVector tools;
};

/** The nearest ancestor of object (within maxDepth steps; -1 unlimited) that is an annotated element. */
AnnotatedElement* findParentAnnotatedElement (const qel::Object* object, int maxDepth);

} // namespace vimor
