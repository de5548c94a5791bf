// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"

namespace vimor
{
/**
    An element of class Base that stands for another element of class T: it holds a referencer,
    its first own variable "referencer" (of class Referencer(T)), and passes its element
    operations to it.

    The template is not registered: a concrete reference class derives from it, declares the
    referencer first and names its element base as its base-class expression.

    @code
    class ReferenceLight : public vimor::ReferenceElement<Light, Light>
    {
        QEL_OBJECT (ReferenceLight, Light)
    public:
        static void declareVariables (qel::DeclarationContext& c)
        {
            c.variable (&ReferenceLight::referencer, "Referencer(Light)", "referencer");
        }
    };
    @endcode
*/
template <class T, class Base>
class ReferenceElement : public Base
{
public:
    /** An empty reference (the concrete class declares and parents it). */
    ReferenceElement() = default;

    /** The referencer's address resolved to another element: calls onReferencedElementChanged;
        then the base's. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (child == &referencer && origin == &referencer.address.target)
            onReferencedElementChanged();
        Base::childChanged (child, origin);
    }

    /** The base's intensity; without one, the reference's "intensity" or "opacity" dynamic variable. */
    qel::Percentage* getIntensityVariable() const override
    {
        if (auto* own = Base::getIntensityVariable())
            return own;
        return dynamic_cast<qel::Percentage*> (referencer.findIntensityDynamicVariable());
    }

    /** The base's cue transport; without one, the reference's cue-transport dynamic variable. */
    qel::Object* findCueTransport() override
    {
        if (auto* own = Base::findCueTransport())
            return own;
        return referencer.findCueTransportDynamicVariable();
    }

    /** The address's file path and target and the shared flag; then what the element holding the
        designated slot and the referenced element depend on (once: a cycle of references stops at
        the second visit); then the base's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override
    {
        auto& address = referencer.address;
        declarator.declareDependency (&address.file.path);
        declarator.declareDependency (&address.target);
        declarator.declareDependency (&referencer.shared);
        if (auto* referenced = referencer.acquireReferencedElement (true))
        {
            if (auto* holder = findElementHolding (address.elementPointer.get()); holder != nullptr && holder != this)
                holder->declareVariableDependencies (declarator);
            referenced->declareVariableDependencies (declarator);
            referencer.releaseReferencedElement();
        }
        Base::declareVariableDependencies (declarator);
    }

    /** The referenced element's content version + 1, plus the base's. */
    std::int64_t computeContentVersion() override { return referencer.computeReferencedContentVersion() + Base::computeContentVersion(); }

    /** Updates the referenced element for this frame, then the base's post-update. */
    void postUpdate (FrameInformation& frame) override
    {
        referencer.updateReferencedElement (frame);
        Base::postUpdate (frame);
    }

    /** The referencer's check (the file is checked while the element is active), then the base's. */
    bool checkValidity (qel::SuccessStatus& result) override { return referencer.checkValidity (result, this->isActive()) && Base::checkValidity (result); }

    /** The referencer's text: "[address]", or "[[address]]" when shared. */
    juce::String getDefaultLabel() const override { return referencer.toString(); }

    /** Preloads the referenced element, then the base; true when both succeed. */
    bool preload() override
    {
        const bool referenced = referencer.preloadReferencedElement();
        const bool own = Base::preload();
        return referenced && own;
    }

    /** Unloads the base, then the referenced element. */
    void unload() override
    {
        Base::unload();
        referencer.unloadReferencedElement();
    }

    /** Activates the referenced element. */
    bool activate() override { return referencer.activateReferencedElement(); }

    /** Deactivates the referenced element. */
    void deactivate() override { referencer.deactivateReferencedElement(); }

    /** Called when the address's target changes; nothing here. */
    virtual void onReferencedElementChanged() {}

    /** The reference to the element of class T. */
    Referencer<T> referencer;

private:
    static Element* findElementHolding (qel::Object* slot)
    {
        for (auto* object = slot != nullptr ? slot->getParent() : nullptr; object != nullptr; object = object->getParent())
            if (auto* element = dynamic_cast<Element*> (object))
                return element;
        return nullptr;
    }
};

} // namespace vimor
