// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/ParseTreeVisitor.h"

#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <deque>

namespace kglsl
{
// Walks a parse tree in pre-order with an explicit stack instead of recursion, so tree depth costs
// heap memory, not call stack.
ParseTreeVisitor::~ParseTreeVisitor() = default;

void ParseTreeVisitor::visitTree (ParseTreeNode* root)
{
    std::deque<ParseTreeNode*> pending { root };

    while (! pending.empty())
    {
        auto* node = pending.back();
        pending.pop_back();

        if (node == nullptr)
            continue;

        visitNode (*node);

        // Pushed in reverse because the back is popped first: for children A, B the stack gets B,
        // then A, so A's whole subtree is visited before B. The list is read after visitNode, so
        // children that call changed are walked as changed.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back (*child);
    }
}
} // namespace kglsl
