// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ExternalImageLayerGenerator.h"

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"

namespace vimor
{
// Derives from an image's pixel format whether the image has alpha, how that alpha is read and
// which gamma it carries. setImage hands the size to the base class and the format to
// applyPixelFormat, which refreshes the three results. What the user has enabled wins over what
// the format suggests, and childChanged handles the moments when one of these switches flips.
// gammaValue keeps a value while disabled, so getGammaValue returns it without looking at the
// switch.
void ExternalImageLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExternalImageLayerGenerator::interpretAlpha, "Option(OwnedPointer(AlphaInterpreter))", "interpretAlpha",
                { { "default", "{enabled=False}" }, { "displayAsParameterGroup", "False" } });
    c.variable (&ExternalImageLayerGenerator::gammaValue, "Option(GammaValue)", "gammaValue", { { "default", "{value=2.2}" } });
    c.readOnlyVariable (&ExternalImageLayerGenerator::alphaLayer, "Boolean", "alphaLayer", { { "advanced", "True" } });
}

ExternalImageLayerGenerator::ExternalImageLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

// interpretAlpha is a generic option, so its value has to be cast to reach the pointer that owns
// the interpreter. Null when the value is not such a pointer; both callers test for it.
qel::ObjectOwnedPointer* ExternalImageLayerGenerator::getInterpreterPointer() const
{
    return qel::dynamicCast<qel::ObjectOwnedPointer> (interpretAlpha.getValue());
}

void ExternalImageLayerGenerator::setImage (const qel::PixelSize& size, const graphics::PixelFormat& format)
{
    setExternalResolution (size);
    applyPixelFormat (format);
}

void ExternalImageLayerGenerator::applyPixelFormat (const graphics::PixelFormat& format)
{
    const bool a = format.hasAlpha();
    // Compared first, so that a new image with the same alpha state opens no transaction.
    if (alphaLayer.getValue() != a)
    {
        qel::VolatileTransactionBuilder guard (*this);
        alphaLayer.setValue (a);
    }
    // An enabled interpreter is the user's choice and stays; a disabled one is replaced only when
    // it does not fit the format.
    if (a && ! interpretAlpha.isEnabled())
        if (auto* pointer = getInterpreterPointer(); pointer != nullptr && ! alphaInterpreterMatchesPixelFormat (*pointer, format))
            setAlphaInterpreterForPixelFormat (*pointer, format);
    const auto type = format.getComponentType();
    const bool isFloat = type == qel::BufferComponentType::float16 || type == qel::BufferComponentType::float32;
    automaticGamma.setValue (isFloat ? 1.0 : 2.2);
    // While disabled, the value follows the automatic gamma: going from an integer format to
    // float16 turns 2.2 into 1.0, whereas an enabled 1.8 stays.
    if (! gammaValue.isEnabled() && gammaValue.get() != nullptr && gammaValue.get()->getValue() != automaticGamma.getValue())
        gammaValue.get()->setValue (automaticGamma.getValue());
}

const graphics::GammaValue* ExternalImageLayerGenerator::getGammaValue() const
{
    return gammaValue.get();
}

void ExternalImageLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &interpretAlpha && origin == &interpretAlpha.enabled && interpretAlpha.isEnabled() && ! switchingInterpreter)
        if (auto* pointer = getInterpreterPointer(); pointer != nullptr && qel::dynamicCast<StraightAlphaInterpreter> (pointer->get()) != nullptr)
        {
            // Keeps changes reported during the replacement from starting a second one.
            switchingInterpreter = true;
            setAlphaInterpreterClass (*pointer, qel::classOf<PremultipliedAlphaInterpreter>());
            switchingInterpreter = false;
        }
    // Drops the user's value, since getGammaValue would otherwise go on returning it.
    if (child == &gammaValue && origin == &gammaValue.enabled && ! gammaValue.isEnabled() && gammaValue.get() != nullptr)
        gammaValue.get()->setValue (automaticGamma.getValue());
    ExternalResolutionLayerGenerator::childChanged (child, origin);
}

bool ExternalImageLayerGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &interpretAlpha)
    {
        // Declared so that the visibility can follow alphaLayer when the next image changes it.
        declarator.declareDependency (const_cast<qel::Boolean*> (&alphaLayer));
        return alphaLayer.getValue();
    }
    return ExternalResolutionLayerGenerator::isVariableVisible (variable, declarator);
}

} // namespace vimor
