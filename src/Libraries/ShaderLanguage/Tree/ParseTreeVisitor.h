// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <sstream>

namespace kglsl
{
class ParseTreeNode;

/**
    Visitor base of the generic (preprocessor) trees: one operation for all nodes and a
    pre-order walk over the generic child lists, without recursion.
*/
class ParseTreeVisitor
{
public:
    virtual ~ParseTreeVisitor();

    /** Called once per node of the walk; the walk ignores the result. */
    virtual bool visitNode (ParseTreeNode& node) = 0;

    /**
        Visits the root, then each child's subtree completely before the next child, in list
        order. Null nodes are skipped; every node is visited exactly once.
    */
    void visitTree (ParseTreeNode* root);

    /** Warnings and errors of a derived visitor. */
    std::ostringstream log;
};
} // namespace kglsl
