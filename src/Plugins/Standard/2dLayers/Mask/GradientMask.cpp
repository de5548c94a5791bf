// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/GradientMask.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
// Builds masks from 2D gradients and converts a gradient into such a mask, or into a layer
// modifier holding one. The gradient and its settings live in the mask's texture, so
// getMaskTexture has only inverse to copy. The conversions move the gradient instead of copying
// it: createGradientMask takes it out of the source pointer, and createMaskLayerModifier takes the
// mask only when it succeeds. If that second step fails, the converter hands the gradient back to
// the source.
void GradientMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    // GradientMask shares four variables by position, starting with this one, so the order and
    // number of these declarations must match the count it passes.
    c.variable (&GradientMaskTexture::type, "OwnedPointer(Gradient2d)", "type",
                { { "default", "=> 'Circular2dGradient void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    c.variable (&GradientMaskTexture::smoothness, "PositiveReal", "smoothness", { { "default", "2.0" }, { "minimum", "0.01" } });
    c.variable (&GradientMaskTexture::position, "Ellipse", "position");
    c.variable (&GradientMaskTexture::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ColorLevelFunction void" }, { "propagateChildrenChanges", "True" } });
}

GradientMaskTexture::GradientMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    position.center.setVector ({ 0.5f, 0.5f }, false);
    reportMissingDefaultClassOnce ("ColorLevelFunction", "ColorLevelFunction", "gradient masks start without level function");
}

GradientMaskTexture::~GradientMaskTexture()
{
    type.set (nullptr, false);
    function.set (nullptr, false);
}

//==============================================================================
void GradientMask::declareVariables (qel::DeclarationContext& c)
{
    // The texture's four, shared.
    declareVariablesOfClassFrom (c, "GradientMaskTexture", "type", 4);
}

GradientMask::GradientMask()
{
    texture.setParent (this);
}

Element* GradientMask::getGradient() const
{
    // Null when type is empty or holds something that is not an Element, so callers test the
    // result before using it; getMainSubElement passes the null on.
    return qel::dynamicCast<Element> (texture.type.get());
}

Texture* GradientMask::getMaskTexture (const LayerModifierInput&)
{
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

void GradientMask::collectUsedElements (HelpersHost& host)
{
    Mask::collectUsedElements (host);
    if (auto* gradient = getGradient())
        host.helper (gradient);
}

juce::String GradientMask::getDefaultLabel() const
{
    auto* gradient = getGradient();
    // A gradient named "Circular" gives "Circular Gradient Mask".
    return gradient != nullptr ? gradient->getFriendlyName() + " Gradient Mask" : juce::String ("Gradient Mask");
}

void GradientMask::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Declared even while the pointer is empty, so a dependency on type exists before there is a
    // gradient to ask for its own.
    declarator.declareDependency (&texture.type);
    if (auto* gradient = getGradient())
        gradient->declareVariableDependencies (declarator);
    Mask::declareVariableDependencies (declarator);
}

Element* GradientMask::getMainSubElement()
{
    return getGradient();
}

bool GradientMask::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    // Only the ellipse counts: a point inside it is a hit whatever the gradient's value there.
    return hitTestEllipse (texture.position, ray, hit);
}

//==============================================================================
GradientMask* createGradientMask (qel::ObjectOwnedPointer& source)
{
    auto* cls = qel::classOf<GradientMask>();
    auto* mask = cls != nullptr ? qel::dynamicCast<GradientMask> (cls->createObject (nullptr)) : nullptr;
    // Returns before source is released, so on failure the caller's pointer still owns its
    // gradient.
    if (mask == nullptr)
        return nullptr;
    // The release hands ownership straight to the mask, where the gradient takes the place of the
    // one created by default.
    mask->texture.type.set (source.release(), true);
    return mask;
}

Element* createMaskLayerModifier (Mask* mask)
{
    auto* cls = qel::findClassByName ("MaskLayerModifier");
    auto* modifier = cls != nullptr ? qel::dynamicCast<Element> (cls->createObject (nullptr)) : nullptr;
    // The list is looked up by name, so this gives null if the class is missing, or if its masks
    // variable is absent or not an owned vector.
    auto* masks = modifier != nullptr ? dynamic_cast<qel::ObjectOwnedVector*> (modifier->findVariable ("masks")) : nullptr;
    if (masks == nullptr)
    {
        // Deleting null does nothing, so one branch serves both a missing class and a missing
        // list. The mask has not been touched and stays with the caller.
        delete modifier;
        return nullptr;
    }
    // From here the modifier's list owns the mask, and the caller must not delete it.
    masks->append (mask, true);
    return modifier;
}

bool Gradient2dToMask::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    // Nothing to convert is a success, not a failure: target is emptied and the result is true.
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // The gradient moves under the new mask: the source pointer gives it up.
    auto* mask = createGradientMask (const_cast<qel::ObjectOwnedPointer&> (source));
    // On this path the gradient is still in source and target keeps what it held.
    if (mask == nullptr)
        return false;
    target.set (mask, true);
    return true;
}

bool Gradient2dToLayerModifier::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // The converter's signature makes source const, yet the gradient has to leave it, because two
    // owning pointers must not hold the same object.
    auto& pointer = const_cast<qel::ObjectOwnedPointer&> (source);
    auto* mask = createGradientMask (pointer);
    if (mask == nullptr)
        return false;
    auto* modifier = createMaskLayerModifier (mask);
    if (modifier == nullptr)
    {
        // Nothing moves on failure: the gradient goes back before the mask goes.
        pointer.set (mask->texture.type.release(), false);
        // The mask still belongs to this method, as no modifier took it. Its type was emptied by
        // the release above, so deleting it does not destroy the gradient just given back.
        delete mask;
        return false;
    }
    target.set (modifier, true);
    return true;
}

} // namespace vimor
