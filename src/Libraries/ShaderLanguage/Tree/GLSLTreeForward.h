// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

// Forward declarations of the tokens, grammar helpers, syntax-tree nodes and visitors.

#include <string>

namespace kglsl
{
class Token;
class StringGenericToken;
class ConstantToken;
class AnnotationToken;
class TerminalsMap;
class GLSLTerminals;
class PreprocessorTerminals;
class Lexer;
class ParserAction;
class Production;
class ParseTreeNode;
class GLSLNode;
class GLSLTranslation;
class GLSLExternalDeclaration;
class GLSLFunctionDefinition;
class GLSLDeclaration;
class GLSLDeclarationList;
class GLSLStructDeclarationList;
class GLSLFieldDeclaration;
class GLSLFunctionDeclaration;
class GLSLCondition;
class GLSLVariable;
class GLSLParameter;
class GLSLFunctionPrototype;
class GLSLQualifier;
class GLSLStorageQualifier;
class GLSLPrecisionQualifier;
class GLSLInterpolationQualifier;
class GLSLParameterQualifier;
class GLSLLayoutQualifier;
class GLSLTypeQualifier;
class GLSLTypeSpecifier;
class GLSLStructSpecifier;
class GLSLExpression;
class GLSLAssignmentExpression;
class GLSLBinaryExpression;
class GLSLConditionalExpression;
class GLSLExpressionList;
class GLSLFunctionCall;
class GLSLPostfixExpression;
class GLSLPrimaryExpression;
class GLSLUnaryExpression;
class GLSLStatementList;
class GLSLStatement;
class GLSLSimpleStatement;
class GLSLRawCodeStatement;
class GLSLCaseLabel;
class GLSLDeclarationStatement;
class GLSLDoWhileStatement;
class GLSLExpressionStatement;
class GLSLForStatement;
class GLSLJumpStatement;
class GLSLSelectionStatement;
class GLSLSwitchStatement;
class GLSLWhileStatement;
class GLSLCompoundStatement;
class GLSLNodeVisitor;
class DefaultVisitor;
class ParseTreeVisitor;
class PrettyPrinterVisitor;
class GLSLPrettyPrinterVisitor;
class FunctionPrototypePrettyPrinterVisitor;

template <typename ValueType>
class GenericToken;
} // namespace kglsl
