// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
namespace
{
// `precision highp float;` parses as a declaration list whose type carries the precision and
// whose only variable is the "anonym" stand-in.
bool declaresOnlyAnonym (const GLSLDeclarationList& node)
{
    // The size test comes first because front() on an empty list is undefined. Two variables, or
    // one with another name, give false, and the list is then printed with its variables.
    return node.variables.size() == 1 && node.variables.front() != nullptr && tokenText (node.variables.front()->name) == "anonym";
}

// A dot written right after a number would join it ("2.0.w", "1.x"): the two need a space.
bool isNumberLiteral (const GLSLExpression* expression)
{
    auto* primary = expression != nullptr ? expression->as<GLSLPrimaryExpression>() : nullptr;
    // A parenthesised number does not count: in `(1.0).x` the primary holds a nested expression,
    // and the dot follows the ")" instead of a digit.
    return primary != nullptr && primary->expression == nullptr && primary->token != nullptr && primary->token->as<ConstantToken>() != nullptr;
}
} // namespace

void GLSLPrettyPrinterVisitor::printSubStatement (GLSLStatement* statement)
{
    if (statement == nullptr)
        return;

    // A compound statement goes through printBlock, which indents the contents itself. Raising the
    // level here as well would move the braces away from the statement that owns them and the
    // contents two levels in.
    if (statement->as<GLSLCompoundStatement>() != nullptr)
    {
        visitChild (statement);
        return;
    }

    ++indentation;
    visitChild (statement);
    --indentation;
}

void GLSLPrettyPrinterVisitor::printBlock (GLSLNode* contents)
{
    write ("{");
    endLine();
    ++indentation;
    visitChild (contents);
    --indentation;
    // No line break here, because callers continue differently: a compound statement ends the
    // line, a struct may be followed by variable names, and an interface block by its instance
    // name.
    write ("}");
}

void GLSLPrettyPrinterVisitor::visitCompoundStatement (GLSLCompoundStatement& node)
{
    printBlock (node.statements);
    endLine();
}

void GLSLPrettyPrinterVisitor::visitRawCodeStatement (GLSLRawCodeStatement& node)
{
    // The text goes out as it stands, with no semicolon or line end added, so the code string has
    // to bring its own.
    write (node.code);
}

void GLSLPrettyPrinterVisitor::visitWhileStatement (GLSLWhileStatement& node)
{
    write ("while (");
    visitChild (node.condition);
    write (")");
    endLine();
    printSubStatement (node.body);
}

void GLSLPrettyPrinterVisitor::visitSwitchStatement (GLSLSwitchStatement& node)
{
    write ("switch (");
    visitChild (node.expression);
    write (")");
    endLine();
    // The body is a bare statement list and not a compound statement, so the braces have to come
    // from here.
    printBlock (node.body);
    endLine();
}

void GLSLPrettyPrinterVisitor::visitSelectionStatement (GLSLSelectionStatement& node)
{
    write ("if (");
    visitChild (node.condition);
    write (")");
    endLine();
    printSubStatement (node.thenStatement);

    // An `else if` is an else branch holding another selection statement. That is not a compound
    // statement, so the inner `if` is printed on its own line below `else`, one level deeper.
    if (node.elseStatement != nullptr)
    {
        write ("else");
        endLine();
        printSubStatement (node.elseStatement);
    }
}

void GLSLPrettyPrinterVisitor::visitJumpStatement (GLSLJumpStatement& node)
{
    // The keyword follows from the node's symbol: a `return` with a value has no keyword token.
    write (getGLSLTerminals().getTerminalName (node.symbol));

    // The blank depends on the value: `return x;` has one, `discard;` does not.
    if (node.value != nullptr)
    {
        write (" ");
        visitChild (node.value);
    }

    write (";");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitForStatement (GLSLForStatement& node)
{
    write ("for (");
    // No semicolon is written between init and condition, because the init statement prints its
    // own and also ends its line. `for (int i = 0; i < 4; ++i)` therefore comes out with a line
    // break after `int i = 0;`. The condition is no statement and needs the "; " written below.
    visitChild (node.init);
    visitChild (node.condition);
    write ("; ");
    visitChild (node.increment);
    write (")");
    endLine();
    printSubStatement (node.body);
}

void GLSLPrettyPrinterVisitor::visitExpressionStatement (GLSLExpressionStatement& node)
{
    visitChild (node.expression);
    write (";");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitDoWhileStatement (GLSLDoWhileStatement& node)
{
    write ("do");
    endLine();
    printSubStatement (node.body);
    endLine();
    write ("while (");
    visitChild (node.condition);
    write (");");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitDeclarationStatement (GLSLDeclarationStatement& node)
{
    // Adds nothing of its own: the declaration already writes its semicolon and line end, and a
    // second semicolon would be an extra empty statement.
    DefaultVisitor::visitDeclarationStatement (node);
}

void GLSLPrettyPrinterVisitor::visitCaseLabel (GLSLCaseLabel& node)
{
    // A label does not end its line, so the statement after it continues there, as in `case 1: x =
    // 2;`.
    if (node.value == nullptr)
    {
        write ("default: ");
        return;
    }

    write ("case ");
    visitChild (node.value);
    write (": ");
}

void GLSLPrettyPrinterVisitor::visitFunctionCall (GLSLFunctionCall& node)
{
    // Three forms meet here: `f(x)` has only a name, `a.length()` has an object and a name, and
    // `vec3(1.0)` has a type specifier in place of the name. If both a name and a type specifier
    // are set, the name wins.
    if (node.object != nullptr)
    {
        visitChild (node.object);
        write (isNumberLiteral (node.object) ? " ." : ".");
    }

    if (node.name != nullptr)
    {
        writeToken (node.name);
    }
    else if (node.typeSpecifier != nullptr)
    {
        // Writes the type's token directly instead of visiting the type, so a qualifier or
        // precision stored on it does not end up in the constructor call.
        writeToken (node.typeSpecifier->token);

        // GLSL 3.30, 5.4.4 Array Constructors: "float[3](1.0, 2.0, 3.0)", the size optional.
        if (node.typeSpecifier->isArray)
        {
            write ("[");
            visitChild (node.typeSpecifier->arraySize);
            write ("]");
        }
    }

    write ("(");
    printCommaSeparated (node.arguments);
    write (")");
}

void GLSLPrettyPrinterVisitor::visitExpressionList (GLSLExpressionList& node)
{
    printCommaSeparated (node.expressions);
}

void GLSLPrettyPrinterVisitor::visitConditionalExpression (GLSLConditionalExpression& node)
{
    visitChild (node.condition);
    write (" ? ");
    visitChild (node.ifTrue);
    write (" : ");
    visitChild (node.ifFalse);
}

void GLSLPrettyPrinterVisitor::visitAssignmentExpression (GLSLAssignmentExpression& node)
{
    visitChild (node.left);
    write (" ");
    writeToken (node.token);
    write (" ");
    visitChild (node.right);
}

void GLSLPrettyPrinterVisitor::visitBinaryExpression (GLSLBinaryExpression& node)
{
    // No parentheses are added for precedence. They exist only as primary expressions with a
    // nested expression: `(a + b) * c` has such a node on the left, and without it the same
    // operands would print as `a + b * c`. A pass that builds or moves operands has to insert that
    // node itself.
    visitChild (node.left);
    write (" ");
    writeToken (node.token);
    write (" ");
    visitChild (node.right);
}

void GLSLPrettyPrinterVisitor::visitUnaryExpression (GLSLUnaryExpression& node)
{
    writeToken (node.token);
    visitChild (node.operand);
}

void GLSLPrettyPrinterVisitor::visitPostfixExpression (GLSLPostfixExpression& node)
{
    visitChild (node.operand);

    // Must run before the token is written, since for a field access the token is the dot: `1.0
    // .x`. Index and increment forms have no field and get no blank.
    if (node.field != nullptr && isNumberLiteral (node.operand))
        write (" ");

    writeToken (node.token);

    if (node.field != nullptr)
        writeToken (node.field);

    // For `a[i]` the node's token supplies the opening bracket, so only the closing one is written
    // here. `i++` has neither field nor index and ends with its token.
    if (node.index != nullptr)
    {
        visitChild (node.index);
        write ("]");
    }
}

void GLSLPrettyPrinterVisitor::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    // The parentheses are not stored as tokens; a nested expression is what stands for them.
    if (node.expression != nullptr)
    {
        write ("(");
        visitChild (node.expression);
        write (")");
        return;
    }

    writeToken (node.token);
}

void GLSLPrettyPrinterVisitor::visitStructSpecifier (GLSLStructSpecifier& node)
{
    if (node.qualifier != nullptr)
    {
        visitChild (node.qualifier);
        write (" ");
    }

    write ("struct ");
    writeToken (node.name);

    if (node.baseName != nullptr)
    {
        write (" : ");
        writeToken (node.baseName);
    }

    endLine();
    // Neither a semicolon nor a line end follows the "}", because the enclosing declaration list
    // still has to add its variables, as in `struct S { ... } s;`.
    printBlock (node.declarations);
}

void GLSLPrettyPrinterVisitor::visitTypeSpecifier (GLSLTypeSpecifier& node)
{
    // Compares addresses, so the keyword goes only to the very node that visitDeclarationList
    // registered. A parameter type with the same precision prints as `highp float`, without
    // `precision`.
    const bool isPrecisionDeclaration = node.precision != nullptr && &node == precisionDeclarationType;

    if (isPrecisionDeclaration)
    {
        write ("precision ");
        visitChild (node.precision);
        write (" ");
    }

    if (node.qualifier != nullptr)
    {
        visitChild (node.qualifier);
        write (" ");
    }

    // GLSL 3.30, 4.7 Order of Qualification: "invariant-qualifier interpolation-qualifier
    // storage-qualifier precision-qualifier", so a precision comes after the other qualifiers.
    if (node.precision != nullptr && ! isPrecisionDeclaration)
    {
        visitChild (node.precision);
        write (" ");
    }

    writeToken (node.token);

    // isArray decides about the brackets, not arraySize, so an unsized `float[]` keeps its empty
    // pair.
    if (node.isArray)
    {
        write ("[");
        visitChild (node.arraySize);
        write ("]");
    }
}

void GLSLPrettyPrinterVisitor::visitTypeQualifier (GLSLTypeQualifier& node)
{
    // GLSL 3.30, 4.7: invariant comes first; 4.6.1: "invariant" may qualify outputs.
    bool first = true;
    // Writes a blank before each part except the first, whichever part that is. With invariant,
    // interpolation and storage set, the result is `invariant smooth out`; with storage alone it
    // is `out`, with no leading blank.
    auto separate = [&] {
        if (! first)
            write (" ");

        first = false;
    };

    if (node.invariant)
    {
        separate();
        write ("invariant");
    }

    // The order of this list is the order in the text. The casts give the three pointers one
    // common type, which the braced list needs for its element type to be deduced.
    for (GLSLNode* part : { static_cast<GLSLNode*> (node.interpolation), static_cast<GLSLNode*> (node.layout), static_cast<GLSLNode*> (node.storage) })
    {
        if (part != nullptr)
        {
            separate();
            visitChild (part);
        }
    }
}

void GLSLPrettyPrinterVisitor::visitStorageQualifier (GLSLStorageQualifier& node)
{
    // GLSL 3.30, 4.3: "centroid in", "centroid out" and "centroid varying" are storage qualifiers.
    if (node.centroid)
        write ("centroid ");

    writeToken (node.token);
}

void GLSLPrettyPrinterVisitor::visitPrecisionQualifier (GLSLPrecisionQualifier& node)
{
    writeToken (node.token);
}

void GLSLPrettyPrinterVisitor::visitParameterQualifier (GLSLParameterQualifier& node)
{
    writeToken (node.token);
}

void GLSLPrettyPrinterVisitor::visitLayoutQualifier (GLSLLayoutQualifier& node)
{
    write ("layout (");
    bool first = true;

    for (const auto& [identifier, value] : node.ids)
    {
        if (! first)
            write (", ");

        first = false;
        writeToken (identifier);

        // An identifier without a value stands alone, so the entries std140 and binding with value
        // 1 give `layout (std140, binding = 1)`.
        if (value != nullptr)
        {
            write (" = ");
            writeToken (value);
        }
    }

    write (")");
}

void GLSLPrettyPrinterVisitor::visitInterpolationQualifier (GLSLInterpolationQualifier& node)
{
    writeToken (node.token);
}

void GLSLPrettyPrinterVisitor::visitFunctionPrototype (GLSLFunctionPrototype& node)
{
    // Writes neither a semicolon nor a line end, because declarations and definitions share this
    // method and each adds its own ending.
    visitChild (node.returnType);
    write (" ");

    if (node.name != nullptr)
        writeToken (node.name);

    write ("(");
    printCommaSeparated (node.parameters);
    write (")");
}

void GLSLPrettyPrinterVisitor::visitParameter (GLSLParameter& node)
{
    // const is a flag of its own beside the qualifier and goes first, as in `const in vec3 v`.
    if (node.isConst)
        write ("const ");

    if (node.qualifier != nullptr)
    {
        visitChild (node.qualifier);
        write (" ");
    }

    visitChild (node.type);
    write (" ");
    visitChild (node.variable);
}

void GLSLPrettyPrinterVisitor::visitVariable (GLSLVariable& node)
{
    writeToken (node.name);

    // These brackets belong to the name, as in `float a[3]`; an array size on the type is printed
    // by visitTypeSpecifier.
    if (node.isArray)
    {
        write ("[");
        visitChild (node.arraySize);
        write ("]");
    }

    if (node.initializer != nullptr)
    {
        write (" = ");
        visitChild (node.initializer);
    }
}

void GLSLPrettyPrinterVisitor::visitCondition (GLSLCondition& node)
{
    if (node.type != nullptr)
    {
        visitChild (node.type);
        write (" ");
    }

    // The name brings the "=" with it. A plain condition such as `i < 4` has neither type nor
    // name, and only its expression is printed.
    if (node.name != nullptr)
    {
        write (" ");
        writeToken (node.name);
        write (" = ");
    }

    visitChild (node.expression);
}

void GLSLPrettyPrinterVisitor::visitFunctionDeclaration (GLSLFunctionDeclaration& node)
{
    visitChild (node.prototype);
    write (";");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitFieldDeclaration (GLSLFieldDeclaration& node)
{
    if (node.qualifier != nullptr)
    {
        visitChild (node.qualifier);
        write (" ");
    }

    writeToken (node.blockName);
    endLine();
    printBlock (node.members);

    // The instance name follows the "}" on the same line, which works because printBlock leaves
    // that line open.
    if (node.instance != nullptr)
    {
        write (" ");
        visitChild (node.instance);
    }

    write (";");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitStructDeclarationList (GLSLStructDeclarationList& node)
{
    // No separators are needed between members, since declarations end their own lines.
    DefaultVisitor::visitStructDeclarationList (node);
}

void GLSLPrettyPrinterVisitor::visitDeclarationList (GLSLDeclarationList& node)
{
    const bool anonymous = declaresOnlyAnonym (node);
    // The old value is kept because visiting the type can re-enter this method: a struct's members
    // may be declaration lists too.
    auto* const enclosingPrecisionType = precisionDeclarationType;

    if (anonymous && node.type != nullptr && node.type->qualifier == nullptr && node.type->as<GLSLStructSpecifier>() == nullptr)
        precisionDeclarationType = node.type;

    visitChild (node.type);
    precisionDeclarationType = enclosingPrecisionType;

    if (! anonymous)
    {
        write (" ");
        printCommaSeparated (node.variables);
    }

    write (";");
    endLine();
}

void GLSLPrettyPrinterVisitor::visitFunctionDefinition (GLSLFunctionDefinition& node)
{
    visitChild (node.prototype);

    // A member function of an interface or struct may come without a body: it ends like any
    // other prototype, or the text would not parse again.
    if (node.body == nullptr)
    {
        write (";");
        endLine();
        return;
    }

    endLine();
    visitChild (node.body);
    // The compound body has already ended its own line, so this second line end produces the empty
    // line after the definition.
    endLine();
}
} // namespace kglsl
