// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

#include <iomanip>
#include <sstream>
#include <utility>

namespace kglsl
{
// Implements the token classes that carry a symbol, a source position and, for some, a text.
// Lexers and parsers handle them through Token pointers, so copying goes through the virtual clone
// and class tests through the class mask. tokenText turns a token back into source text, falling
// back on the process-wide GLSL terminal map when the token has none.
Token::Token (int symbolToUse, int lineToUse, int columnToUse) noexcept
    : symbol (symbolToUse), line (lineToUse), column (columnToUse)
{
}

Token::~Token() = default;

Token* Token::clone() const
{
    return new Token (*this);
}

std::string Token::toString() const
{
    return "<ID = " + std::to_string (symbol) + ">";
}

GenericToken<std::string>::GenericToken (int symbolToUse, std::string text)
    : Token (symbolToUse), value (std::move (text))
{
}

GenericToken<std::string>::~GenericToken() = default;

Token* GenericToken<std::string>::clone() const
{
    return new GenericToken (*this);
}

std::string GenericToken<std::string>::toString() const
{
    return "<" + value + ", ID = " + std::to_string (symbol) + ">";
}

StringGenericToken::StringGenericToken (int symbolToUse, std::string text)
    : GenericToken (symbolToUse, std::move (text))
{
}

StringGenericToken::~StringGenericToken() = default;

Token* StringGenericToken::clone() const
{
    // Each class overrides clone to construct its own type; an inherited version would build a
    // base object and lose the class mask.
    return new StringGenericToken (*this);
}

static std::string formatComputedConstant (float number)
{
    if (number == 0.0f)
        return "0.0";

    if (number == 1.0f)
        return "1.0";

    std::ostringstream text;
    text.imbue (std::locale::classic()); // a decimal point whatever the global locale
    // Nine decimals show the float's stored value, so 0.1f becomes "0.100000001".
    text << std::fixed << std::setprecision (9) << static_cast<double> (number);
    return text.str();
}

ConstantToken::ConstantToken (int symbolToUse, std::string text, int numberKindToUse, int radixToUse)
    : GenericToken (symbolToUse, std::move (text)), numberKind (numberKindToUse), radix (radixToUse)
{
}

ConstantToken::ConstantToken (int symbolToUse, float number)
    : GenericToken (symbolToUse, formatComputedConstant (number)), numberKind (floatingNumber), radix (decimal)
{
}

ConstantToken::~ConstantToken() = default;

Token* ConstantToken::clone() const
{
    // Copying as a ConstantToken is what keeps numberKind and radix.
    return new ConstantToken (*this);
}

AnnotationToken::AnnotationToken (int symbolToUse, int lineToUse, int columnToUse) noexcept
    : Token (symbolToUse, lineToUse, columnToUse)
{
}

AnnotationToken::~AnnotationToken() = default;

Token* AnnotationToken::clone() const
{
    return new AnnotationToken (*this);
}

std::string tokenText (const Token* token)
{
    if (token == nullptr)
        return {};

    // The test also accepts derived classes, whose masks include the base's bit: a ConstantToken
    // has mask 1 + 2 + 8 = 11, which contains the 2 tested here.
    if (auto* text = token->as<GenericToken<std::string>>())
        return text->value;

    // The symbol is read as a GLSL terminal number; one the map does not know gives an empty text.
    return getGLSLTerminals().getTerminalName (token->symbol);
}
} // namespace kglsl
