// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstring>

namespace kglsl
{
namespace computeTypeVisitorDetail
{
// A text of one to three letters from "xyzwrgba" counts as a swizzle, which bounds the table index
// in visitPostfixExpression.
bool isSwizzle (const std::string& field)
{
    if (field.empty() || field.size() > 3)
        return false;

    // strchr also matches the terminating zero of its string, so a zero character has to be
    // rejected before it is called.
    for (char c : field)
        if (c == 0 || std::strchr ("xyzwrgba", c) == nullptr)
            return false;

    return true;
}

bool isDecimalNumber (const std::string& text)
{
    // Without this test the empty text after a trailing "_" would count as a number, and
    // findStructOfType would strip the underscore.
    if (text.empty())
        return false;

    for (char c : text)
        if (c < '0' || c > '9')
            return false;

    return true;
}

// Relies on the symbol numbers from attributeKeyword to lastBuiltinType forming one unbroken
// range; a keyword numbered outside it needs its own test, as interfaceKeyword has.
bool isKeyword (int symbol) noexcept
{
    return (symbol >= glslSymbols::attributeKeyword && symbol <= glslSymbols::lastBuiltinType) || symbol == glslSymbols::interfaceKeyword;
}

// The struct model of a type name; an instance's struct is named after its struct, "_" and a number.
StructModel* findStructOfType (SourceLibrary& library, const std::string& typeName)
{
    // The full name goes first, so a struct whose own name ends in "_2" is found before any suffix
    // is cut off.
    if (auto* model = library.findStruct (typeName))
        return model;

    // For "Light_Spot_12" the last underscore precedes "12", so "Light_Spot" is looked up. With a
    // suffix that is not a number this step is skipped.
    const auto last = typeName.rfind ('_');

    if (last != std::string::npos && isDecimalNumber (typeName.substr (last + 1)))
        if (auto* model = library.findStruct (typeName.substr (0, last)))
            return model;

    // The last resort cuts at the first underscore: "Light_Spot_12" then gives "Light". A name
    // without an underscore has nothing left to try and yields null.
    const auto first = typeName.find ('_');
    return first != std::string::npos ? library.findStruct (typeName.substr (0, first)) : nullptr;
}
} // namespace computeTypeVisitorDetail

using namespace computeTypeVisitorDetail;

const VariableInfo& ComputeTypeVisitor::builtinRecord (const char* typeName)
{
    // Filled on the first call and constant afterwards, so callers can keep pointers to the
    // records.
    static const std::map<std::string, VariableInfo> records = [] {
        std::map<std::string, VariableInfo> all;

        for (const char* name : { "float", "int", "uint", "bool", "vec2", "vec3", "vec4", "<unknown>" })
            all[name].typeName = name;

        return all;
    }();

    // A name outside the list gets the "<unknown>" record. That entry is in the list itself, so
    // at() finds it.
    auto found = records.find (typeName);
    return found != records.end() ? found->second : records.at ("<unknown>");
}

const VariableInfo* ComputeTypeVisitor::computeExpressionType (const Scope& scopeToUse, GLSLNode* expression)
{
    scope = &scopeToUse;
    // Cleared first, because an expression that sets no type would otherwise return the type of
    // the previous computation.
    result = nullptr;
    visitChild (expression);
    return result;
}

void ComputeTypeVisitor::visitFunctionCall (GLSLFunctionCall& node)
{
    DefaultVisitor::visitFunctionCall (node);
}

// Tries a name, then a literal, then a parenthesis. Each of these branches returns, so the message
// at the end is for tokens that fit none of them, and result then keeps the value it had.
void ComputeTypeVisitor::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    // Keywords such as `true` carry their text too, but they are no names.
    auto* name = node.token != nullptr ? node.token->as<StringGenericToken>() : nullptr;

    if (name != nullptr && ! isKeyword (name->symbol))
    {
        const auto& t = name->value;

        // These names are typed before the scope is consulted, so they need no entry there.
        if (t == "gl_InstanceID" || t == "gl_VertexID" || t == "gl_PrimitiveIDIn")
        {
            result = &builtinRecord ("int");
        }
        else if (t == "gl_FragDepth")
        {
            result = &builtinRecord ("float");
        }
        else if (t == "gl_FrontFacing")
        {
            result = &builtinRecord ("bool");
        }
        else if (name->symbol == glslSymbols::identifier)
        {
            // The scope is null until computeExpressionType has run. The default iterator is only
            // a placeholder then and must not be compared, which is why the null test comes first
            // in the condition below.
            auto found = scope != nullptr ? scope->find (t) : Scope::const_iterator();

            if (scope != nullptr && found != scope->end())
            {
                result = &found->second;
            }
            else
            {
                library.reportError ("Unknown identifier " + t);
                // Unlike null, the "<unknown>" record lets an enclosing postfix expression
                // continue: a swizzle .xy on an unknown name still gets vec2.
                result = &builtinRecord ("<unknown>");
            }
        }
        else
        {
            library.reportError ("Unknown token type " + t);
            result = &builtinRecord ("<unknown>");
        }

        return;
    }

    if (auto* constant = node.token != nullptr ? node.token->as<ConstantToken>() : nullptr)
    {
        switch (constant->numberKind)
        {
            case ConstantToken::integerNumber: result = &builtinRecord ("int"); return;
            case ConstantToken::unsignedNumber: result = &builtinRecord ("uint"); return;
            default: result = &builtinRecord ("float"); return;
        }
    }

    if (node.token != nullptr && node.token->symbol == glslSymbols::leftParen)
    {
        // The inner visit sets result, so the parentheses add nothing of their own.
        visitChild (node.expression);
        return;
    }

    library.reportError ("Could not compute type of expression " + nodeToString (&node));
}

void ComputeTypeVisitor::visitPostfixExpression (GLSLPostfixExpression& node)
{
    // The operand is itself visited as an expression, so a chain such as a.b.c is resolved from
    // left to right, each step starting from the type of the one before.
    visitChild (node.operand);
    const VariableInfo* operand = result;
    // The operand's type is kept aside and result cleared, so that each early return below yields
    // null and not the type of the operand.
    result = nullptr;

    if (operand == nullptr)
        return;

    if (node.field != nullptr)
    {
        const auto& field = node.field->value;

        if (isSwizzle (field))
        {
            static const char* const swizzleTypes[] = { "float", "vec2", "vec3" };
            // The length is 1 to 3 here, so the index stays within the table: "xy" has length 2
            // and picks entry 1, "vec2".
            result = &builtinRecord (swizzleTypes[field.size() - 1]);
            return;
        }

        auto* model = findStructOfType (library, operand->typeName);

        if (model == nullptr)
        {
            library.reportWarning ("Cannot compute type of expression " + nodeToString (&node) + " => fields types not implemented yet");
            return;
        }

        const int member = model->findVariable (field);

        if (member < 0)
        {
            library.reportError ("Struct " + model->name + " has no member called '" + field + "'");
            return;
        }

        // In a chain the operand may point to this very record. Its type name has already been
        // used to find the model, so the record can be overwritten only from here on.
        memberRecord = VariableInfo();
        memberRecord.declaration = model->declaration;
        memberRecord.setFromDeclaration (model->variables[(size_t) member].first, model->variables[(size_t) member].second);
        result = &memberRecord;
        return;
    }

    if (node.index != nullptr)
    {
        auto* index = node.index->as<GLSLPrimaryExpression>();

        // Just a bare integer literal is accepted as an index, for arrays and matrices alike; a
        // variable or a parenthesized index is reported and leaves the type null.
        if (index == nullptr || index->expression != nullptr || index->symbol != glslSymbols::intConstant)
        {
            library.reportError ("Could not compute type of expression " + nodeToString (&node));
            return;
        }

        if (operand->hasKnownSize && operand->isArray)
        {
            // An interface array expanded into numbered members.
            const auto element = nodeToString (node.operand) + "_" + nodeToString (node.index);
            // For lights[2] the name looked up is "lights_2"; the type is that of the member's own
            // scope entry.
            auto found = scope != nullptr ? scope->find (element) : Scope::const_iterator();

            if (scope != nullptr && found != scope->end())
                result = &found->second;
            else
                library.reportError ("Could not find variable " + element);

            return;
        }

        // One index on a matrix selects a column, which has three components here.
        if (operand->typeName == "mat3" || operand->typeName == "mat3x3")
        {
            result = &builtinRecord ("vec3");
            return;
        }

        if (operand->typeName == "mat4" || operand->typeName == "mat4x4")
        {
            result = &builtinRecord ("vec4");
            return;
        }

        if (operand->isArray)
        {
            auto typeName = operand->typeName; // the operand may be this very record
            elementRecord = VariableInfo();
            elementRecord.declaration = node.index;
            elementRecord.typeName = std::move (typeName);
            result = &elementRecord;
            return;
        }

        library.reportError ("Could not compute type of expression " + nodeToString (&node));
        return;
    }

    // With neither a field nor an index, the expression has the type of its operand.
    result = operand;
}
} // namespace kglsl
