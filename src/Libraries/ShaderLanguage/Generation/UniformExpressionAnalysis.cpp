// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/UniformExpressionAnalysis.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstdint>
#include <map>
#include <set>

namespace kglsl
{
namespace uniformExpressionDetail
{
// The name of the first parameter through which a function receives its struct. It is kept out of
// the environments, so reads through it go to the resolver and writes through it count as writes
// outside the function.
const char* const thisName = "_this_";
// Longer texts are left to the fragment stage: substituted locals can grow them quickly.
constexpr size_t maximumText = 4000;
// Variables holding longer texts name them by a temporary.
constexpr size_t shortText = 48;
// These two bounds stop the evaluation of calls whose callee is walked afresh for its arguments:
// the first by the depth of the calls, the second by the statements walked in the whole analysis.
// Past either, such a call is varying, which loses a result but never gives a wrong one.
constexpr int maximumDepth = 24;
constexpr long maximumWalks = 200000;

// A plain type: its component kind ('f', 'i', 'u', 'b'; 0 for any other type), rows and columns.
struct Shape
{
    char base = 0;
    // Both stay 0 for a type that is not plain, so tests such as `columns == 1` also refuse it.
    int rows = 0, columns = 0;
};

Shape shapeOf (const std::string& type)
{
    // Built once, on the first call. Samplers, structs, arrays and the empty name are not in the
    // map and give a shape whose base is 0.
    static const std::map<std::string, Shape> shapes = [] {
        std::map<std::string, Shape> s { { "float", { 'f', 1, 1 } }, { "int", { 'i', 1, 1 } }, { "uint", { 'u', 1, 1 } }, { "bool", { 'b', 1, 1 } } };

        for (int n = 2; n <= 4; ++n)
        {
            const auto size = std::to_string (n);
            s["vec" + size] = { 'f', n, 1 };
            s["ivec" + size] = { 'i', n, 1 };
            s["uvec" + size] = { 'u', n, 1 };
            s["bvec" + size] = { 'b', n, 1 };
            s["mat" + size] = { 'f', n, n };

            // GLSL names the columns first, so `mat2x3` is stored with 3 rows and 2 columns. The
            // square forms such as `mat3x3` get the same shape as `mat3`.
            for (int rows = 2; rows <= 4; ++rows)
                s["mat" + size + "x" + std::to_string (rows)] = { 'f', rows, n };
        }

        return s;
    }();

    const auto found = shapes.find (type);
    return found != shapes.end() ? found->second : Shape {};
}

std::string typeOf (const Shape& s)
{
    // The reverse of shapeOf, with "" for a shape that GLSL has no type for. For example, 3 rows
    // and 2 columns of 'f' give "mat2x3", 3 rows and 1 column of 'i' give "ivec3", and a square
    // matrix gets its short name.
    if (s.base == 0 || s.rows < 1 || s.rows > 4 || s.columns < 1 || s.columns > 4)
        return {};

    // GLSL 3.30 has matrices of floats only, and none with a single row.
    if (s.columns > 1 && (s.base != 'f' || s.rows < 2))
        return {};
    if (s.columns > 1)
        return "mat" + std::to_string (s.columns) + (s.rows == s.columns ? std::string() : "x" + std::to_string (s.rows));

    if (s.rows == 1)
    {
        static const std::map<char, std::string> scalars { { 'f', "float" }, { 'i', "int" }, { 'u', "uint" }, { 'b', "bool" } };
        return scalars.at (s.base);
    }

    return (s.base == 'f' ? std::string() : std::string (1, s.base)) + "vec" + std::to_string (s.rows);
}

bool isScalar (const Shape& s) { return s.rows == 1 && s.columns == 1; }

// The component kind both operands take (GLSL 3.30, 4.1.10: ints convert implicitly to floats).
char commonBase (char a, char b)
{
    if (a == b)
        return a;
    // A bool converts to no other kind. An int with a uint also ends at 0, through the line below,
    // so such a mix has no type here.
    if (a == 'b' || b == 'b')
        return 0;
    return a == 'f' || b == 'f' ? 'f' : 0;
}

// The type of an arithmetic operation (GLSL 3.30, 5.9), "" when not worked out.
std::string arithmeticType (const std::string& left, const std::string& right, const std::string& op)
{
    auto l = shapeOf (left), r = shapeOf (right);
    const char base = commonBase (l.base, r.base);

    if (l.base == 0 || r.base == 0 || base == 0 || base == 'b')
        return {};

    // A scalar takes the other operand's size: `int * vec3` is a vec3, and `ivec2 * float` is a
    // vec2 because the common kind is 'f'.
    if (isScalar (l))
        return typeOf ({ base, r.rows, r.columns });
    if (isScalar (r))
        return typeOf ({ base, l.rows, l.columns });

    if (op == "*" && (l.columns > 1 || r.columns > 1))
    {
        // In a linear algebra product the inner sizes must agree. `mat2x3 * mat3x2` has 2 columns
        // against 2 rows and gives 3 rows and 3 columns, a mat3.
        if (l.columns > 1 && r.columns > 1)
            return l.columns == r.rows ? typeOf ({ 'f', l.rows, r.columns }) : std::string();
        // A vector on the right is a column: `mat2x3 * vec2` gives a vec3.
        if (l.columns > 1)
            return l.columns == r.rows ? typeOf ({ 'f', l.rows, 1 }) : std::string();
        // A vector on the left is a row: `vec3 * mat2x3` gives a vec2, one component for each
        // column.
        return r.rows == l.rows ? typeOf ({ 'f', r.columns, 1 }) : std::string();
    }

    // What is left works component by component, so both sizes must be equal.
    return l.rows == r.rows && l.columns == r.columns ? typeOf ({ base, l.rows, l.columns }) : std::string();
}

// The type of a component-wise built-in of these argument types: the vector argument's size
// and the common component kind.
std::string joinedType (const std::vector<std::string>& types)
{
    Shape joined;

    // Folds the types from left to right. For `mix(vec3, vec3, float)` the first sets vec3, the
    // second agrees and the scalar changes nothing. A vec2 beside a vec3 gives "".
    for (const auto& type : types)
    {
        const auto s = shapeOf (type);

        if (s.base == 0)
            return {};

        if (joined.base == 0)
        {
            joined = s;
            continue;
        }

        joined.base = commonBase (joined.base, s.base);

        if (joined.base == 0)
            return {};

        // Only scalars so far, so the next type decides the size: `float` and then `vec3` gives a
        // vec3.
        if (isScalar (joined))
        {
            joined.rows = s.rows;
            joined.columns = s.columns;
        }
        else if (! isScalar (s) && (s.rows != joined.rows || s.columns != joined.columns))
        {
            return {};
        }
    }

    return typeOf (joined);
}

// Built-in functions without side effects or derivatives that the vertex stage computes as the
// fragment stage does: 'j' component-wise, 's' a float, '3' a vec3, 't' a transposed matrix.
char builtinKind (const std::string& name)
{
    // Names that are not listed give 0. Besides user functions these are the built-ins that must
    // not be moved or may write their arguments, such as `texture`, `dFdx` and `modf`; callers
    // take 0 as not computable.
    static const std::map<std::string, char> kinds = [] {
        std::map<std::string, char> k { { "length", 's' }, { "distance", 's' }, { "dot", 's' }, { "determinant", 's' }, { "cross", '3' }, { "transpose", 't' } };

        for (const char* name : { "radians", "degrees", "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh", "atanh", "pow",
                                  "exp", "log", "exp2", "log2", "sqrt", "inversesqrt", "abs", "sign", "floor", "trunc", "round", "roundEven", "ceil", "fract", "mod",
                                  "min", "max", "clamp", "mix", "step", "smoothstep", "normalize", "faceforward", "reflect", "refract", "inverse", "matrixCompMult" })
            k[name] = 'j';

        return k;
    }();

    const auto found = kinds.find (name);
    return found != kinds.end() ? found->second : 0;
}

using glslCodeQueries::identifierOf;
using glslCodeQueries::isOutParameter;
using glslCodeQueries::thisTypeOf;

// The variable an lvalue writes: `x`, `x.y`, `x[i]`, `(x)`; "" when it is none of these.
std::string rootOf (GLSLExpression* expression)
{
    // Peels fields, indices and parentheses off until a name is left, so `(a.b)[i].x` gives `a`. A
    // call or an operation at the root gives "", as does an expression nested 64 levels deep.
    for (int depth = 0; expression != nullptr && depth < 64; ++depth)
    {
        if (auto* postfix = expression->as<GLSLPostfixExpression>())
            expression = postfix->operand;
        else if (auto* primary = expression->as<GLSLPrimaryExpression>(); primary != nullptr && primary->expression != nullptr)
            expression = primary->expression;
        else
            return identifierOf (expression);
    }

    return {};
}

// True for `out` but not for `inout`, whose text contains "out" as well and so needs the second
// test. An `out` parameter starts undefined, so run ignores the argument passed for it.
bool isOutOnlyParameter (const GLSLParameter& parameter)
{
    const auto text = nodeToString (parameter.qualifier) + " " + nodeToString (parameter.type != nullptr ? parameter.type->qualifier : nullptr);
    return text.find ("out") != std::string::npos && text.find ("inout") == std::string::npos;
}

std::string parameterName (const GLSLParameter* parameter)
{
    return parameter != nullptr && parameter->variable != nullptr && parameter->variable->name != nullptr ? parameter->variable->name->value : std::string();
}

// Gives "" for arrays as well as for a missing type, which keeps them out of all later type
// arithmetic, since shapeOf knows no such name.
std::string plainTypeOf (const GLSLTypeSpecifier* type)
{
    if (type == nullptr || type->isArray || type->arraySize != nullptr || type->token == nullptr)
        return {};
    return tokenText (type->token);
}

// What the analysis knows of a value: whether it is the same for the whole draw, the text that
// computes it from the uniforms, its type (kept for varying values too: a variable's type),
// whether it reads a uniform (constants are the driver's to fold) and computes anything, and
// the expression of the analysed code it was assigned from.
struct Value
{
    bool uniform = false;
    bool readsUniform = false;
    bool computes = false;
    std::string text, type;
    // The expression whose result the variable holds, so that materialise can hand it later. It is
    // null for parameters, for values merged from two branches and for what eval returns.
    GLSLExpression* origin = nullptr;
    // A uniform matrix read, product or inverse (2) enters values only through its columns and
    // elements and its products with vectors: matrix expressions are handed column by column
    // elsewhere.
    int indexedOnly = 0;
    // For a member of the uniform that is an instance (not a uniform value): the text that reads
    // it in the vertex stage, the place of the `_this_` it is passed as.
    std::string place;
};

// The bool a value is when it is a literal `true` or `false`.
bool isLiteral (const Value& v, const char* text)
{
    // Such literals decide conditions during the walk. Parentheses don't matter, since eval
    // returns the inner value for them.
    return v.uniform && ! v.readsUniform && v.type == "bool" && v.text == text;
}

// The type is kept because the variable may be assigned a uniform value later, which must then be
// converted to it.
Value varying (const std::string& type = {})
{
    Value v;
    v.type = type;
    return v;
}

// The value as a variable of that type holds it: converted when the types differ.
Value convertedTo (Value v, const std::string& type)
{
    // A varying value stays varying and just takes the variable's type.
    if (! v.uniform || v.type == type)
        return v.uniform ? v : varying (type);

    if (shapeOf (type).base == 0 || shapeOf (v.type).base == 0)
        return varying (type);

    // An int `2` stored in a float variable becomes `float(2)`. The `computes` flag stays as it
    // was, so a conversion alone does not make a value worth handing.
    v.text = type + "(" + v.text + ")";
    v.type = type;
    return v;
}

using Environment = std::map<std::string, Value>;

// The names every assignment, increment and out argument in a subtree writes.
class AssignedNames : public DefaultVisitor
{
public:
    // The map is kept by reference and must outlive the visitor.
    explicit AssignedNames (const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& f) : functionsByName (f) {}

    void visitAssignmentExpression (GLSLAssignmentExpression& node) override
    {
        add (node.left);
        DefaultVisitor::visitAssignmentExpression (node);
    }

    void visitUnaryExpression (GLSLUnaryExpression& node) override
    {
        if (const auto op = tokenText (node.token); op == "++" || op == "--")
            add (node.operand);
        DefaultVisitor::visitUnaryExpression (node);
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override
    {
        // A postfix node with neither a field nor an index is `x++` or `x--`.
        if (node.field == nullptr && node.index == nullptr)
            add (node.operand);
        DefaultVisitor::visitPostfixExpression (node);
    }

    void visitFunctionCall (GLSLFunctionCall& node) override
    {
        if (node.name != nullptr && node.typeSpecifier == nullptr)
        {
            // The overload is not worked out: an argument counts as written when any definition
            // with that many parameters has an out parameter there. An unlisted built-in, texture
            // reads included, falls to the branch below and counts as writing its arguments.
            if (auto found = functionsByName.find (node.name->value); found != functionsByName.end())
            {
                for (auto* function : found->second)
                    if (function->prototype != nullptr && function->prototype->parameters.size() == node.arguments.size())
                        for (size_t i = 0; i < node.arguments.size(); ++i)
                            if (auto* parameter = function->prototype->parameters[i]; parameter != nullptr && isOutParameter (*parameter))
                                add (node.arguments[i]);
            }
            else if (builtinKind (node.name->value) == 0)
            {
                // A built-in with out parameters (modf, frexp, ...): any argument may be written.
                for (auto* argument : node.arguments)
                    add (argument);
            }
        }

        DefaultVisitor::visitFunctionCall (node);
    }

    void visitRawCodeStatement (GLSLRawCodeStatement& node) override
    {
        // The text of raw code is not parsed, so the names it writes are unknown. makeVarying then
        // marks the whole function as one that can't stand for a call.
        rawCode = true;
        DefaultVisitor::visitRawCodeStatement (node);
    }

    void add (GLSLExpression* expression)
    {
        if (const auto root = rootOf (expression); ! root.empty())
            names.insert (root);
    }

    const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& functionsByName;
    std::set<std::string> names;
    bool rawCode = false;
};

// A function's values at its end: whether they can stand for a call (no discard, raw code,
// write outside its locals or return before the end), the returned value and the parameters'.
struct FunctionResult
{
    bool evaluable = true;
    Value returned;
    // One value for each parameter, in their order, so that applyOuts can match them to a call's
    // arguments by index. `_this_` and unnamed parameters are varying.
    std::vector<Value> parameters;
};

// Runs each function on symbolic values. An environment maps variables to their values, the
// statements update it in order, and where a varying computation consumes a uniform part, hand
// records that part. A frame that is analysing records what it finds, while one that is not only
// works out what a call returns for given arguments. When a case is not understood the value
// becomes varying, which leaves the code as it is.
class Analysis
{
public:
    // The functions and the resolver are kept by reference and must live as long as this object.
    // Definitions are grouped by name, since a call is followed only when its name has exactly one
    // definition.
    Analysis (const std::vector<GLSLFunctionDefinition*>& f, const UniformReadResolver& r) : functions (f), resolveRead (r)
    {
        for (auto* function : functions)
            if (function != nullptr && function->prototype != nullptr && function->prototype->name != nullptr)
                functionsByName[function->prototype->name->value].push_back (function);

        struct CallCounter : DefaultVisitor
        {
            void visitFunctionCall (GLSLFunctionCall& node) override
            {
                if (node.name != nullptr && node.typeSpecifier == nullptr)
                    ++counts[node.name->value];
                DefaultVisitor::visitFunctionCall (node);
            }
            void visitRawCodeStatement (GLSLRawCodeStatement& node) override
            {
                rawCode += nodeToString (&node);
                DefaultVisitor::visitRawCodeStatement (node);
            }
            std::map<std::string, int> counts;
            std::string rawCode;
        } counter;

        for (auto* function : functions)
            counter.visitChild (function);

        // Counts go by name, so overloads share one. A count of exactly 1 lets a callee be
        // analysed with that call's arguments. The search in raw code also matches parts of longer
        // words, which can only raise a count and so at worst loses such a binding.
        callSites = std::move (counter.counts);

        // A call in raw code is one more place, whose arguments are not known.
        for (auto& [name, count] : callSites)
            if (counter.rawCode.find (name) != std::string::npos)
                ++count;
    }

    // Walks the list backwards, so it must hold callees before their callers, the order GLSL needs
    // for definitions. A function already reached through its single call is skipped; the others
    // start with varying parameters. The results are moved out, so an object can be run once.
    UniformExpressions run()
    {
        // Callers first, so that a function called from one place is analysed with its arguments.
        for (auto it = functions.rbegin(); it != functions.rend(); ++it)
            if (*it != nullptr && analysed.count (*it) == 0)
                analyse (**it, {}, 0);

        return { std::move (found), std::move (temporaries) };
    }

private:
    struct Frame
    {
        GLSLFunctionDefinition* function = nullptr;
        // Passed to the resolver for reads through `_this_`: the struct's type and, when the call
        // passed a member instance of the uniform, the text that reaches this instance.
        std::string thisType, thisPlace;
        bool analysing = false;
        int depth = 0;
        // Counts the open blocks, branches and loops. A return at 0 is the function's end, while
        // one deeper may or may not be taken.
        int nesting = 0;
        bool evaluable = true;
        bool returnedAtEnd = false;
        Value returned;
        // Values by expression node, which hold only while the environment does not change, so
        // walk clears them before each statement. It keeps collect cheap, as that evaluates an
        // expression again at each level it descends.
        std::map<const GLSLExpression*, Value> memo;
        // Per call of the stage's functions: its parameters' values at the callee's end.
        std::map<const GLSLFunctionCall*, std::vector<Value>> outs;
        // Per open block: the names it declares, with the values they hide.
        std::vector<std::map<std::string, std::pair<bool, Value>>> scopes;
    };

    FunctionResult run (GLSLFunctionDefinition& function, const std::vector<Value>& arguments, int depth, bool analysing)
    {
        Frame frame;
        frame.function = &function;
        frame.thisType = thisTypeOf (function);
        frame.analysing = analysing;

        // A call such as `f(_this_.light, x)` passes the instance's place as its first argument,
        // so that reads in the callee resolve to that member's uniforms.
        if (! frame.thisType.empty() && ! arguments.empty() && arguments.front().type == frame.thisType)
            frame.thisPlace = arguments.front().place;

        frame.depth = depth;

        Environment environment;
        auto& parameters = function.prototype->parameters;

        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const auto name = parameterName (parameters[i]);

            if (name.empty() || name == thisName)
                continue;

            const auto type = plainTypeOf (parameters[i]->type);
            // An out parameter, or one without a known argument, starts varying but keeps its
            // declared type. A long argument gets a temporary here, so that its text is not
            // repeated at each use in the body.
            environment[name] = i < arguments.size() && ! isOutOnlyParameter (*parameters[i]) ? named (convertedTo (arguments[i], type)) : varying (type);
            // The argument's expression belongs to the caller, and a merge in this function must
            // not hand it.
            environment[name].origin = nullptr;
        }

        if (function.body != nullptr)
            walkList (function.body->statements, environment, frame);

        FunctionResult result;
        result.evaluable = frame.evaluable;
        // Without a return at the end, as in a void function, there is no value to give.
        result.returned = frame.returnedAtEnd ? frame.returned : varying();

        for (auto* parameter : parameters)
        {
            const auto name = parameterName (parameter);
            auto at = environment.find (name);
            result.parameters.push_back (at != environment.end() && name != thisName ? at->second : varying());
        }

        return result;
    }

    FunctionResult analyse (GLSLFunctionDefinition& function, const std::vector<Value>& arguments, int depth)
    {
        // This entry is in place before the body is walked, so that functions that call each other
        // in a circle find a result that is not evaluable and the recursion ends.
        analysed[&function] = {};
        analysed[&function].evaluable = false;
        auto result = run (function, arguments, depth, true);
        analysed[&function] = result;
        return result;
    }

    static bool isHandable (const Value& v)
    {
        // A bare uniform read is refused because it computes nothing, and a constant because it
        // reads no uniform. With uniform floats `a` and `b`, `a * b` passes while `a` alone does
        // not.
        if (! v.uniform || v.indexedOnly != 0 || ! v.readsUniform || ! v.computes || v.text.size() > maximumText)
            return false;

        const auto s = shapeOf (v.type);
        // Scalars and vectors of numbers pass, and bool as a scalar only. An unknown type has 0
        // columns and fails.
        return s.columns == 1 && (s.base == 'f' || s.base == 'i' || s.base == 'u' || (s.base == 'b' && s.rows == 1));
    }

    void hand (GLSLExpression* expression, const Value& v, Frame& frame)
    {
        // The insertion comes last, so that an expression is marked only when it is really
        // recorded. It also keeps an expression reached both by collect and by materialise from
        // being recorded twice.
        if (! frame.analysing || expression == nullptr || ! isHandable (v) || ! handed.insert (expression).second)
            return;

        found.push_back ({ expression, v.type, v.text });
    }

    // A value that flows into a merge where it varies is handed at its assignment.
    void materialise (const Value& v, Frame& frame)
    {
        // A parameter or a merged value has no origin. Nothing is handed for it and the code goes
        // on computing it in place.
        if (v.origin != nullptr)
            hand (v.origin, v, frame);
    }

    // ---- Expressions

    Value eval (GLSLExpression* expression, Environment& environment, Frame& frame)
    {
        if (expression == nullptr)
            return varying();

        if (auto at = frame.memo.find (expression); at != frame.memo.end())
            return at->second;

        auto v = evalUncached (expression, environment, frame);

        // Cut off here, before the text can be built into larger ones. The type survives for the
        // variable that may receive the value.
        if (v.uniform && v.text.size() > maximumText)
            v = varying (v.type);

        // Reading a variable returns the value with the expression it was assigned from, but the
        // reader is a different expression.
        v.origin = nullptr;
        frame.memo[expression] = v;
        return v;
    }

    static Value combined (const std::string& text, const std::string& type, std::initializer_list<const Value*> parts)
    {
        Value v;

        // A whole matrix as an operand makes the result varying. Callers that may use one, for a
        // column or a product with a vector, clear the flag on a copy first.
        for (auto* part : parts)
            if (part->indexedOnly != 0)
                return varying (type);

        v.uniform = true;
        v.computes = true;
        v.text = text;
        v.type = type;

        for (auto* part : parts)
            v.readsUniform = v.readsUniform || part->readsUniform;

        return v;
    }

    Value evalUncached (GLSLExpression* expression, Environment& environment, Frame& frame)
    {
        if (auto* primary = expression->as<GLSLPrimaryExpression>())
        {
            if (primary->expression != nullptr)
                return eval (primary->expression, environment, frame);

            // A literal is uniform but neither reads a uniform nor computes, so it is never handed
            // by itself, only as part of a larger text.
            const auto constant = ConstantValue::fromExpression (primary);

            if (constant.kind != ConstantValue::none)
            {
                Value v;
                v.uniform = true;
                v.text = nodeToString (primary);
                v.type = constant.kind == ConstantValue::boolKind ? "bool" : (constant.kind == ConstantValue::intKind ? "int" : "float");
                return v;
            }

            const auto name = identifierOf (primary);
            auto at = environment.find (name);
            // A name outside the environment, such as a stage input or a global, counts as
            // varying.
            return at != environment.end() ? at->second : varying();
        }

        if (auto* postfix = expression->as<GLSLPostfixExpression>())
        {
            if (postfix->field != nullptr && postfix->index == nullptr)
            {
                const auto base = identifierOf (postfix->operand);

                // The two roots through which uniforms are read. The resolver decides whether the
                // member is uniform and fills in the text and the type; for `globals` it gets no
                // struct type and no place.
                if (base == thisName || base == "globals")
                {
                    Value v;
                    v.uniform = resolveRead (base == thisName ? frame.thisType : std::string(), base == thisName ? frame.thisPlace : std::string(), base, postfix->field->value, v.text, v.type);

                    if (v.uniform && shapeOf (v.type).base == 0)
                    {
                        // Uniform but not of a plain type, so the member is an instance. It
                        // travels as a varying value with its place, which run picks up when it is
                        // passed as `_this_`.
                        auto instance = varying (v.type);
                        instance.place = v.text;
                        return instance;
                    }

                    v.readsUniform = v.uniform;
                    // A matrix read is marked so that it can be used through a column, an element
                    // or a product but is not handed whole.
                    v.indexedOnly = shapeOf (v.type).columns > 1 ? 2 : 0;
                    return v.uniform ? v : varying();
                }

                const auto operand = eval (postfix->operand, environment, frame);
                const auto s = shapeOf (operand.type);
                const auto& field = postfix->field->value;

                if (! operand.uniform || operand.indexedOnly != 0 || s.columns != 1 || s.base == 0 || field.empty() || field.size() > 4)
                    return varying();

                // Each set is cut to the operand's size, so a vec2 accepts `xy` but not `z`, and
                // letters from different sets don't mix. `.xy` of a vec3 gives a vec2. The
                // `computes` flag is the operand's, so a swizzle of a bare uniform is not handed.
                for (const char* set : { "xyzw", "rgba", "stpq" })
                    if (field.find_first_not_of (std::string (set, (size_t) s.rows)) == std::string::npos)
                    {
                        auto v = operand;
                        v.text = "(" + operand.text + ")." + field;
                        v.type = typeOf ({ s.base, (int) field.size(), 1 });
                        return v;
                    }

                return varying();
            }

            const auto operand = eval (postfix->operand, environment, frame);

            // `x++` or `x--`, which writes its operand.
            if (postfix->index == nullptr)
                return varying();

            const auto index = eval (postfix->index, environment, frame);
            const auto s = shapeOf (operand.type);

            if (! operand.uniform || ! index.uniform || index.indexedOnly != 0 || s.base == 0 || isScalar (s))
                return varying();

            // A matrix's column is a plain vector, as are its elements.
            auto column = operand;
            column.indexedOnly = 0;
            // For a mat4 `m`, `m[1]` becomes `(m)[1]` of type vec4; for a vec3 `v`, `v[2]` is a
            // float.
            auto v = combined ("(" + operand.text + ")[" + index.text + "]", s.columns > 1 ? typeOf ({ 'f', s.rows, 1 }) : typeOf ({ s.base, 1, 1 }), { &column, &index });
            // combined always sets this flag, but an index alone is no computation worth handing.
            v.computes = operand.computes || index.computes;
            return v;
        }

        if (auto* unary = expression->as<GLSLUnaryExpression>())
        {
            const auto op = tokenText (unary->token);
            const auto operand = eval (unary->operand, environment, frame);

            if (op == "++" || op == "--" || ! operand.uniform)
                return varying();

            // Folded here so that a condition such as `!true` is still recognised as a literal and
            // its dead branch hands nothing.
            if (op == "!" && (isLiteral (operand, "true") || isLiteral (operand, "false")))
            {
                auto v = operand;
                v.text = isLiteral (operand, "true") ? "false" : "true";
                return v;
            }

            // Operations are wrapped in parentheses, so their text can be placed inside any other
            // without regard to precedence.
            return combined ("(" + op + operand.text + ")", op == "!" ? std::string ("bool") : operand.type, { &operand });
        }

        if (auto* binary = expression->as<GLSLBinaryExpression>())
        {
            const auto op = tokenText (binary->token);
            const auto left = eval (binary->left, environment, frame);
            const auto right = eval (binary->right, environment, frame);

            // A literal left operand decides or drops out, as the driver folds it.
            if ((op == "&&" && isLiteral (left, "false")) || (op == "||" && isLiteral (left, "true")))
                return left;
            if ((op == "&&" && isLiteral (left, "true")) || (op == "||" && isLiteral (left, "false")))
                return right.type == "bool" ? right : varying();

            if (! left.uniform || ! right.uniform)
                return varying();

            // A product of uniform matrices is one more matrix whose elements may be read.
            if (op == "*" && left.indexedOnly == 2 && right.indexedOnly == 2)
            {
                // The list of parts is empty because combined refuses matrices, so the flag for
                // reading a uniform has to be set by hand below.
                auto v = combined ("(" + left.text + " * " + right.text + ")", arithmeticType (left.type, right.type, op), {});
                v.readsUniform = true;
                v.indexedOnly = 2;
                return v;
            }

            // A uniform matrix times a uniform vector, either side, is a plain vector.
            if (op == "*" && (left.indexedOnly == 2) != (right.indexedOnly == 2) && shapeOf ((left.indexedOnly == 2 ? right : left).type).columns == 1 && ! isScalar (shapeOf ((left.indexedOnly == 2 ? right : left).type)))
            {
                auto matrix = left.indexedOnly == 2 ? left : right;
                // Cleared on a copy, so that combined accepts the product. The result is a vector
                // and may be handed.
                matrix.indexedOnly = 0;
                const auto& vector = left.indexedOnly == 2 ? right : left;
                return combined ("(" + left.text + " * " + right.text + ")", arithmeticType (left.type, right.type, op), { &matrix, &vector });
            }

            // An empty type leaves the value uniform but not handable, and collect then tries its
            // operands one by one.
            std::string type;

            if (op == "+" || op == "-" || op == "*" || op == "/" || op == "%")
                type = arithmeticType (left.type, right.type, op);
            else if (op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=" || op == "&&" || op == "||" || op == "^^")
                type = "bool";
            else if (op == "&" || op == "|" || op == "^" || op == "<<" || op == ">>")
                type = left.type == right.type || op == "<<" || op == ">>" ? left.type : std::string();
            else
                return varying();

            return combined ("(" + left.text + " " + op + " " + right.text + ")", type, { &left, &right });
        }

        if (auto* conditional = expression->as<GLSLConditionalExpression>())
        {
            const auto condition = eval (conditional->condition, environment, frame);
            const auto ifTrue = eval (conditional->ifTrue, environment, frame);
            const auto ifFalse = eval (conditional->ifFalse, environment, frame);

            // A literal condition picks one side, so the other may be varying without harm.
            if (isLiteral (condition, "true") || isLiteral (condition, "false"))
                return isLiteral (condition, "true") ? ifTrue : ifFalse;

            if (! condition.uniform || ! ifTrue.uniform || ! ifFalse.uniform)
                return varying();

            return combined ("(" + condition.text + " ? " + ifTrue.text + " : " + ifFalse.text + ")", ifTrue.type == ifFalse.type ? ifTrue.type : std::string(), { &condition, &ifTrue, &ifFalse });
        }

        if (auto* assignment = expression->as<GLSLAssignmentExpression>())
        {
            // Evaluated for the calls inside, whose results for out arguments are stored in the
            // frame. The assignment itself has no value here, and walkExpression handles its
            // effect on the variable.
            eval (assignment->right, environment, frame);
            return varying();
        }

        if (auto* list = expression->as<GLSLExpressionList>())
        {
            for (auto* element : list->expressions)
                eval (element, environment, frame);
            return varying();
        }

        if (auto* call = expression->as<GLSLFunctionCall>())
            return evalCall (*call, environment, frame);

        return varying();
    }

    Value evalCall (GLSLFunctionCall& call, Environment& environment, Frame& frame)
    {
        std::vector<Value> arguments;

        // The arguments are evaluated before anything is refused, so that calls nested in them are
        // followed in any case.
        for (auto* argument : call.arguments)
            arguments.push_back (eval (argument, environment, frame));

        if (call.object != nullptr)
            return varying();

        const auto allUniform = std::all_of (arguments.begin(), arguments.end(), [] (const Value& v) { return v.uniform && v.indexedOnly == 0; });
        std::string text;

        for (size_t i = 0; i < arguments.size(); ++i)
            text += (i > 0 ? ", " : "") + arguments[i].text;

        if (call.typeSpecifier != nullptr)
        {
            const auto type = plainTypeOf (call.typeSpecifier);

            if (! allUniform || arguments.empty() || shapeOf (type).base == 0)
                return varying();

            Value v;
            v.uniform = true;
            v.text = type + "(" + text + ")";
            v.type = type;

            for (const auto& argument : arguments)
            {
                // A constructor computes only if an argument does: `vec4(a, 1.0)` around a bare
                // uniform is not handed, while `vec4(a * 2.0, 1.0)` is.
                v.readsUniform = v.readsUniform || argument.readsUniform;
                v.computes = v.computes || argument.computes;
            }

            return v;
        }

        if (call.name == nullptr)
            return varying();

        const auto& name = call.name->value;

        // User functions come before the built-ins, so a function defined under a built-in's name
        // is followed and not taken for the built-in.
        if (auto at = functionsByName.find (name); at != functionsByName.end())
            return evalUserCall (call, at->second, arguments, frame);

        const auto kind = builtinKind (name);

        // So is the inverse of one.
        if ((name == "inverse" || name == "transpose") && arguments.size() == 1 && arguments.front().uniform && arguments.front().indexedOnly == 2)
        {
            auto v = arguments.front();
            v.text = name + "(" + v.text + ")";
            v.computes = true;
            // The transpose of a mat2x3, with 3 rows and 2 columns, has 2 rows and 3 columns and
            // is a mat3x2. The result keeps the mark of a matrix, as it is a copy of the argument.
            v.type = name == "inverse" ? v.type : typeOf ({ 'f', shapeOf (v.type).columns, shapeOf (v.type).rows });
            return v;
        }

        if (kind == 0 || ! allUniform || arguments.empty())
            return varying();

        std::vector<std::string> types;

        for (const auto& argument : arguments)
            types.push_back (argument.type);

        std::string type;

        if (kind == 's')
            type = "float";
        else if (kind == '3')
            type = "vec3";
        else if (kind == 't')
            type = shapeOf (types.front()).columns > 1 ? typeOf ({ 'f', shapeOf (types.front()).columns, shapeOf (types.front()).rows }) : std::string();
        else
            type = joinedType (types);

        Value v;
        v.uniform = true;
        v.computes = true;
        v.text = name + "(" + text + ")";
        v.type = type;

        for (const auto& argument : arguments)
            v.readsUniform = v.readsUniform || argument.readsUniform;

        return v;
    }

    Value evalUserCall (GLSLFunctionCall& call, const std::vector<GLSLFunctionDefinition*>& definitions, const std::vector<Value>& arguments, Frame& frame)
    {
        auto* callee = definitions.size() == 1 ? definitions.front() : nullptr;

        // With several definitions the overload is unknown, and a function that calls itself has
        // no end to evaluate. No out values are stored, so the written arguments stay varying.
        if (callee == nullptr || callee->prototype == nullptr || callee->prototype->parameters.size() != arguments.size() || callee == frame.function)
            return varying();

        FunctionResult result;

        if (frame.analysing && callSites[call.name->value] == 1)
        {
            auto at = analysed.find (callee);
            // The callee is analysed in full with these arguments, and what it consumes is handed
            // inside its own body. A callee that is already in the map gives its stored result.
            result = at != analysed.end() ? at->second : analyse (*callee, arguments, frame.depth + 1);
        }
        else if (frame.depth < maximumDepth && walked < maximumWalks)
        {
            // Calls with the same arguments give the same values: each is worked out once, so
            // that functions calling each other from several places cost no more than their calls.
            std::string key = std::to_string ((std::uintptr_t) callee);

            // The flags are part of the key because equal texts can differ in whether they read a
            // uniform or compute, which changes what the callee's result may be used for. Of a
            // varying argument only the place matters.
            for (const auto& argument : arguments)
                key += argument.uniform ? "\n" + argument.type + " " + argument.text + (argument.readsUniform ? " r" : "") + (argument.computes ? " c" : "") + std::to_string (argument.indexedOnly)
                                        : "\n-" + argument.place;

            auto cached = evaluated.find (key);

            if (cached == evaluated.end())
                cached = evaluated.emplace (key, run (*callee, arguments, frame.depth + 1, false)).first;

            result = cached->second;
        }
        else
        {
            result.evaluable = false;
        }

        if (! result.evaluable)
        {
            // Varying values for all arguments, so that applyOuts finds an entry and leaves
            // nothing uniform behind.
            frame.outs[&call] = std::vector<Value> (arguments.size());
            return varying();
        }

        frame.outs[&call] = result.parameters;
        // The caller sees the declared return type. For a void function that type is not plain and
        // the value is varying.
        return convertedTo (result.returned, plainTypeOf (callee->prototype->returnType));
    }

    // ---- Where uniform values are consumed

    // Hands the largest uniform parts of an expression whose value a varying one consumes
    // (consumer), or only those inside it when its own value goes to a variable.
    void collect (GLSLExpression* expression, Environment& environment, Frame& frame, bool consumer)
    {
        // Frames that only evaluate a call hand nothing, since their values hold for one set of
        // arguments while the code is shared by all calls.
        if (expression == nullptr || ! frame.analysing)
            return;

        const auto v = eval (expression, environment, frame);

        if (v.uniform)
        {
            // A constant is the driver's to fold.
            if (! consumer || ! v.readsUniform)
                return;

            // Taken whole, so nothing inside is handed as well. In `v * (a * b)` with a varying
            // `v`, the top level is varying, the right operand is handed as one and `a` and `b`
            // are not.
            if (isHandable (v))
            {
                hand (expression, v, frame);
                return;
            }
        }

        if (auto* primary = expression->as<GLSLPrimaryExpression>())
        {
            collect (primary->expression, environment, frame, true);
        }
        else if (auto* postfix = expression->as<GLSLPostfixExpression>())
        {
            // The operand of `x++` is written and can't be replaced by a value; the unary branch
            // below leaves out `++` and `--` for the same reason.
            if (postfix->field != nullptr || postfix->index != nullptr)
            {
                collect (postfix->operand, environment, frame, true);
                collect (postfix->index, environment, frame, true);
            }
        }
        else if (auto* unary = expression->as<GLSLUnaryExpression>())
        {
            if (const auto op = tokenText (unary->token); op != "++" && op != "--")
                collect (unary->operand, environment, frame, true);
        }
        else if (auto* binary = expression->as<GLSLBinaryExpression>())
        {
            collect (binary->left, environment, frame, true);
            collect (binary->right, environment, frame, true);
        }
        else if (auto* conditional = expression->as<GLSLConditionalExpression>())
        {
            collect (conditional->condition, environment, frame, true);
            collect (conditional->ifTrue, environment, frame, true);
            collect (conditional->ifFalse, environment, frame, true);
        }
        else if (auto* assignment = expression->as<GLSLAssignmentExpression>())
        {
            // The left side is written to, so only the right side is searched.
            collect (assignment->right, environment, frame, true);
        }
        else if (auto* list = expression->as<GLSLExpressionList>())
        {
            for (auto* element : list->expressions)
                collect (element, environment, frame, true);
        }
        else if (auto* call = expression->as<GLSLFunctionCall>())
        {
            collectArguments (*call, environment, frame);
        }
    }

    void collectArguments (GLSLFunctionCall& call, Environment& environment, Frame& frame)
    {
        // A call on an object is left alone, with its arguments.
        if (call.object != nullptr)
            return;

        if (call.typeSpecifier != nullptr)
        {
            for (auto* argument : call.arguments)
                collect (argument, environment, frame, true);
            return;
        }

        if (call.name == nullptr)
            return;

        const auto& name = call.name->value;

        if (auto at = functionsByName.find (name); at != functionsByName.end())
        {
            auto* callee = at->second.size() == 1 ? at->second.front() : nullptr;
            // A callee analysed from this one place takes uniform arguments as they are.
            const bool bound = callee != nullptr && callSites[name] == 1;

            for (size_t i = 0; i < call.arguments.size(); ++i)
            {
                auto* parameter = callee != nullptr && callee->prototype != nullptr && i < callee->prototype->parameters.size() ? callee->prototype->parameters[i] : nullptr;

                // An out argument must stay a variable, and `_this_` is no value to replace. With
                // several definitions the parameter is unknown and the argument is skipped too.
                if (parameter == nullptr || isOutParameter (*parameter) || parameterName (parameter) == thisName)
                    continue;

                // A bound callee already has the argument's text in its environment and hands what
                // it consumes there. In other calls a uniform argument is handed here, because the
                // callee's parameter is varying while its body is analysed.
                collect (call.arguments[i], environment, frame, ! (bound && eval (call.arguments[i], environment, frame).uniform));
            }

            return;
        }

        // Other built-ins may write their arguments; texture reads do not.
        if (builtinKind (name) != 0 || name.rfind ("texture", 0) == 0 || name.rfind ("texel", 0) == 0)
            for (auto* argument : call.arguments)
                collect (argument, environment, frame, true);
    }

    // ---- Statements

    AssignedNames assignedIn (std::initializer_list<GLSLNode*> nodes)
    {
        AssignedNames names (functionsByName);

        for (auto* node : nodes)
            names.visitChild (node);

        return names;
    }

    void makeVarying (const AssignedNames& names, Environment& environment, Frame& frame)
    {
        // Called after the expression was evaluated and searched, and before applyOuts, which may
        // give an out argument a uniform value again.
        if (names.rawCode)
            frame.evaluable = false;

        for (const auto& name : names.names)
        {
            auto at = environment.find (name);

            if (at == environment.end())
                frame.evaluable = false; // a write outside the function's locals
            else
                at->second = varying (at->second.type);
        }
    }

    // The out arguments of a call that is a statement or an initialiser take the callee's values.
    void applyOuts (GLSLExpression* expression, Environment& environment, Frame& frame)
    {
        // Works on a call that is the whole expression. The out arguments of a call nested deeper
        // stay varying, as makeVarying left them.
        auto* call = expression != nullptr ? expression->as<GLSLFunctionCall>() : nullptr;
        auto at = call != nullptr ? frame.outs.find (call) : frame.outs.end();

        if (at == frame.outs.end() || call->name == nullptr)
            return;

        auto definitions = functionsByName.find (call->name->value);

        if (definitions == functionsByName.end() || definitions->second.size() != 1)
            return;

        auto& parameters = definitions->second.front()->prototype->parameters;

        for (size_t i = 0; i < call->arguments.size() && i < parameters.size() && i < at->second.size(); ++i)
            if (isOutParameter (*parameters[i]))
                if (auto variable = environment.find (identifierOf (call->arguments[i])); variable != environment.end())
                {
                    // The callee's assignment can stand for the value only with the variable's type.
                    const bool sameType = at->second[i].type == variable->second.type;
                    // The value may keep an origin in the callee's body, so that a later merge
                    // hands the assignment made there.
                    variable->second = named (convertedTo (at->second[i], variable->second.type));

                    if (! sameType)
                        variable->second.origin = nullptr;
                }
    }

    void declare (const std::string& name, const Value& v, Environment& environment, Frame& frame)
    {
        // The first declaration in a block saves what it hides; a second one must not overwrite
        // that. At the function's top level no scope is open and nothing needs to be restored.
        if (! frame.scopes.empty() && frame.scopes.back().count (name) == 0)
        {
            auto at = environment.find (name);
            frame.scopes.back()[name] = at != environment.end() ? std::make_pair (true, at->second) : std::make_pair (false, Value());
        }

        environment[name] = v;
    }

    void openScope (Frame& frame) { frame.scopes.emplace_back(); }

    void closeScope (Environment& environment, Frame& frame)
    {
        // Restores declared names only. An assignment to an outer variable made inside the block
        // stays in the environment.
        for (const auto& [name, hidden] : frame.scopes.back())
        {
            if (hidden.first)
                environment[name] = hidden.second;
            else
                environment.erase (name);
        }

        frame.scopes.pop_back();
    }

    void walkList (GLSLStatementList* list, Environment& environment, Frame& frame)
    {
        if (list == nullptr)
            return;

        for (auto* statement : list->statements)
        {
            // Code after a return at the top level can't run, and walking it would change the
            // parameters' final values.
            if (frame.returnedAtEnd)
                return;

            walk (statement, environment, frame);
        }
    }

    // A statement below the function's body: its own scope.
    void walkNested (GLSLStatement* statement, Environment& environment, Frame& frame)
    {
        // The raised count keeps a return in here from being taken as the function's end.
        ++frame.nesting;
        openScope (frame);
        walk (statement, environment, frame);
        closeScope (environment, frame);
        --frame.nesting;
    }

    void walk (GLSLStatement* statement, Environment& environment, Frame& frame)
    {
        if (statement == nullptr)
            return;

        // Counts towards maximumWalks across all frames.
        ++walked;

        frame.memo.clear();

        if (auto* compound = statement->as<GLSLCompoundStatement>())
        {
            ++frame.nesting;
            openScope (frame);
            walkList (compound->statements, environment, frame);
            closeScope (environment, frame);
            --frame.nesting;
        }
        else if (auto* declaration = statement->as<GLSLDeclarationStatement>())
        {
            walkDeclaration (declaration->declaration, environment, frame);
        }
        else if (auto* expression = statement->as<GLSLExpressionStatement>())
        {
            walkExpression (expression->expression, environment, frame);
        }
        else if (auto* selection = statement->as<GLSLSelectionStatement>())
        {
            walkSelection (*selection, environment, frame);
        }
        else if (auto* loop = statement->as<GLSLForStatement>())
        {
            // The scope opens before the init statement, so that the loop variable is gone after
            // the loop.
            openScope (frame);
            walk (loop->init, environment, frame);
            walkLoop (loop->condition, nullptr, loop->increment, loop->body, environment, frame);
            closeScope (environment, frame);
        }
        else if (auto* loop = statement->as<GLSLWhileStatement>())
        {
            walkLoop (loop->condition, nullptr, nullptr, loop->body, environment, frame);
        }
        else if (auto* loop = statement->as<GLSLDoWhileStatement>())
        {
            // The condition goes in as the final one, because a do-while reads it after its body.
            walkLoop (nullptr, loop->condition, nullptr, loop->body, environment, frame);
        }
        else if (auto* choice = statement->as<GLSLSwitchStatement>())
        {
            collect (choice->expression, environment, frame, true);
            walkLoop (nullptr, nullptr, nullptr, nullptr, environment, frame, choice->body);
        }
        else if (auto* jump = statement->as<GLSLJumpStatement>())
        {
            walkJump (*jump, environment, frame);
        }
        else if (statement->as<GLSLRawCodeStatement>() != nullptr)
        {
            // Raw code may write anything, so no value survives it, and the function can't stand
            // for a call.
            frame.evaluable = false;

            for (auto& entry : environment)
                entry.second = varying (entry.second.type);
        }
        else if (auto* label = statement->as<GLSLCaseLabel>())
        {
            collect (label->value, environment, frame, true);
        }
        else
        {
            frame.evaluable = false;
            // A kind of statement not handled above: whatever it writes becomes varying.
            makeVarying (assignedIn ({ statement }), environment, frame);
        }
    }

    void walkDeclaration (GLSLDeclaration* declaration, Environment& environment, Frame& frame)
    {
        auto* list = declaration != nullptr ? declaration->as<GLSLDeclarationList>() : nullptr;

        if (list == nullptr)
            return;

        const auto type = plainTypeOf (list->type);

        for (auto* variable : list->variables)
        {
            if (variable == nullptr || variable->name == nullptr)
                continue;

            auto* initializer = variable->initializer;
            // Evaluated before the name is declared, since in GLSL a variable is not in scope in
            // its own initialiser: `float a = a * 2.0` reads the outer `a`.
            auto v = initializer != nullptr && ! variable->isArray ? eval (initializer, environment, frame) : varying();

            if (initializer != nullptr)
            {
                // For `float k = a * 2.0` with a uniform `a`, nothing is handed here: `k` holds
                // the text, and a later `v * k` hands `k` with it. Only a varying initialiser is
                // searched for uniform parts.
                if (! v.uniform)
                    collect (initializer, environment, frame, false);

                makeVarying (assignedIn ({ initializer }), environment, frame);
                applyOuts (initializer, environment, frame);
            }

            v = variable->isArray ? varying() : named (convertedTo (v, type));
            // Set after the conversion, so that a merge which makes the variable varying can hand
            // the initialiser. A frame that only evaluates hands nothing and records none.
            v.origin = frame.analysing && v.uniform ? initializer : nullptr;
            declare (variable->name->value, v, environment, frame);
        }
    }

    void walkExpression (GLSLExpression* expression, Environment& environment, Frame& frame)
    {
        auto* assignment = expression != nullptr ? expression->as<GLSLAssignmentExpression>() : nullptr;
        const auto target = assignment != nullptr ? identifierOf (assignment->left) : std::string();
        auto variable = environment.find (target);

        if (assignment != nullptr && ! target.empty() && variable != environment.end())
        {
            const auto op = tokenText (assignment->token);
            // A copy, because makeVarying may change the entry when the right side writes the same
            // variable.
            const auto before = variable->second;
            auto right = eval (assignment->right, environment, frame);
            Value after;

            if (op == "=")
            {
                after = convertedTo (right, before.type);
                after.origin = frame.analysing && after.uniform ? assignment->right : nullptr;
            }
            else if (before.uniform && right.uniform && op.size() >= 2 && op.back() == '=')
            {
                // `x += y` is treated as `x = x + y`: "+=" loses its last character, and values
                // `a` and `b` give `(a + b)` with the variable's type.
                const auto binary = op.substr (0, op.size() - 1);
                after = convertedTo (combined ("(" + before.text + " " + binary + " " + right.text + ")", before.type, { &before, &right }), before.type);
            }

            // For `=` the value goes to a variable and only parts inside it are handed. A compound
            // assignment consumes the right side, so with a varying `x`, `x += a * b` hands `a *
            // b` whole.
            if (! after.uniform)
                collect (assignment->right, environment, frame, op != "=");

            makeVarying (assignedIn ({ assignment->right }), environment, frame);
            applyOuts (assignment->right, environment, frame);
            // Comes after the effects of the right side, since the target is written last.
            environment[target] = after.uniform ? named (after) : varying (before.type);
            return;
        }

        if (assignment != nullptr)
        {
            // Reached for targets such as `c.x`, `c[i]` or a name outside the environment. Writing
            // one component makes all of `c` varying, because no value is kept per component.
            eval (expression, environment, frame);
            collect (assignment->right, environment, frame, true);
            makeVarying (assignedIn ({ expression }), environment, frame);
            return;
        }

        eval (expression, environment, frame);

        // The call is a statement, so its own value is dropped and only its arguments are
        // searched.
        if (auto* call = expression != nullptr ? expression->as<GLSLFunctionCall>() : nullptr)
            collectArguments (*call, environment, frame);
        else
            collect (expression, environment, frame, false);

        makeVarying (assignedIn ({ expression }), environment, frame);
        applyOuts (expression, environment, frame);
    }

    void walkSelection (GLSLSelectionStatement& selection, Environment& environment, Frame& frame)
    {
        const auto condition = eval (selection.condition, environment, frame);
        collect (selection.condition, environment, frame, true);
        // The condition's writes are applied before the branches are walked, as both see them.
        makeVarying (assignedIn ({ selection.condition }), environment, frame);

        // A literal condition: the driver drops the other branch, which hands nothing.
        if (isLiteral (condition, "true") || isLiteral (condition, "false"))
        {
            walkNested (isLiteral (condition, "true") ? selection.thenStatement : selection.elseStatement, environment, frame);
            return;
        }

        // Each branch works on its own copy, so that what one assigns is not seen by the other. A
        // missing else leaves its copy as it was.
        auto thenEnvironment = environment, elseEnvironment = environment;
        walkNested (selection.thenStatement, thenEnvironment, frame);
        walkNested (selection.elseStatement, elseEnvironment, frame);

        for (auto& [name, before] : environment)
        {
            const auto& a = thenEnvironment[name];
            const auto& b = elseEnvironment[name];
            // A variable that neither branch changed keeps its value and its origin.
            const auto same = [&] (const Value& v) { return v.uniform == before.uniform && v.text == before.text; };

            if (same (a) && same (b))
                continue;

            if (condition.uniform && a.uniform && b.uniform)
            {
                // With uniform `on`, `if (on) k = a; else k = b;` gives `k` the value `(on ? a :
                // b)`. If only one branch assigns, the other side of the choice is the value from
                // before.
                before = named (convertedTo (combined ("(" + condition.text + " ? " + a.text + " : " + b.text + ")", before.type, { &condition, &a, &b }), before.type));
                continue;
            }

            // The merged variable is varying and carries no text any more, so each uniform value
            // is handed where it was assigned.
            materialise (a, frame);
            materialise (b, frame);
            before = varying (before.type);
        }
    }

    // A loop (or a switch's body): what it writes varies inside and after it; the values that
    // enter it and leave its body are handed at their assignments.
    void walkLoop (GLSLCondition* condition, GLSLExpression* finalCondition, GLSLExpression* increment, GLSLStatement* body, Environment& environment, Frame& frame,
                   GLSLStatementList* list = nullptr)
    {
        // Names it declares itself are not in scope yet; its statements tell writes outside.
        const auto written = assignedIn ({ condition, finalCondition, increment, body, list });

        for (const auto& name : written.names)
            if (auto at = environment.find (name); at != environment.end())
            {
                // In `float s = a * b; for (...) s += v;` the initialiser is handed here, before
                // `s` turns varying. After that its text would be lost.
                materialise (at->second, frame);
                at->second = varying (at->second.type);
            }

        // The body works on a copy. The outer environment keeps the written names as varying,
        // since the loop may run any number of times, including none.
        auto inside = environment;
        ++frame.nesting;
        openScope (frame);

        if (condition != nullptr)
        {
            frame.memo.clear();

            if (condition->type != nullptr && condition->name != nullptr)
            {
                collect (condition->expression, inside, frame, true);
                // A variable declared in the condition gets a new value in each round.
                declare (condition->name->value, varying (plainTypeOf (condition->type)), inside, frame);
            }
            else
            {
                collect (condition->expression, inside, frame, true);
            }
        }

        // One walk is enough for all rounds, because what any round writes is varying from the
        // start.
        walk (body, inside, frame);

        // A switch's statements are not one straight run: each case may be entered directly.
        if (list != nullptr)
            for (auto* statement : list->statements)
            {
                // What the statement before has assigned is forgotten, because a jump to a case
                // label may have skipped it.
                for (const auto& name : written.names)
                    if (auto at = inside.find (name); at != inside.end())
                        at->second = varying (at->second.type);

                walk (statement, inside, frame);
            }

        // The body has changed the environment since the last statement cleared the values.
        frame.memo.clear();
        collect (increment, inside, frame, true);
        collect (finalCondition, inside, frame, true);
        closeScope (inside, frame);
        --frame.nesting;

        for (const auto& name : written.names)
            if (auto at = inside.find (name); at != inside.end() && environment.count (name) != 0)
                materialise (at->second, frame);
    }

    void walkJump (GLSLJumpStatement& jump, Environment& environment, Frame& frame)
    {
        // A discard is an effect that no value can stand for, so calls of this function are not
        // evaluated.
        if (jump.symbol == glslSymbols::discardKeyword)
        {
            frame.evaluable = false;
            return;
        }

        // `break` and `continue` need no handling, because what a loop or a switch writes is
        // already varying.
        if (jump.symbol != glslSymbols::returnKeyword)
            return;

        if (jump.value != nullptr)
        {
            const auto v = eval (jump.value, environment, frame);

            // A uniform result is not handed here; it reaches the caller as the value of the call
            // and is handed where it is consumed.
            if (! v.uniform)
                collect (jump.value, environment, frame, false);

            makeVarying (assignedIn ({ jump.value }), environment, frame);

            if (frame.nesting == 0)
                frame.returned = named (convertedTo (v, plainTypeOf (frame.function->prototype->returnType)));
        }

        // A return inside a branch or a loop leaves the result open, so the function can't stand
        // for a call. Its body is still walked to the end for parts to hand.
        if (frame.nesting == 0)
            frame.returnedAtEnd = true;
        else
            frame.evaluable = false;
    }

    // A variable's value: a long text is computed once, as a temporary the texts read.
    Value named (Value v)
    {
        // Returned as they are: short texts, constants, plain reads, matrices and values without a
        // known type.
        if (! v.uniform || v.indexedOnly != 0 || ! v.readsUniform || ! v.computes || v.text.size() <= shortText || shapeOf (v.type).base == 0)
            return v;

        // Equal texts share one temporary. The number is the count so far, so the first is
        // `kglslUniform0`; when the text is already known, the new name is dropped.
        auto [at, added] = temporaryByText.emplace (v.text, "kglslUniform" + std::to_string (temporaries.size()));

        // A text can only contain names that were made before it, so the temporaries must be
        // computed in the order of this list.
        if (added)
            temporaries.push_back ({ at->second, v.type, v.text });

        // The `computes` flag stays set, so a variable that reads the temporary can still be
        // handed.
        v.text = at->second;
        return v;
    }

    const std::vector<GLSLFunctionDefinition*>& functions;
    const UniformReadResolver& resolveRead;
    std::vector<UniformTemporary> temporaries;
    std::map<std::string, std::string> temporaryByText;
    std::map<std::string, std::vector<GLSLFunctionDefinition*>> functionsByName;
    std::map<std::string, int> callSites;
    // Results of functions walked to hand their expressions, by definition; `evaluated` holds
    // those of calls worked out for their values alone, by callee and arguments.
    std::map<GLSLFunctionDefinition*, FunctionResult> analysed;
    std::map<std::string, FunctionResult> evaluated;
    // Statements walked: past the bound, calls of functions from several places give varying values.
    long walked = 0;
    std::set<const GLSLExpression*> handed;
    std::vector<UniformExpression> found;
};
} // namespace uniformExpressionDetail

namespace glslCodeQueries
{
std::string identifierOf (const GLSLExpression* expression)
{
    auto* primary = expression != nullptr ? expression->as<GLSLPrimaryExpression>() : nullptr;

    // Gives "" for literals and for a name in parentheses, which is a primary with an inner
    // expression.
    if (primary == nullptr || primary->expression != nullptr || primary->token == nullptr || primary->token->symbol != glslSymbols::identifier)
        return {};

    return tokenText (primary->token);
}

bool isOutParameter (const GLSLParameter& parameter)
{
    const auto text = nodeToString (parameter.qualifier) + " " + nodeToString (parameter.type != nullptr ? parameter.type->qualifier : nullptr);
    // Also true for `inout`, which contains "out" and writes its argument too.
    return text.find ("out") != std::string::npos;
}

std::string thisTypeOf (const GLSLFunctionDefinition& function)
{
    auto* prototype = function.prototype;

    // Gives "" for a function whose first parameter is not `_this_`, such as a free function, so
    // reads through `_this_` have no type there.
    if (prototype == nullptr || prototype->parameters.empty() || uniformExpressionDetail::parameterName (prototype->parameters.front()) != uniformExpressionDetail::thisName || prototype->parameters.front()->type == nullptr)
        return {};

    return tokenText (prototype->parameters.front()->type->token);
}
} // namespace glslCodeQueries

// The results point at expression nodes of the given functions, so those trees must stay alive and
// unchanged until the results have been used.
UniformExpressions findUniformExpressions (const std::vector<GLSLFunctionDefinition*>& functions, const UniformReadResolver& resolveRead)
{
    return uniformExpressionDetail::Analysis (functions, resolveRead).run();
}
} // namespace kglsl
