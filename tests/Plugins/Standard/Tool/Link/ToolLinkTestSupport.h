// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The tool plugin's links in the link fixture: a source of any value and a fixture with the
// plugin's classes, an engine and a "rendering" service whose thread is the test's own.
#pragma once

#include "../ToolTestSupport.h"

#include "Libraries/VimorSDK/Tool/LinkTestSupport.h"

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"

#include <cmath>

namespace toolLinkTestSupport
{
using linkTestSupport::make;
using linkTestSupport::TestLinkTarget;

/** A source answering a copy of whatever value it was given; nothing until then. */
class AnyValueSource : public vimor::LinkSource
{
    QEL_OBJECT (AnyValueSource, vimor::LinkSource)

public:
    ~AnyValueSource() override { value.set (nullptr, false); }
    qel::Class* getValueClass() override { return value.get() != nullptr ? value.get()->getClass() : nullptr; }
    const qel::Object* getValue (vimor::FrameInformation&) override { return value.get(); }
    void sendValueToDevice (const qel::Object&) override {}

    qel::ObjectOwnedPointer value;
};

/** An element whose intensity is its opacity. */
class FadingElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (FadingElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&FadingElement::opacity, "Percentage", "opacity", { { "default", "1.0" } }); }
    FadingElement() { opacity.setParent (this); }

    qel::Percentage opacity { 1.0 };
};

class ToolLinkTestLibrary : public qel::Library
{
public:
    ToolLinkTestLibrary()
    {
        qel::declareClass<AnyValueSource> (*this, "AnyValueSource", "LinkSource");
        qel::declareClass<FadingElement> (*this, "FadingElement", "AnnotatedElement");
    }
    ~ToolLinkTestLibrary() override
    {
        removeClass (qel::classOf<FadingElement>());
        removeClass (qel::classOf<AnyValueSource>());
    }
    juce::String getName() const override { return "ToolLinkTests"; }
};

/** The link fixture with the tool plugin loaded. The plugin stays loaded after the suite. */
class ToolLinkFixture : public linkTestSupport::LinkFixture
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        linkTestSupport::ensureLinkClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("ToolLinkTests") == nullptr)
            top.addChildLibrary (new ToolLinkTestLibrary());
    }
    static void TearDownTestSuite()
    {
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("ToolLinkTests");
        top.removeChildLibrary ("LinkTests");
    }

    /** A new object of the named class; null when there is no such class. */
    template <class T>
    static T* create (const juce::String& className)
    {
        auto* cls = qel::findClassByName (className);
        return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
    }

    /** A new object of the named class holding the value (any class with a real value). */
    static qel::Object* valueOf (const juce::String& className, double value)
    {
        auto* object = create<qel::Object> (className);
        if (auto* number = qel::dynamicCast<qel::Number> (object))
            number->setRealValue (value);
        else if (auto* boolean = qel::dynamicCast<qel::Boolean> (object))
            boolean->setValue (value != 0.0, false);
        else if (auto* enumeration = qel::dynamicCast<qel::Enumeration> (object))
            enumeration->setValue ((std::int64_t) value);
        return object;
    }

    /** The real value of an object made by valueOf. */
    static double realValueOf (const qel::Object& object)
    {
        if (auto* number = qel::dynamicCast<qel::Number> (&object))
            return number->getRealValue();
        if (auto* boolean = qel::dynamicCast<qel::Boolean> (&object))
            return boolean->getValue() ? 1.0 : 0.0;
        if (auto* enumeration = qel::dynamicCast<qel::Enumeration> (&object))
            return (double) enumeration->getValue();
        return std::nan ("");
    }

    /** A link on the owner's bank from a source of any value to a test target holding start. */
    vimor::Link* addLink (qel::Object* start)
    {
        if (bank == nullptr)
        {
            bank = make<vimor::LinkBank>();
            owner->tools.append (bank, false);
        }
        auto* link = make<vimor::Link>();
        link->source.set (make<AnyValueSource>(), false);
        link->targets.append (TestLinkTarget::make ("Target", start), false);
        bank->links.append (link, false);
        return link;
    }

    static AnyValueSource& anySourceOf (vimor::Link& link) { return *static_cast<AnyValueSource*> (link.source.get()); }

    vimor::LinkBank* bank = nullptr;
};

} // namespace toolLinkTestSupport
