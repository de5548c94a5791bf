// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/AnnotatedElement.h"

#include <vector>

namespace vimor
{
/**
    Finding, collecting and creating tools of a class on the element tree. A host is an annotated
    element; the starting host of an element is the element itself when it is one, else its nearest
    annotated ancestor.

    @code
    auto* bank = vimor::findOrCreateTool (layer, qel::classOf<vimor::LinkBank>(), false, false);
    @endcode
*/

/** The options of the tool walks. */
struct ToolSearch
{
    /** Look at the starting host only. */
    bool localOnly = false;
    /** Skip tools whose editable state is inactive. */
    bool skipNonEditable = false;
};

/** The element itself when it is an annotated element, else its nearest annotated ancestor. */
AnnotatedElement* findStartingToolHost (Element& element);

/** The topmost element above element that is a document's content (its owner's parent is a
    Document); outside documents, the topmost element of the tree. */
Element* findDocumentTopElement (Element& element);

/** The first tool of a class inheriting from cls, searching the starting host, then (unless local
    only) the annotated ancestors up to and including the document's top element; null. */
Tool* findTool (Element& element, qel::Class* cls, ToolSearch search = {});

/** Every matching tool, in the order of findTool's walk up to the root of the tree (the starting
    host only when local only). */
std::vector<Tool*> collectTools (Element& element, qel::Class* cls, ToolSearch search = {});

/** The tools vector that receives a new tool for element: the starting host's (local only);
    the document's top element's (document level); else the first host that is a Compo, a
    GroupRenderable, a Group3d, a Scene, a document's content or the document's top element.
    A host whose main sub-element is an annotated element gives that element's vector. Null when
    none is found. */
ToolVector* getToolsVectorFor (Element& element, bool localOnly, bool documentLevel);

/** Creates a tool of cls and appends it, with notification, to getToolsVectorFor's vector (at
    document level when the tool can have presets) inside the transaction "Create " + the
    class's friendly name. Null, the tool deleted, when there is no vector or cls makes no tool. */
Tool* createTool (Element& element, qel::Class* cls, bool localOnly);

/** findTool, else createTool. */
Tool* findOrCreateTool (Element& element, qel::Class* cls, ToolSearch search = {});

} // namespace vimor
