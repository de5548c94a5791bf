// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Isf/IsfValues.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Implements the values behind ISF inputs: an event that reads as true only in the frame it fired,
// a vector that clamps itself to its holder's bounds, and two canvas positions that flip y when
// exchanged with a Vector2d. Each conversion handles its one special type first and passes other
// types to the base class. The results depend on where the object sits: the event looks up its
// parents for a frame number, the vector reads its holder's attributes, and the pixel position
// needs a canvas height.
IsfEvent::IsfEvent()
{
    setClass (staticMetaClass);
}

int IsfEvent::currentFrameNumber (qel::Object& object)
{
    // Off the rendering thread the search is skipped altogether; 0 is also the answer when no
    // context is found below.
    if (! isRenderingServiceThread())
        return 0;
    // The nearest element knows the engine it is bound to.
    RenderingContext* context = nullptr;
    // The walk starts at the object itself and goes on past elements that return no context, so an
    // unbound element does not end the search.
    for (auto* o = &object; o != nullptr && context == nullptr; o = o->getParent())
        if (auto* element = qel::dynamicCast<Element> (o))
            context = element->getRenderingContext();
    if (context == nullptr)
        context = findRenderingContext (&object, nullptr);
    return context != nullptr ? context->getFrameInformation().getNumber() : 0;
}

void IsfEvent::onChanged()
{
    // Stored before the base call, so code reached from Trigger::onChanged that converts this
    // event already compares against the new frame.
    triggerFrame = currentFrameNumber (*this);
    Trigger::onChanged();
}

bool IsfEvent::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const qel::Boolean*> (&target) != nullptr || Trigger::canConvertTo (target);
}

void IsfEvent::convertTo (qel::Object& target) const
{
    if (auto* boolean = dynamic_cast<qel::Boolean*> (&target))
    {
        // Nothing has to reset the event: fired in frame 120, it gives true while the current
        // frame is 120 and false from frame 121 on. The cast only meets the parameter type of
        // currentFrameNumber.
        boolean->setValue (triggerFrame == currentFrameNumber (const_cast<IsfEvent&> (*this)), true);
        return;
    }
    Trigger::convertTo (target);
}

//==============================================================================
IsfVector2d::IsfVector2d()
{
    setClass (staticMetaClass);
}

void IsfVector2d::childChanged (qel::Object* child, qel::Object* origin)
{
    auto* holder = getParent();
    // The flag stops recursion: the setValue calls below can lead back here, and such a nested
    // call must skip the clamping and go straight to the base class. A vector without a holder has
    // no bounds to read.
    if (! clamping && holder != nullptr && (child == &x || child == &y))
        if (auto* signature = holder->findVariableSignatureOf (this))
        {
            clamping = true;
            auto& component = child == &x ? x : y;
            const char* axis = child == &x ? "x" : "y";
            // Gives the x or y part of a bound, or null when the attribute is absent or that part
            // is not a real; null leaves that side unlimited.
            const auto bound = [&] (const char* attribute) -> const qel::State* {
                auto* pair = signature->getAttributes().findState (attribute);
                auto* value = pair != nullptr ? pair->findVariable (axis).get() : nullptr;
                return value != nullptr && value->getType() == qel::State::Type::realType ? value : nullptr;
            };
            if (auto* minimum = bound ("minimum"); minimum != nullptr && component.getValue() < minimum->getReal())
                component.setValue (minimum->getReal(), true);
            // Tested after the minimum, on the value as already corrected. With bounds 0 and 10, a
            // component set to 12 becomes 10 and one set to -3 becomes 0.
            if (auto* maximum = bound ("maximum"); maximum != nullptr && component.getValue() > maximum->getReal())
                component.setValue (maximum->getReal(), true);
            clamping = false;
        }
    // Called last, so the base class handles the change with the component already inside its
    // bounds.
    Vector2d::childChanged (child, origin);
}

//==============================================================================
IsfCanvas2dPosition::IsfCanvas2dPosition()
{
    setClass (staticMetaClass);
}

void IsfCanvas2dPosition::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
    {
        const auto v = getVector();
        // Canvas (0.2, 0.25), a quarter down from the top, reads as (0.2, 0.75).
        vector->setValue (v.x, 1.0 - v.y, true);
        return;
    }
    Canvas2dPosition::convertTo (target);
}

void IsfCanvas2dPosition::convertFrom (const qel::Object& source)
{
    if (auto* vector = dynamic_cast<const graphics::Vector2d*> (&source))
    {
        const auto v = vector->getVector();
        // The same flip as in convertTo; it is its own inverse, so a value sent out and back keeps
        // its y apart from rounding.
        setVector ({ v.x, 1.0f - v.y });
        return;
    }
    Canvas2dPosition::convertFrom (source);
}

//==============================================================================
namespace
{
float canvasHeightInPixels (const qel::Object& value)
{
    auto* self = const_cast<qel::Object*> (&value);
    // Looked up at each call and not stored, so the pixel flip follows the canvas's present
    // height.
    return findCanvas (self)->getSizeInUnit (CanvasUnit::pixels).y;
}
} // namespace

IsfPixelsCanvas2dPosition::IsfPixelsCanvas2dPosition()
{
    setClass (staticMetaClass);
}

void IsfPixelsCanvas2dPosition::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
    {
        auto& self = const_cast<IsfPixelsCanvas2dPosition&> (*this);
        const double height = canvasHeightInPixels (*this);
        // On a canvas 1080 pixels high, y = 200 from the top goes out as 880 from the bottom.
        vector->setValue (self.x.getPixelValue(), height - self.y.getPixelValue(), true);
        return;
    }
    Canvas2dPosition::convertTo (target);
}

void IsfPixelsCanvas2dPosition::convertFrom (const qel::Object& source)
{
    if (auto* vector = dynamic_cast<const graphics::Vector2d*> (&source))
    {
        const auto v = vector->getVector();
        const double height = canvasHeightInPixels (*this);
        x.setPixelValue (v.x);
        y.setPixelValue (height - v.y);
        return;
    }
    Canvas2dPosition::convertFrom (source);
}

void IsfPixelsCanvas2dPosition::copyTo (qel::Object& target) const
{
    Canvas2dPosition::copyTo (target);
    // The base copy does not cover the two file fields, so they are carried over here, and only
    // when the target is of this class too.
    if (auto* other = dynamic_cast<IsfPixelsCanvas2dPosition*> (&target); other != nullptr && other != this)
    {
        other->filePixels = filePixels;
        other->filePixelsSet = filePixelsSet;
    }
}

void IsfPixelsCanvas2dPosition::setFilePixels (const glm::vec2& pixels)
{
    // No canvas height is used here: unlike in convertFrom, y goes in unflipped. The flag tells a
    // written (0, 0) from the initial one.
    filePixels = pixels;
    filePixelsSet = true;
    x.setPixelValue (pixels.x);
    y.setPixelValue (pixels.y);
}

//==============================================================================
void IsfShaderType::addValues (qel::EnumerationClass& cls)
{
    // Each name is tied to its enumerator explicitly, so the order of these calls does not decide
    // the numbers.
    cls.addValue ("unknown", unknown);
    cls.addValue ("generator", generator);
    cls.addValue ("modifier", modifier);
}

} // namespace vimor
