// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/TreePrettyPrinterVisitor.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Each node: its own line one level deeper, the GLSL printer's text, then back a level;
// the empty write indents the next line when the node's text ended one.
#define KGLSL_TREE_PRINTER_VISIT(NodeClass, kindName)                       \
    void TreePrettyPrinterVisitor::visit##NodeClass (GLSL##NodeClass& node) \
    {                                                                       \
        startNodeLine (kindName, true);                                     \
        GLSLPrettyPrinterVisitor::visit##NodeClass (node);                  \
        --indentation;                                                      \
        write ({});                                                         \
    }

// Each use defines one visit method that wraps the inherited printing of the same node class in a
// labelled, indented line. The inherited call is qualified, so it runs the GLSL printer's version
// instead of calling itself again, while the virtual visits of child nodes come back to these
// overrides and nest. At level 1 a node gets a new line, two blanks and its kind name, and its
// content runs at level 2. The level must drop before the empty write: if the content ended a
// line, the next one then starts with two blanks, not four; if not, nothing is written.
KGLSL_TREE_PRINTER_VISIT (CompoundStatement, "compound-statement")
KGLSL_TREE_PRINTER_VISIT (RawCodeStatement, "raw-code-statement")
KGLSL_TREE_PRINTER_VISIT (WhileStatement, "while-statement")
KGLSL_TREE_PRINTER_VISIT (SwitchStatement, "switch-statement")
KGLSL_TREE_PRINTER_VISIT (SelectionStatement, "selection-statement")
KGLSL_TREE_PRINTER_VISIT (JumpStatement, "jump-statement")
KGLSL_TREE_PRINTER_VISIT (ForStatement, "for-statement")
KGLSL_TREE_PRINTER_VISIT (ExpressionStatement, "expression-statement")
KGLSL_TREE_PRINTER_VISIT (DoWhileStatement, "do-while-statement")
KGLSL_TREE_PRINTER_VISIT (DeclarationStatement, "declaration-statement")
KGLSL_TREE_PRINTER_VISIT (CaseLabel, "case-label")
KGLSL_TREE_PRINTER_VISIT (StatementList, "statement-list")
KGLSL_TREE_PRINTER_VISIT (FunctionCall, "function-call")
KGLSL_TREE_PRINTER_VISIT (ExpressionList, "expression-list")
KGLSL_TREE_PRINTER_VISIT (ConditionalExpression, "condition-expression")
KGLSL_TREE_PRINTER_VISIT (AssignmentExpression, "assignment-expression")
KGLSL_TREE_PRINTER_VISIT (BinaryExpression, "binary-expression")
KGLSL_TREE_PRINTER_VISIT (UnaryExpression, "unary-expression")
KGLSL_TREE_PRINTER_VISIT (PostfixExpression, "postfix-expression")
KGLSL_TREE_PRINTER_VISIT (PrimaryExpression, "primary-expression")
KGLSL_TREE_PRINTER_VISIT (StructSpecifier, "struct-specifier")
KGLSL_TREE_PRINTER_VISIT (TypeSpecifier, "type-specifier")
KGLSL_TREE_PRINTER_VISIT (TypeQualifier, "type-qualifier")
KGLSL_TREE_PRINTER_VISIT (StorageQualifier, "storage-qualifier")
KGLSL_TREE_PRINTER_VISIT (PrecisionQualifier, "precision-qualifier")
KGLSL_TREE_PRINTER_VISIT (ParameterQualifier, "parameter-qualifier")
KGLSL_TREE_PRINTER_VISIT (LayoutQualifier, "layout-qualifier")
KGLSL_TREE_PRINTER_VISIT (InterpolationQualifier, "interpolation-qualifier")
KGLSL_TREE_PRINTER_VISIT (FunctionPrototype, "function-prototype")
KGLSL_TREE_PRINTER_VISIT (Parameter, "parameter")
KGLSL_TREE_PRINTER_VISIT (Variable, "variable")
KGLSL_TREE_PRINTER_VISIT (Condition, "condition")
KGLSL_TREE_PRINTER_VISIT (FunctionDeclaration, "function-definition")
KGLSL_TREE_PRINTER_VISIT (FieldDeclaration, "field-declaration")
KGLSL_TREE_PRINTER_VISIT (StructDeclarationList, "struct-declaration-list")
KGLSL_TREE_PRINTER_VISIT (DeclarationList, "declaration-list")
KGLSL_TREE_PRINTER_VISIT (FunctionDefinition, "function-definition")
KGLSL_TREE_PRINTER_VISIT (Translation, "translation")

#undef KGLSL_TREE_PRINTER_VISIT
} // namespace kglsl
