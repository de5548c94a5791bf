// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Color.h"

namespace qel
{
class DeclarationContext;
}

namespace graphics
{
class PixelFormat;
}

namespace vimor
{
/**
    How a leaf texture reads the alpha channel of its pixels; its shader structure decodes a
    sampled colour into straight alpha. Leaves pick the interpreter that matches their pixel
    format with setAlphaInterpreterForPixelFormat.

    @code
    if (! vimor::alphaInterpreterMatchesPixelFormat (leaf.alphaInterpreter, format))
        vimor::setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, format);
    @endcode
*/
class AlphaInterpreter : public qel::Object
{
    QEL_OBJECT (AlphaInterpreter, qel::Object)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** An interpreter of the given class. */
    explicit AlphaInterpreter (qel::Class* cls) : Object (cls) {}
};

/** Reads every pixel as opaque. */
class IgnoreAlphaInterpreter : public AlphaInterpreter
{
    QEL_OBJECT (IgnoreAlphaInterpreter, AlphaInterpreter)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    IgnoreAlphaInterpreter() : AlphaInterpreter (staticMetaClass) {}
};

/** Reads colours that are not premultiplied, unchanged. */
class StraightAlphaInterpreter : public AlphaInterpreter
{
    QEL_OBJECT (StraightAlphaInterpreter, AlphaInterpreter)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    StraightAlphaInterpreter() : AlphaInterpreter (staticMetaClass) {}
};

/** Un-premultiplies colours premultiplied over mattedWithColor; alpha 0 reads as (0, 0, 0, 0). */
class PremultipliedAlphaInterpreter : public AlphaInterpreter
{
    QEL_OBJECT (PremultipliedAlphaInterpreter, AlphaInterpreter)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mattedWithColor. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A black matte. */
    PremultipliedAlphaInterpreter();

    /** The colour the pixels were premultiplied over. */
    qel::Color mattedWithColor;
};

/** Gives the pointer a new interpreter of class cls, unless it holds one of exactly that class
    equal to the class's default object. */
void setAlphaInterpreterClass (qel::ObjectOwnedPointer& pointer, qel::Class* cls);

/** Ignore for a format without alpha, premultiplied for one with the premultiplied flag,
    straight otherwise (through setAlphaInterpreterClass). */
void setAlphaInterpreterForPixelFormat (qel::ObjectOwnedPointer& pointer, const graphics::PixelFormat& format);

/** Whether the pointer holds the interpreter setAlphaInterpreterForPixelFormat would choose (a
    premultiplied one with a black matte); false when it is empty. */
bool alphaInterpreterMatchesPixelFormat (const qel::ObjectOwnedPointer& pointer, const graphics::PixelFormat& format);

} // namespace vimor
