// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParseTreeExpansion.h"

#include "Libraries/ShaderLanguage/Grammar/GLSLParseTables.h"
#include "Libraries/ShaderLanguage/Grammar/Parser.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <memory>

namespace kglsl
{

namespace
{
namespace sym = glslSymbols;

template <typename T>
using Owned = std::unique_ptr<T>;

/** One reduction: typed access to its body tokens and to the node stack. */
class Expansion
{
public:
    Expansion (Parser& p, const std::vector<SymbolEntry*>& entries)
        : parser (p), popped (entries) {}

    bool expand (int production);

private:
    Parser& parser;
    const std::vector<SymbolEntry*>& popped;

    /** The token of body position k (from 1); null for a nonterminal. */
    const Token* token (int k) const { return popped[popped.size() - (size_t) k]->token; }

    /** The token of body position k when it is a name token, else null. */
    const Token* name (int k) const
    {
        const auto* t = token (k);
        return t != nullptr && t->as<StringGenericToken>() != nullptr ? t : nullptr;
    }

    /** The token of body position k when it is of class T, else null. */
    template <typename T>
    const Token* tokenOf (int k) const
    {
        const auto* t = token (k);
        return t != nullptr && t->as<T>() != nullptr ? t : nullptr;
    }

    template <typename T>
    Owned<T> pop() { return Owned<T> (parser.popNodeAs<T>()); }

    template <typename T>
    bool push (Owned<T> node)
    {
        parser.pushNode (node.release());
        return true;
    }

    template <typename T>
    bool push (T* node)
    {
        parser.pushNode (node);
        return true;
    }

    /** A variable named by the name token at body position k. */
    Owned<GLSLVariable> variable (int k, bool isArray, Owned<GLSLExpression> size = {}, Owned<GLSLExpression> initializer = {},
                                  const Token* semantic = nullptr)
    {
        auto* nameToken = name (k);
        if (nameToken == nullptr)
            return {};
        auto v = std::make_unique<GLSLVariable> (nameToken, isArray, size.get(), initializer.get(), semantic);
        size.release();
        initializer.release();
        return v;
    }

    static Owned<GLSLVariable> anonymousVariable()
    {
        const StringGenericToken anonym (sym::identifier, anonymousName);
        return std::make_unique<GLSLVariable> (&anonym, false, nullptr, nullptr, nullptr);
    }

    /** The declaration list of a type and its first variable. */
    bool pushDeclarationList (Owned<GLSLTypeSpecifier> type, Owned<GLSLVariable> first)
    {
        if (type == nullptr || first == nullptr)
            return false;
        auto list = std::make_unique<GLSLDeclarationList> (type.get(), first.get());
        type.release();
        first.release();
        return push (std::move (list));
    }

    bool interfaceBlock (int production);
    bool declarator (int production);
    bool singleDeclaration (int production);
    bool typeQualifier (bool hasStorage, bool hasInterpolation, bool hasLayout, bool isInvariant);
};

bool Expansion::expand (int production)
{
    switch (production)
    {
        // Translation unit and function definitions.
        case 2:
        {
            auto d = pop<GLSLExternalDeclaration>();
            if (d == nullptr)
                return false;
            auto t = std::make_unique<GLSLTranslation>();
            t->addDeclaration (d.release());
            return push (std::move (t));
        }
        case 3:
        {
            auto d = pop<GLSLExternalDeclaration>();
            auto t = pop<GLSLTranslation>();
            if (d == nullptr || t == nullptr)
                return false;
            t->addDeclaration (d.release());
            return push (std::move (t));
        }
        case 7:
        case 228:
        case 229:
        {
            auto b = pop<GLSLCompoundStatement>();
            auto p = pop<GLSLFunctionPrototype>();
            if (b == nullptr || p == nullptr)
                return false;
            auto* definition = new GLSLFunctionDefinition (p.get(), b.get());
            p.release();
            b.release();
            return push (definition);
        }
        case 230:
        case 231:
        {
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (new GLSLFunctionDefinition (p.release(), nullptr));
        }

        // Statements.
        case 17:
        case 23:
            return push (new GLSLCompoundStatement (nullptr, production == 17));
        case 18:
        case 24:
        {
            auto l = pop<GLSLStatementList>();
            if (l == nullptr)
                return false;
            return push (new GLSLCompoundStatement (l.release(), production == 18));
        }
        case 19:
        case 20:
        {
            auto d = pop<GLSLDeclaration>();
            if (d == nullptr)
                return false;
            return push (new GLSLDeclarationStatement (d.release()));
        }
        case 25:
        {
            auto s = pop<GLSLStatement>();
            if (s == nullptr)
                return false;
            return push (new GLSLStatementList (s.release()));
        }
        case 26:
        {
            auto s = pop<GLSLStatement>();
            auto l = pop<GLSLStatementList>();
            if (s == nullptr || l == nullptr)
                return false;
            l->addStatement (s.release());
            return push (std::move (l));
        }
        case 27:
            return push (new GLSLExpressionStatement (nullptr));
        case 28:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLExpressionStatement (e.release()));
        }
        case 29:
        {
            auto s = pop<GLSLStatement>();
            auto c = pop<GLSLExpression>();
            if (s == nullptr || c == nullptr)
                return false;
            auto* selection = new GLSLSelectionStatement (c.get(), s.get(), nullptr);
            c.release();
            s.release();
            return push (selection);
        }
        case 30:
        {
            auto s2 = pop<GLSLStatement>();
            auto s1 = pop<GLSLStatement>();
            auto c = pop<GLSLExpression>();
            if (s2 == nullptr || s1 == nullptr || c == nullptr)
                return false;
            auto* selection = new GLSLSelectionStatement (c.get(), s1.get(), s2.get());
            c.release();
            s1.release();
            s2.release();
            return push (selection);
        }
        case 31:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLCondition (e.release()));
        }
        case 32:
        {
            auto i = pop<GLSLExpression>();
            auto t = pop<GLSLTypeSpecifier>();
            if (i == nullptr || t == nullptr || name (2) == nullptr)
                return false;
            auto* condition = new GLSLCondition (t.get(), name (2), i.get());
            t.release();
            i.release();
            return push (condition);
        }
        case 33:
        case 34:
        {
            auto l = production == 33 ? pop<GLSLStatementList>() : nullptr;
            auto e = pop<GLSLExpression>();
            if ((production == 33 && l == nullptr) || e == nullptr)
                return false;
            auto* statement = new GLSLSwitchStatement (e.get(), l.get());
            e.release();
            l.release();
            return push (statement);
        }
        case 35:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLCaseLabel (e.release()));
        }
        case 36:
            return push (new GLSLCaseLabel (nullptr));
        case 37:
        {
            auto s = pop<GLSLStatement>();
            auto c = pop<GLSLCondition>();
            if (s == nullptr || c == nullptr)
                return false;
            auto* loop = new GLSLWhileStatement (c.get(), s.get());
            c.release();
            s.release();
            return push (loop);
        }
        case 38:
        {
            auto e = pop<GLSLExpression>();
            auto s = pop<GLSLStatement>();
            if (e == nullptr || s == nullptr)
                return false;
            auto* loop = new GLSLDoWhileStatement (s.get(), e.get());
            s.release();
            e.release();
            return push (loop);
        }
        case 39:
        {
            auto s = pop<GLSLStatement>();
            auto f = pop<GLSLForStatement>();
            auto i = pop<GLSLSimpleStatement>();
            if (s == nullptr || f == nullptr || i == nullptr)
                return false;
            f->init = i.release();
            f->body = s.release();
            return push (std::move (f));
        }
        case 42:
            return push (new GLSLForStatement (nullptr, nullptr));
        case 43:
        {
            auto c = pop<GLSLCondition>();
            if (c == nullptr)
                return false;
            return push (new GLSLForStatement (c.release(), nullptr));
        }
        case 44:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLForStatement (nullptr, e.release()));
        }
        case 45:
        {
            auto e = pop<GLSLExpression>();
            auto c = pop<GLSLCondition>();
            if (e == nullptr || c == nullptr)
                return false;
            auto* loop = new GLSLForStatement (c.get(), e.get());
            c.release();
            e.release();
            return push (loop);
        }
        case 46:
        case 47:
        case 48:
        case 50:
            return push (new GLSLJumpStatement (token (1), nullptr));
        case 49:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLJumpStatement (nullptr, e.release()));
        }

        // Expressions.
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
            return push (new GLSLPrimaryExpression (token (1)));
        case 57:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            const Token parenthesis (sym::leftParen);
            return push (new GLSLPrimaryExpression (&parenthesis, e.release()));
        }
        case 59:
        {
            auto x = pop<GLSLExpression>();
            auto a = pop<GLSLExpression>();
            if (x == nullptr || a == nullptr)
                return false;
            auto* indexing = new GLSLPostfixExpression (a.get(), x.get());
            a.release();
            x.release();
            return push (indexing);
        }
        case 61:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr || name (3) == nullptr)
                return false;
            return push (new GLSLPostfixExpression (a.release(), name (3)));
        }
        case 62:
        case 63:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr)
                return false;
            return push (new GLSLPostfixExpression (token (2), a.release()));
        }
        case 66:
        {
            auto c = pop<GLSLFunctionCall>();
            auto o = pop<GLSLExpression>();
            if (c == nullptr || o == nullptr)
                return false;
            c->object = o.release();
            return push (std::move (c));
        }
        case 70:
        case 71:
        {
            auto a = pop<GLSLExpression>();
            auto c = pop<GLSLFunctionCall>();
            if (a == nullptr || c == nullptr)
                return false;
            c->addArgument (a.release());
            return push (std::move (c));
        }
        case 72:
        {
            auto t = pop<GLSLTypeSpecifier>();
            if (t == nullptr)
                return false;
            return push (new GLSLFunctionCall (t.release()));
        }
        case 73:
        case 74:
            if (name (1) == nullptr)
                return false;
            return push (new GLSLFunctionCall (name (1)));
        case 76:
        case 77:
        case 78:
        case 79:
        case 80:
        case 81:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr)
                return false;
            return push (new GLSLUnaryExpression (token (1), a.release()));
        }
        case 83:
        case 84:
        case 85:
        case 87:
        case 88:
        case 90:
        case 91:
        case 93:
        case 94:
        case 95:
        case 96:
        case 98:
        case 99:
        case 101:
        case 103:
        case 105:
        case 107:
        case 109:
        case 111:
        {
            auto r = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (r == nullptr || l == nullptr)
                return false;
            auto* binary = new GLSLBinaryExpression (token (2), l.get(), r.get());
            l.release();
            r.release();
            return push (binary);
        }
        case 113:
        {
            auto f = pop<GLSLExpression>();
            auto t = pop<GLSLExpression>();
            auto c = pop<GLSLExpression>();
            if (f == nullptr || t == nullptr || c == nullptr)
                return false;
            auto* conditional = new GLSLConditionalExpression (c.get(), t.get(), f.get());
            c.release();
            t.release();
            f.release();
            return push (conditional);
        }
        case 115:
        case 116:
        case 117:
        case 118:
        case 119:
        case 120:
        case 121:
        case 122:
        case 123:
        case 124:
        case 125:
        {
            auto v = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (v == nullptr || l == nullptr)
                return false;
            auto* assignment = new GLSLAssignmentExpression (token (2), l.get(), v.get());
            l.release();
            v.release();
            return push (assignment);
        }
        case 127:
        {
            auto r = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (r == nullptr || l == nullptr)
                return false;
            if (auto* list = l->as<GLSLExpressionList>())
            {
                list->addExpression (r.release());
                return push (std::move (l));
            }
            const Token comma (sym::comma);
            auto list = std::make_unique<GLSLExpressionList> (&comma);
            list->addExpression (l.release());
            list->addExpression (r.release());
            return push (std::move (list));
        }

        // Declarations.
        case 129:
        case 130:
        case 131:
        {
            auto d = pop<GLSLDeclaration>();
            const auto* leading = production == 130 ? nullptr : tokenOf<AnnotationToken> (1);
            const auto* trailing = production == 129 ? nullptr : tokenOf<AnnotationToken> (production == 130 ? 2 : 3);
            if (d == nullptr || (production != 130 && leading == nullptr) || (production != 129 && trailing == nullptr))
                return false;
            if (leading != nullptr)
                d->leadingAnnotation = static_cast<AnnotationToken*> (leading->clone());
            if (trailing != nullptr)
                d->trailingAnnotation = static_cast<AnnotationToken*> (trailing->clone());
            return push (std::move (d));
        }
        case 132:
        {
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (new GLSLFunctionDeclaration (p.release()));
        }
        case 134:
        {
            auto t = pop<GLSLTypeSpecifier>();
            auto q = pop<GLSLPrecisionQualifier>();
            if (t == nullptr || q == nullptr)
                return false;
            t->precision = q.release();
            return pushDeclarationList (std::move (t), anonymousVariable());
        }
        case 135:
        case 136:
        case 137:
        case 138:
            return interfaceBlock (production);
        case 139:
        {
            auto q = pop<GLSLTypeQualifier>();
            if (q == nullptr)
                return false;
            const Token noType (sym::start);
            auto t = std::make_unique<GLSLTypeSpecifier> (&noType, nullptr, false, nullptr);
            t->qualifier = q.release();
            return pushDeclarationList (std::move (t), anonymousVariable());
        }
        case 140:
        case 141:
        {
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (std::move (p));
        }
        case 142:
        case 143:
        case 226:
        case 227:
        {
            auto a = pop<GLSLParameter>();
            auto p = pop<GLSLFunctionPrototype>();
            if (a == nullptr || p == nullptr)
                return false;
            p->addParameter (a.release());
            return push (std::move (p));
        }
        case 144:
        case 225:
        {
            auto r = pop<GLSLTypeSpecifier>();
            if (r == nullptr || name (2) == nullptr)
                return false;
            return push (new GLSLFunctionPrototype (name (2), r.release()));
        }
        case 145:
        case 146:
        case 232:
        {
            auto n = production == 146 ? pop<GLSLExpression>() : nullptr;
            auto t = pop<GLSLTypeSpecifier>();
            if ((production == 146 && n == nullptr) || t == nullptr)
                return false;
            auto v = variable (2, production != 145, std::move (n));
            if (v == nullptr)
                return false;
            auto* parameter = new GLSLParameter (t.get(), nullptr, false, v.get());
            t.release();
            v.release();
            return push (parameter);
        }
        case 147:
        case 148:
        case 150:
        {
            auto a = pop<GLSLParameter>();
            auto q = production == 147 ? nullptr : pop<GLSLParameterQualifier>();
            if (a == nullptr || (production != 147 && q == nullptr))
                return false;
            if (q != nullptr)
                a->qualifier = q.release();
            if (production != 150)
                a->isConst = true;
            return push (std::move (a));
        }
        case 151:
        case 152:
        case 153:
        case 154:
        {
            const bool hasQualifier = production == 152 || production == 154;
            auto t = pop<GLSLTypeSpecifier>();
            auto q = hasQualifier ? pop<GLSLParameterQualifier>() : nullptr;
            if (t == nullptr || (hasQualifier && q == nullptr))
                return false;
            auto* parameter = new GLSLParameter (t.get(), q.get(), production <= 152, nullptr);
            t.release();
            q.release();
            return push (parameter);
        }
        case 155:
        case 156:
        case 157:
            return push (new GLSLParameterQualifier (token (1)));
        case 160:
        case 161:
        case 162:
        case 163:
        case 164:
        case 165:
            return declarator (production);
        case 166:
        case 167:
        case 168:
        case 169:
        case 170:
        case 171:
        case 172:
            return singleDeclaration (production);
        case 174:
        {
            auto t = pop<GLSLTypeSpecifier>();
            auto q = pop<GLSLTypeQualifier>();
            if (t == nullptr || q == nullptr)
                return false;
            t->qualifier = q.release();
            return push (std::move (t));
        }

        // Qualifiers.
        case 175:
        case 176:
        case 177:
            return push (new GLSLInterpolationQualifier (token (1)));
        case 179:
            if (name (1) == nullptr)
                return false;
            return push (new GLSLLayoutQualifier (name (1)));
        case 180:
            if (name (1) == nullptr || tokenOf<ConstantToken> (3) == nullptr)
                return false;
            return push (new GLSLLayoutQualifier (name (1), token (3)));
        case 181:
        case 182:
        {
            auto q = pop<GLSLLayoutQualifier>();
            const bool hasValue = production == 182;
            if (q == nullptr || name (3) == nullptr || (hasValue && tokenOf<ConstantToken> (5) == nullptr))
                return false;
            q->addId (name (3), hasValue ? token (5) : nullptr);
            return push (std::move (q));
        }
        case 183:
            return typeQualifier (true, false, false, false);
        case 184:
            return typeQualifier (false, false, true, false);
        case 185:
            return typeQualifier (true, false, true, false);
        case 186:
            return typeQualifier (true, true, false, false);
        case 187:
            return typeQualifier (false, true, false, false);
        case 188:
            return typeQualifier (true, false, false, true);
        case 189:
            return typeQualifier (true, true, false, true);
        case 190:
            return typeQualifier (false, false, false, true);
        case 191:
        case 192:
        case 193:
        case 194:
        case 195:
        case 196:
        case 197:
        case 198:
        case 199:
        {
            const auto length = popped.size();
            const bool centroid = length == 2 && token (1) != nullptr && token (1)->symbol == sym::centroidKeyword;
            return push (new GLSLStorageQualifier (token ((int) length), centroid));
        }
        case 201:
        {
            auto t = pop<GLSLTypeSpecifier>();
            auto p = pop<GLSLPrecisionQualifier>();
            if (t == nullptr || p == nullptr)
                return false;
            t->precision = p.release();
            return push (std::move (t));
        }
        case 202:
        case 203:
        case 204:
            return push (new GLSLPrecisionQualifier (token (1)));

        // Types and struct bodies.
        case 206:
        case 207:
        {
            auto n = production == 207 ? pop<GLSLExpression>() : nullptr;
            auto t = pop<GLSLTypeSpecifier>();
            if ((production == 207 && n == nullptr) || t == nullptr)
                return false;
            t->isArray = true;
            t->arraySize = n.release();
            return push (std::move (t));
        }
        case 208:
        case 209:
        case 211:
            return push (new GLSLTypeSpecifier (token (1), nullptr, false, nullptr));
        case 212:
        case 213:
        case 224:
        case 234:
        case 235:
        {
            auto m = pop<GLSLStructDeclarationList>();
            const StringGenericToken anonym (sym::identifier, anonymousName);
            const Token* structName = production == 213 ? &anonym : name (2);
            const Token* baseName = production == 224 || production == 234 ? name (4) : nullptr;
            if (m == nullptr || structName == nullptr || ((production == 224 || production == 234) && baseName == nullptr))
                return false;
            return push (new GLSLStructSpecifier (token (1), structName, m.release(), baseName));
        }
        case 214:
        {
            auto d = pop<GLSLExternalDeclaration>();
            if (d == nullptr)
                return false;
            return push (new GLSLStructDeclarationList (d.release()));
        }
        case 215:
        {
            auto d = pop<GLSLExternalDeclaration>();
            auto m = pop<GLSLStructDeclarationList>();
            if (d == nullptr || m == nullptr)
                return false;
            m->addDeclaration (d.release());
            return push (std::move (m));
        }
        case 216:
        case 217:
        {
            auto l = pop<GLSLDeclarationList>();
            auto t = pop<GLSLTypeSpecifier>();
            auto q = production == 217 ? pop<GLSLTypeQualifier>() : nullptr;
            if (l == nullptr || t == nullptr || (production == 217 && q == nullptr))
                return false;
            if (q != nullptr)
                t->qualifier = q.release();
            delete l->type;
            l->type = t.release();
            return push (std::move (l));
        }
        case 218:
        {
            auto v = pop<GLSLVariable>();
            if (v == nullptr)
                return false;
            auto* list = new GLSLDeclarationList (nullptr, v.get());
            v.release();
            return push (list);
        }
        case 219:
        {
            auto v = pop<GLSLVariable>();
            auto l = pop<GLSLDeclarationList>();
            if (v == nullptr || l == nullptr)
                return false;
            l->addVariable (v.release());
            return push (std::move (l));
        }
        case 220:
        case 221:
        {
            auto v = variable (1, production == 221);
            return v != nullptr && push (std::move (v));
        }
        case 222:
        {
            auto n = pop<GLSLExpression>();
            if (n == nullptr)
                return false;
            auto v = variable (1, true, std::move (n));
            return v != nullptr && push (std::move (v));
        }
        case 233:
        {
            if (name (3) == nullptr)
                return false;
            auto v = variable (1, false, {}, {}, name (3));
            return v != nullptr && push (std::move (v));
        }

        default:
            // The rest pass their single child on as the node of the left side.
            return true;
    }
}

bool Expansion::interfaceBlock (int production)
{
    auto n = production == 138 ? pop<GLSLExpression>() : nullptr;
    auto m = pop<GLSLStructDeclarationList>();
    auto q = pop<GLSLTypeQualifier>();
    if ((production == 138 && n == nullptr) || m == nullptr || q == nullptr || name (2) == nullptr)
        return false;

    Owned<GLSLVariable> instance;
    if (production != 135)
    {
        instance = variable (6, production != 136, std::move (n));
        if (instance == nullptr)
            return false;
    }

    auto block = std::make_unique<GLSLFieldDeclaration> (q.get(), name (2), m.get());
    q.release();
    m.release();
    block->instance = instance.release();
    return push (std::move (block));
}

bool Expansion::declarator (int production)
{
    // 160: , x   161: , x [ ]   162: , x [ N ]   163: , x [ ] = I   164: , x [ N ] = I   165: , x = I
    const bool hasInitializer = production >= 163;
    const bool hasSize = production == 162 || production == 164;
    auto i = hasInitializer ? pop<GLSLExpression>() : nullptr;
    auto n = hasSize ? pop<GLSLExpression>() : nullptr;
    auto l = pop<GLSLDeclarationList>();
    if ((hasInitializer && i == nullptr) || (hasSize && n == nullptr) || l == nullptr)
        return false;

    auto v = variable (3, production != 160 && production != 165, std::move (n), std::move (i));
    if (v == nullptr)
        return false;
    l->addVariable (v.release());
    return push (std::move (l));
}

bool Expansion::singleDeclaration (int production)
{
    // 166: T   167: T x   168: T x [ ]   169: T x [ N ]   170: T x [ ] = I   171: T x [ N ] = I   172: T x = I
    const bool hasInitializer = production >= 170;
    const bool hasSize = production == 169 || production == 171;
    auto i = hasInitializer ? pop<GLSLExpression>() : nullptr;
    auto n = hasSize ? pop<GLSLExpression>() : nullptr;
    auto t = pop<GLSLTypeSpecifier>();
    if ((hasInitializer && i == nullptr) || (hasSize && n == nullptr) || t == nullptr)
        return false;

    if (production == 166)
        return pushDeclarationList (std::move (t), anonymousVariable());
    return pushDeclarationList (std::move (t), variable (2, production != 167 && production != 172, std::move (n), std::move (i)));
}

bool Expansion::typeQualifier (bool hasStorage, bool hasInterpolation, bool hasLayout, bool isInvariant)
{
    // Operands lie on the stack in body order: the storage qualifier, written last, on top.
    auto s = hasStorage ? pop<GLSLStorageQualifier>() : nullptr;
    auto i = hasInterpolation ? pop<GLSLInterpolationQualifier>() : nullptr;
    auto l = hasLayout ? pop<GLSLLayoutQualifier>() : nullptr;
    if ((hasStorage && s == nullptr) || (hasInterpolation && i == nullptr) || (hasLayout && l == nullptr))
        return false;

    auto* qualifier = new GLSLTypeQualifier (s.get(), i.get(), l.get(), isInvariant);
    s.release();
    i.release();
    l.release();
    return push (qualifier);
}

} // namespace

bool expandGLSLParseTree (Parser& parser, int productionId, const std::vector<SymbolEntry*>& poppedEntries)
{
    if (productionId < 2 || ! glslParseTables.hasRule (productionId) || (int) poppedEntries.size() != glslParseTables.getRuleLength (productionId))
        return true;

    return Expansion (parser, poppedEntries).expand (productionId);
}

std::string expansionErrorMessage (int productionId)
{
    std::string cases;
    switch (productionId)
    {
        case 18:
        case 24:
            cases = "18, 24";
            break;
        case 19:
        case 20:
            cases = "19, 20";
            break;
        default:
            cases = std::to_string (productionId);
            break;
    }
    return "GLSLParser::expandParseTree(): error in case " + cases + "!";
}

} // namespace kglsl
