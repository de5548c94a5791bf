// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/FunctionPrototypePrettyPrinterVisitor.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Writes a function signature by overriding two visits of the base printer: one lays out the
// prototype, the other reduces a variable to its array part, which is how parameter names
// disappear.
void FunctionPrototypePrettyPrinterVisitor::visitFunctionPrototype (GLSLFunctionPrototype& node)
{
    if (withReturnType)
    {
        visitChild (node.returnType);
        write (" ");
    }

    writeToken (node.name);
    write ("(");
    printCommaSeparated (node.parameters);
    write (")");
}

void FunctionPrototypePrettyPrinterVisitor::visitVariable (GLSLVariable& node)
{
    // Brackets depend on isArray, not on arraySize: `float w` adds nothing, `float w[2]` adds
    // "[2]".
    if (node.isArray)
    {
        write ("[");
        visitChild (node.arraySize);
        write ("]");
    }
}
} // namespace kglsl
