// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Ties each way of decoding a texture's alpha to its shader source and picks the one that suits a
// pixel format. The choice is made in one place, interpreterClassFor, which both the setter and
// the match test use, so the two agree on the class. The setter replaces the object in the
// caller's owning pointer, while the test only reads it.
void AlphaInterpreter::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "AlphaInterpreter.kglsl");
}

void IgnoreAlphaInterpreter::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "IgnoreAlphaInterpreter.kglsl");
}

void StraightAlphaInterpreter::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "StraightAlphaInterpreter.kglsl");
}

void PremultipliedAlphaInterpreter::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "PremultipliedAlphaInterpreter.kglsl");
}

void PremultipliedAlphaInterpreter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PremultipliedAlphaInterpreter::mattedWithColor, "Color", "mattedWithColor");
}

PremultipliedAlphaInterpreter::PremultipliedAlphaInterpreter() : AlphaInterpreter (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void setAlphaInterpreterClass (qel::ObjectOwnedPointer& pointer, qel::Class* cls)
{
    // A null class leaves the pointer as it was; it does not empty it.
    if (cls == nullptr)
        return;
    // The same class is not enough to keep the object: a premultiplied interpreter with a changed
    // matte is replaced by a fresh one. Without a default object to compare with, the interpreter
    // is replaced too.
    if (auto* current = pointer.get(); current != nullptr && current->getClass() == cls)
        if (auto* prototype = cls->getDefaultObject(); prototype != nullptr && current->equals (*prototype))
            return;
    pointer.set (cls->createObject (nullptr), true);
}

namespace
{
qel::Class* interpreterClassFor (const graphics::PixelFormat& format)
{
    // Tested first, so a format without alpha is read as opaque even if its premultiplied flag is
    // set.
    if (! format.hasAlpha())
        return IgnoreAlphaInterpreter::staticMetaClass;
    if (format.hasFlag (graphics::PixelFormat::premultipliedAlpha))
        return PremultipliedAlphaInterpreter::staticMetaClass;
    return StraightAlphaInterpreter::staticMetaClass;
}
} // namespace

void setAlphaInterpreterForPixelFormat (qel::ObjectOwnedPointer& pointer, const graphics::PixelFormat& format)
{
    setAlphaInterpreterClass (pointer, interpreterClassFor (format));
}

bool alphaInterpreterMatchesPixelFormat (const qel::ObjectOwnedPointer& pointer, const graphics::PixelFormat& format)
{
    auto* current = pointer.get();
    if (current == nullptr || current->getClass() != interpreterClassFor (format))
        return false;
    // The matte changes the decoding, so the right class with a matte other than black still does
    // not match.
    if (auto* premultiplied = dynamic_cast<PremultipliedAlphaInterpreter*> (current))
        return premultiplied->mattedWithColor.isBlack();
    return true;
}

} // namespace vimor
