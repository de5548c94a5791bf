// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <string>

namespace kglsl
{
/**
    One terminal of a shader grammar (the GLSL grammar or the preprocessor grammar).

    A bare Token carries no text: operators, punctuation and marker tokens, whose text
    follows from the symbol (see tokenText). Tokens are heap objects with one owner each;
    nodes keep clones of the tokens they were built from.

    Class tests go through as<T>() (a bit test, no RTTI):
    @code
    if (auto* name = token->as<StringGenericToken>())
        use (name->value);
    @endcode
*/
class Token
{
public:
    /** Class bit of this class; see as(). */
    static constexpr std::uint32_t classBit = 1u << 0;
    /** Class bits of this class and its bases. */
    static constexpr std::uint32_t classMask = classBit;

    /** A token of the given grammar symbol; line and column are 0 for tokens built by code. */
    explicit Token (int symbol, int line = 0, int column = 0) noexcept;
    virtual ~Token();

    /** A new token of the same class with every field copied; the caller owns it. */
    virtual Token* clone() const;

    /** Debug text: "<ID = 33>" for a bare token. */
    virtual std::string toString() const;

    /** The class bits of the object's dynamic class. */
    virtual std::uint32_t getClassMask() const noexcept { return classMask; }

    /** This token as a T, or null when it is of another class. */
    template <typename T>
    T* as() noexcept
    {
        return (getClassMask() & T::classBit) != 0 ? static_cast<T*> (this) : nullptr;
    }

    /** This token as a T, or null when it is of another class. */
    template <typename T>
    const T* as() const noexcept
    {
        return (getClassMask() & T::classBit) != 0 ? static_cast<const T*> (this) : nullptr;
    }

    /** Tokens compare by symbol only; text, line and column are ignored. */
    bool operator== (const Token& other) const noexcept { return symbol == other.symbol; }
    /** Tokens compare by symbol only. */
    bool operator!= (const Token& other) const noexcept { return symbol != other.symbol; }

    /** The terminal's symbol number in its grammar. */
    int symbol = 0;
    /** Source line of the token's first character (from 1); 0 for tokens built by code. */
    int line = 0;
    /** The lexer's column counter when the token started; 0 for tokens built by code. */
    int column = 0;

protected:
    Token (const Token&) = default;
    Token& operator= (const Token&) = default;
};

/** A token that carries a value; only the text instance GenericToken<std::string> exists. */
template <typename ValueType>
class GenericToken;

/** A token with a text: the base of name tokens and numeric constants. */
template <>
class GenericToken<std::string> : public Token
{
public:
    /** Class bit of this class; see Token::as(). */
    static constexpr std::uint32_t classBit = 1u << 1;
    /** Class bits of this class and its bases. */
    static constexpr std::uint32_t classMask = Token::classMask | classBit;

    /** A token of the given symbol and text, line and column 0. */
    GenericToken (int symbol, std::string text);
    GenericToken (const GenericToken&) = default;
    GenericToken& operator= (const GenericToken&) = default;
    ~GenericToken() override;

    /** A copy of the same class. */
    Token* clone() const override;
    /** Debug text: "<x, ID = 142>". */
    std::string toString() const override;
    /** @see Token::getClassMask */
    std::uint32_t getClassMask() const noexcept override { return classMask; }

    /** The token's text as written in the source, or as given by the code that made it. */
    std::string value;
};

/**
    A token whose text is a name: identifiers, type names, field selections, keyword
    prototypes of a terminal map and unknown characters.
*/
class StringGenericToken : public GenericToken<std::string>
{
public:
    /** Class bit of this class; see Token::as(). */
    static constexpr std::uint32_t classBit = 1u << 2;
    /** Class bits of this class and its bases. */
    static constexpr std::uint32_t classMask = GenericToken<std::string>::classMask | classBit;

    /** A name token of the given symbol and text, line and column 0. */
    StringGenericToken (int symbol, std::string text);
    StringGenericToken (const StringGenericToken&) = default;
    StringGenericToken& operator= (const StringGenericToken&) = default;
    ~StringGenericToken() override;

    /** A copy that is again a StringGenericToken. */
    Token* clone() const override;
    /** @see Token::getClassMask */
    std::uint32_t getClassMask() const noexcept override { return classMask; }
};

/** A numeric literal; value is its text as written. */
class ConstantToken : public GenericToken<std::string>
{
public:
    /** Class bit of this class; see Token::as(). */
    static constexpr std::uint32_t classBit = 1u << 3;
    /** Class bits of this class and its bases. */
    static constexpr std::uint32_t classMask = GenericToken<std::string>::classMask | classBit;

    /** Values of numberKind. */
    enum NumberKind : int
    {
        integerNumber = 0,
        unsignedNumber = 1,
        floatingNumber = 2,
        /** A preprocessing number that is no literal ("09", "1x"); only the preprocessor keeps one. */
        malformedNumber = 3
    };

    /** Values of radix. */
    enum Radix : int
    {
        octal = 0,
        decimal = 1,
        hexadecimal = 2
    };

    /** A literal with the given text and classification, line and column 0. */
    ConstantToken (int symbol, std::string text, int numberKind, int radix);

    /**
        A floating decimal literal for a computed value: "0.0" for zero (also -0.0), "1.0"
        for one, else the value in fixed notation with nine decimals ("0.500000000").
    */
    ConstantToken (int symbol, float number);

    ConstantToken (const ConstantToken&) = default;
    ConstantToken& operator= (const ConstantToken&) = default;
    ~ConstantToken() override;

    /** A copy that keeps numberKind and radix. */
    Token* clone() const override;
    /** @see Token::getClassMask */
    std::uint32_t getClassMask() const noexcept override { return classMask; }

    /** integerNumber, unsignedNumber (suffix u) or floatingNumber (a '.', an exponent or suffix f). */
    int numberKind = integerNumber;
    /** octal (leading 0), decimal or hexadecimal (leading 0x). */
    int radix = decimal;
};

/** The token class of source annotations; no lexer creates one. */
class AnnotationToken : public Token
{
public:
    /** Class bit of this class; see Token::as(). */
    static constexpr std::uint32_t classBit = 1u << 4;
    /** Class bits of this class and its bases. */
    static constexpr std::uint32_t classMask = Token::classMask | classBit;

    /** An annotation token of the given symbol. */
    explicit AnnotationToken (int symbol, int line = 0, int column = 0) noexcept;
    AnnotationToken (const AnnotationToken&) = default;
    AnnotationToken& operator= (const AnnotationToken&) = default;
    ~AnnotationToken() override;

    /** A copy of the same class. */
    Token* clone() const override;
    /** @see Token::getClassMask */
    std::uint32_t getClassMask() const noexcept override { return classMask; }
};

/**
    The text of a token: the text of a text token, else the GLSL terminal name of its symbol
    (so "+" for a plus token, "float" for a float keyword); empty for no token.
*/
std::string tokenText (const Token* token);
} // namespace kglsl
