// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/Tool.h"

namespace vimor
{
/**
    A tool that owns one element, its content, so that several places can use it; it exposes the
    content to its owner. Documents use the classes "SharedElement(X)" of the generator
    "SharedElement", whose content is an owned pointer to an X.

    @code
    auto* cls = qel::findClassByName ("SharedElement(LayerGenerator)");
    auto* shared = static_cast<vimor::SharedElement*> (cls->createObject (nullptr));
    shared->content.set (generator, true);
    @endcode
*/
class SharedElement : public ExposableTool
{
    QEL_OBJECT (SharedElement, ExposableTool)

public:
    /** No content. */
    SharedElement();
    /** Deletes the content. */
    ~SharedElement() override;

    /** The visitor's visitSharedElement. */
    void accept (ElementVisitor& visitor) override;
    /** The content's; null without content. */
    qel::Percentage* getIntensityVariable() const override;
    /** The content's main sub-element; null without content. */
    Element* getMainSubElement() override;
    /** The element's dependencies, then content. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's check; valid without content; otherwise the content's own status. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The content's friendly name; without content the friendly name of the class named by the
        class attribute content, else the element's default label. */
    juce::String getDefaultLabel() const override;
    /** content. */
    qel::Object* getExposedObject() override;
    /** Null. */
    qel::Object* getExposedValueObject() override;

    /** The content as an element; null. */
    Element* getContentElement() const;

    /** The shared element, owned. */
    qel::ObjectOwnedPointer content;
};

/** Makes the classes SharedElement(X): base SharedElement, class attribute mainValue "content",
    variable content : OwnedPointer(content). */
class SharedElementClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class SharedElementClass;
    /** A new SharedElement(X) class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter content, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
