// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

namespace kglsl
{
ParseTreeNode::~ParseTreeNode()
{
    destroyChildren();
}

void ParseTreeNode::addChild (ParseTreeNode* child)
{
    if (child != nullptr)
        children.push_back (child);
}

void ParseTreeNode::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    for (auto* child : children)
        if (child != nullptr)
            out.push_back (child);

    children.clear();
}

void ParseTreeNode::destroyChildren() noexcept
{
    // Each pending node gives up its own children before it is deleted, so deleting it
    // never recurses: the depth of a tree costs heap, not stack.
    std::vector<ParseTreeNode*> pending;
    detachChildren (pending);

    while (! pending.empty())
    {
        auto* node = pending.back();
        pending.pop_back();
        node->detachChildren (pending);
        delete node;
    }
}
} // namespace kglsl
