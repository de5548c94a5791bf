// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/ToolLookup.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/Element/Bank.h"

namespace vimor
{
namespace
{
// Walks up the element tree from one annotated host to the next to find, collect or create tools.
// An element counts as document content when a Document is two getParent steps above it, with the
// owner in between. findTool and getToolsVectorFor share this notion of the document's top
// element, while collectTools passes it and goes on to the root. Creation first picks a receiving
// vector, then appends to it inside a transaction.
bool isDocumentContent (const Element& element)
{
    auto* owner = element.getParent();
    return owner != nullptr && namedClasses::isOfClass (owner->getParent(), "Document");
}

AnnotatedElement* nextHost (AnnotatedElement& host)
{
    return findParentAnnotatedElement (&host, -1);
}

bool isEditableTool (const Tool& tool)
{
    return tool.editable.getValue() != qel::ActivationState::inactive;
}

bool matches (const Tool* tool, qel::Class* cls, ToolSearch search)
{
    // Accepts subclasses of cls as well as cls itself. cls must not be null here; the public
    // searches return early in that case.
    return tool != nullptr && tool->getClass() != nullptr && tool->getClass()->inheritsFrom (cls) && (! search.skipNonEditable || isEditableTool (*tool));
}

bool isToolsVectorHost (AnnotatedElement& host, Element* top)
{
    for (auto* name : { "Compo", "GroupRenderable", "Group3d", "Scene" })
        if (namedClasses::isOfClass (&host, name))
            return true;
    return isDocumentContent (host) || &host == top;
}

ToolVector* toolsOf (AnnotatedElement& host)
{
    // The redirection goes one level down only: the main sub-element's own main sub-element is not
    // consulted.
    if (auto* main = qel::dynamicCast<AnnotatedElement> (host.getMainSubElement()))
        return &main->tools;
    return &host.tools;
}
} // namespace

AnnotatedElement* findStartingToolHost (Element& element)
{
    if (auto* annotated = qel::dynamicCast<AnnotatedElement> (&element))
        return annotated;
    return findParentAnnotatedElement (&element, -1);
}

Element* findDocumentTopElement (Element& element)
{
    Element* top = &element;
    for (Element* e = &element; e != nullptr; e = e->getParentElement())
    {
        // Assigned before the test, so the document's content is itself the result. With nested
        // documents the walk stops at the innermost one, and the result is never null.
        top = e;
        if (isDocumentContent (*e))
            break;
    }
    return top;
}

Tool* findTool (Element& element, qel::Class* cls, ToolSearch search)
{
    if (cls == nullptr)
        return nullptr;
    auto* top = findDocumentTopElement (element);
    // Nearer hosts win over farther ones, and within a host the lower index wins.
    for (auto* host = findStartingToolHost (element); host != nullptr; host = nextHost (*host))
    {
        for (int i = 0; i < host->tools.size(); ++i)
            if (auto* tool = host->tools.get (i); matches (tool, cls, search))
                return tool;
        // Tested after the host's tools were searched, so the top element is still included.
        if (search.localOnly || host == top)
            break;
    }
    return nullptr;
}

std::vector<Tool*> collectTools (Element& element, qel::Class* cls, ToolSearch search)
{
    std::vector<Tool*> found;
    if (cls == nullptr)
        return found;
    for (auto* host = findStartingToolHost (element); host != nullptr; host = nextHost (*host))
    {
        for (int i = 0; i < host->tools.size(); ++i)
            if (auto* tool = host->tools.get (i); matches (tool, cls, search))
                found.push_back (tool);
        if (search.localOnly)
            break;
    }
    return found;
}

ToolVector* getToolsVectorFor (Element& element, bool localOnly, bool documentLevel)
{
    auto* start = findStartingToolHost (element);
    // Decided before the document level is looked at, so localOnly wins when both flags are set.
    if (localOnly)
        return start != nullptr ? toolsOf (*start) : nullptr;
    auto* top = findDocumentTopElement (element);
    if (documentLevel)
    {
        auto* annotatedTop = qel::dynamicCast<AnnotatedElement> (top);
        return annotatedTop != nullptr ? toolsOf (*annotatedTop) : nullptr;
    }
    for (auto* host = start; host != nullptr; host = nextHost (*host))
        if (isToolsVectorHost (*host, top))
            return toolsOf (*host);
    return nullptr;
}

Tool* createTool (Element& element, qel::Class* cls, bool localOnly)
{
    auto* tool = cls != nullptr ? qel::dynamicCast<Tool> (cls->createObject (nullptr)) : nullptr;
    if (tool == nullptr)
        return nullptr;
    auto* bank = qel::dynamicCast<Bank> (tool);
    // A bank that can have presets goes to the document's top element even if a nearer host would
    // qualify, unless localOnly is set.
    auto* vector = getToolsVectorFor (element, localOnly, bank != nullptr && bank->canHavePresets());
    if (vector == nullptr)
    {
        // Nothing owns the new tool yet, so taking one reference and dropping it again deletes it.
        tool->addReference();
        tool->releaseReference();
        return nullptr;
    }
    // Opened before the append so that the change falls within it; it lasts until the function
    // returns.
    qel::TransactionBuilder transaction ("Create " + cls->getFriendlyName(), *vector);
    vector->append (tool, true);
    return tool;
}

Tool* findOrCreateTool (Element& element, qel::Class* cls, ToolSearch search)
{
    if (auto* tool = findTool (element, cls, search))
        return tool;
    // skipNonEditable affects the search only. If the sole match is inactive, it is passed over
    // and a second tool is created.
    return createTool (element, cls, search.localOnly);
}

} // namespace vimor
