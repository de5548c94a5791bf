// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLTypeNodes.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLDeclarationNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLExpressionNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"

namespace kglsl
{
GLSLQualifier::GLSLQualifier (const Token* keyword)
    : GLSLNode (symbolOf (keyword, glslSymbols::unnamed)), token (cloneToken (keyword))
{
}

GLSLQualifier::GLSLQualifier (int symbolToUse, Token* ownedToken) noexcept
    : GLSLNode (symbolToUse), token (ownedToken)
{
}

GLSLQualifier::~GLSLQualifier()
{
    delete token;
}

GLSLStorageQualifier::GLSLStorageQualifier (const Token* keyword, bool isCentroid)
    : GLSLQualifier (keyword), centroid (isCentroid)
{
}

void GLSLStorageQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitStorageQualifier (*this); }
void GLSLPrecisionQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitPrecisionQualifier (*this); }
void GLSLInterpolationQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitInterpolationQualifier (*this); }
void GLSLParameterQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitParameterQualifier (*this); }

GLSLLayoutQualifier::GLSLLayoutQualifier (const Token* firstIdentifier, const Token* value)
    : GLSLQualifier (glslSymbols::layoutKeyword, new Token (glslSymbols::layoutKeyword)),
      name (cloneName (firstIdentifier))
{
    addId (firstIdentifier, value);
}

GLSLLayoutQualifier::~GLSLLayoutQualifier()
{
    delete name;

    for (auto& id : ids)
    {
        delete id.first;
        delete id.second;
    }
}

void GLSLLayoutQualifier::addId (const Token* identifier, const Token* value)
{
    ConstantToken* constant = nullptr;

    if (value != nullptr && value->as<ConstantToken>() != nullptr)
        constant = static_cast<ConstantToken*> (value->clone());

    ids.emplace_back (cloneName (identifier), constant);
}

void GLSLLayoutQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitLayoutQualifier (*this); }

GLSLTypeQualifier::GLSLTypeQualifier (GLSLStorageQualifier* storageToUse, GLSLInterpolationQualifier* interpolationToUse,
                                      GLSLLayoutQualifier* layoutToUse, bool isInvariant)
    : GLSLQualifier (glslSymbols::unnamed, new Token (glslSymbols::unnamed)),
      interpolation (interpolationToUse), storage (storageToUse), layout (layoutToUse), invariant (isInvariant)
{
}

GLSLTypeQualifier::~GLSLTypeQualifier()
{
    destroyChildren();
}

void GLSLTypeQualifier::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, interpolation);
    detachNode (out, storage);
    detachNode (out, layout);
    GLSLQualifier::detachChildren (out);
}

void GLSLTypeQualifier::accept (GLSLNodeVisitor& visitor) { visitor.visitTypeQualifier (*this); }

GLSLTypeSpecifier::GLSLTypeSpecifier (const std::string& typeName)
    : GLSLNode (glslSymbols::identifier), token (new StringGenericToken (glslSymbols::identifier, typeName))
{
}

GLSLTypeSpecifier::GLSLTypeSpecifier (const Token* typeToken, GLSLPrecisionQualifier* precisionToUse, bool isArrayType, GLSLExpression* arraySizeToUse)
    : GLSLNode (symbolOf (typeToken, glslSymbols::unnamed)),
      token (cloneToken (typeToken)), precision (precisionToUse), isArray (isArrayType), arraySize (arraySizeToUse)
{
}

GLSLTypeSpecifier::~GLSLTypeSpecifier()
{
    destroyChildren();
    delete token;
}

void GLSLTypeSpecifier::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, qualifier);
    detachNode (out, precision);
    detachNode (out, arraySize);
    GLSLNode::detachChildren (out);
}

void GLSLTypeSpecifier::accept (GLSLNodeVisitor& visitor) { visitor.visitTypeSpecifier (*this); }

GLSLStructSpecifier::GLSLStructSpecifier (const Token* keyword, const Token* nameToken, GLSLStructDeclarationList* body, const Token* baseNameToken)
    : GLSLTypeSpecifier (keyword, nullptr, false, nullptr),
      name (cloneName (nameToken)), declarations (body), baseName (cloneToken (baseNameToken))
{
}

GLSLStructSpecifier::~GLSLStructSpecifier()
{
    destroyChildren();
    delete name;
    delete baseName;
}

void GLSLStructSpecifier::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, declarations);
    GLSLTypeSpecifier::detachChildren (out);
}

void GLSLStructSpecifier::accept (GLSLNodeVisitor& visitor) { visitor.visitStructSpecifier (*this); }
} // namespace kglsl
