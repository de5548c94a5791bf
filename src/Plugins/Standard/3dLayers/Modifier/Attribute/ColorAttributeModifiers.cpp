// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
// Implements the modifiers that blend a colour, a gradient, a texture, an opacity or an exposure
// into the vertex colour. The vertex modifiers declare their variables with default texts, and
// their constructors parent the members and set matching start values where needed.
// ColorizeFunctionNodeModifier sits in front of its hosted modifier: it prepares the mask before
// handing the modifier out, and redirects an older variable into the hosted gradient when loading.
void ColorizeVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorizeVertexModifier::color, "ColorWithAlpha", "color", { { "default", "{red=1.0, green=1.0, blue=1.0, alpha=1.0}" }, { "oftenAnimated", "True" } });
}

ColorizeVertexModifier::ColorizeVertexModifier() : AttributeVertexModifier (staticMetaClass), color (1.0, 1.0, 1.0, 1.0)
{
    // Only color is parented here, together with its components; the base constructor has already
    // dealt with blendingMode.
    color.setParentRecursively (this);
}

//==============================================================================
void ColorizeFunctionVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorizeFunctionVertexModifier::mask, "OwnedPointer(VertexMask)", "mask", { { "default", "=> 'RandomVertexMask void" }, { "displayInElementTree", "True" } });
    c.variable (&ColorizeFunctionVertexModifier::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'TritoneColorFunction void" } });
}

ColorizeFunctionVertexModifier::ColorizeFunctionVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ColorizeFunctionVertexModifier::~ColorizeFunctionVertexModifier()
{
    // Emptied in the destructor body, while the members and the base part still exist; C++
    // destroys those only after the body ends.
    mask.set (nullptr, false);
    gradient.set (nullptr, false);
}

//==============================================================================
VertexModifier* ColorizeFunctionNodeModifier::getVertexModifier (Geometry& geometry)
{
    // The cast gives null both when nothing is hosted and when the hosted object is of another
    // class, so these cases and an empty mask all end in the single null test below.
    auto* hosted = dynamic_cast<ColorizeFunctionVertexModifier*> (getShader());
    auto* mask = hosted != nullptr ? hosted->mask.get() : nullptr;
    // The mask is prepared against this geometry on each call, before the base class is asked, so
    // a refusal leaves the base untouched and the caller gets no modifier.
    if (mask == nullptr || ! mask->prepare (&geometry))
        return nullptr;
    return ShaderVertexNodeModifier::getVertexModifier (geometry);
}

bool ColorizeFunctionNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The older data stores "function" on the node modifier, while the value now lives in the
    // hosted object's gradient. Other names take the usual path.
    if (name != "function")
        return ShaderVertexNodeModifier::loadVariable (importer, name);
    auto* hosted = dynamic_cast<ColorizeFunctionVertexModifier*> (getShader());
    const auto* state = importer.getCurrentState();
    // A missing state counts as void, so it passes the type test below and goes on to the
    // gradient's own load.
    const auto type = state != nullptr ? state->getType() : qel::State::Type::voidType;
    if (hosted == nullptr || (type != qel::State::Type::ownedPointerType && type != qel::State::Type::voidType))
    {
        importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Expected a colour function for \"function\"");
        // The result is true although nothing was loaded: the problem is reported as a warning,
        // and gradient keeps what it held.
        return true;
    }
    // The pointer checks the class of what it loads against its own target.
    return hosted->gradient.load (importer);
}

//==============================================================================
void ColorizeTextureVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // This class derives from TextureBasedVertexModifier, not AttributeVertexModifier, so it has
    // to declare blendingMode itself. The default here and the initializer in the header must stay
    // equal.
    c.variable (&ColorizeTextureVertexModifier::blendingMode, "MaskBlendingMode", "blendingMode", { { "default", "\"multiply\"" } });
}

ColorizeTextureVertexModifier::ColorizeTextureVertexModifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void OpacityVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OpacityVertexModifier::opacity, "OwnedPointer(VertexMask)", "opacity", { { "default", "=> 'FunctionVertexMask void" }, { "displayInElementTree", "True" } });
}

OpacityVertexModifier::OpacityVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

OpacityVertexModifier::~OpacityVertexModifier()
{
    opacity.set (nullptr, false);
}

//==============================================================================
void ExposureVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // Changes only the default of the inherited variable; the variable itself is declared by the
    // base class.
    c.variableAttribute ("blendingMode", "default", "\"add\"");
    c.variable (&ExposureVertexModifier::exposure, "Real", "exposure", { { "oftenAnimated", "True" }, { "minimum", "-20.0" }, { "maximum", "20.0" } });
    c.variable (&ExposureVertexModifier::offset, "SignedPercentage", "offset", { { "oftenAnimated", "True" } });
    c.variable (&ExposureVertexModifier::gamma, "GammaCorrection", "gamma", { { "default", "{red = 1.0, green = 1.0, blue = 1.0}" } });
}

ExposureVertexModifier::ExposureVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    // The base initializer has already chosen multiply, so the value is replaced here to agree
    // with the "add" declared above. Change the two together.
    blendingMode.setValue (MaskBlendingMode::add);
    qel::parentDeclaredMembers (*this);
    gamma.setParentRecursively (this);
}

} // namespace vimor
