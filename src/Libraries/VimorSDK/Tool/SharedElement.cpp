// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/SharedElement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"

namespace vimor
{
// Forwards element queries to one owned content object and supplies the generated classes named
// SharedElement(X). Intensity, main sub-element and validity go through getContentElement, so
// content that is missing or is not an Element counts as absent there. Every generated class
// creates the same C++ type; X exists only in the generated class. That class fills its accessor
// list while declaring variables and later reads variables back through the same list.
SharedElement::SharedElement()
{
    qel::parentDeclaredMembers (*this);
}

SharedElement::~SharedElement()
{
    // Runs before the base destructors, so the content is released while this object is still a
    // SharedElement.
    content.set (nullptr, false);
}

Element* SharedElement::getContentElement() const
{
    return qel::dynamicCast<Element> (content.get());
}

void SharedElement::accept (ElementVisitor& visitor)
{
    visitor.visitSharedElement (*this);
}

qel::Percentage* SharedElement::getIntensityVariable() const
{
    auto* element = getContentElement();
    return element != nullptr ? element->getIntensityVariable() : nullptr;
}

Element* SharedElement::getMainSubElement()
{
    auto* element = getContentElement();
    return element != nullptr ? element->getMainSubElement() : nullptr;
}

void SharedElement::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    ExposableTool::declareVariableDependencies (declarator);
    declarator.declareDependency (&content);
}

bool SharedElement::checkValidity (qel::SuccessStatus& result)
{
    if (! ExposableTool::checkValidity (result))
        return false;
    auto* element = getContentElement();
    if (element == nullptr)
        return true;
    // Takes over the status stored in the content instead of calling the content's own
    // checkValidity. Without an Element as content, the result of the base check stands.
    element->status.copyTo (result);
    return result.isSuccess();
}

juce::String SharedElement::getDefaultLabel() const
{
    // Reads the pointer directly, so content that is not an Element still gives a label. An empty
    // SharedElement(LayerGenerator) goes on to the class attribute and is labelled with
    // LayerGenerator's friendly name.
    if (auto* object = content.get())
        return object->getFriendlyName();
    if (auto* cls = getClass())
        if (auto* contentClass = cls->getClassAttribute ("content", nullptr))
            return contentClass->getFriendlyName();
    return ExposableTool::getDefaultLabel();
}

qel::Object* SharedElement::getExposedObject()
{
    // The pointer member itself, not its target, so this is non-null even without content.
    return &content;
}

qel::Object* SharedElement::getExposedValueObject()
{
    return nullptr;
}

//==============================================================================
class SharedElementClassGenerator::SharedElementClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("SharedElement"); }
    qel::Object* createInstance() const override { return new SharedElement(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::DeclarationContext c (*this, context, nullptr);
        c.attribute ("mainValue", "\"content\"");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // Declaring again must not append to old accessors, because getVariable finds them by
        // index.
        accessors.clear();
        qel::DeclarationContext c (*this, context, &accessors);
        c.variable (&SharedElement::content, "OwnedPointer(content)", "content");
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        return getVariableThroughAccessors (object, index, accessors);
    }

private:
    std::vector<qel::VariableAccessor> accessors;
};

qel::TemplateGeneratedClass* SharedElementClassGenerator::createGeneratedClass()
{
    return new SharedElementClass();
}

void SharedElementClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("content", "Object");
}

} // namespace vimor
