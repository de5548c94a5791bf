// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test sources, targets and modifiers of links, an annotated element to carry link banks, and a
// fixture with the tool library, an engine and a "rendering" service whose thread is the test's own.
#pragma once

#include "Animation/AnimationTestSupport.h"

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Tool/Link.h"
#include "Libraries/VimorSDK/Tool/LinkBank.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace linkTestSupport
{
using elementTestSupport::Holder;

/** A source of Real values (or of no type) that takes the values of one MIDI controller. */
class TestLinkSource : public vimor::DeviceLinkSource
{
    QEL_OBJECT (TestLinkSource, vimor::DeviceLinkSource)

public:
    qel::Class* getValueClass() override { return typed ? qel::classOf<qel::Real>() : nullptr; }
    const qel::Object* getValue (vimor::FrameInformation&) override
    {
        ++reads;
        return hasValue ? &value : nullptr;
    }
    void sendValueToDevice (const qel::Object&) override {}
    bool matchesMessage (vimor::ControlEventMessage& message) override
    {
        auto* id = message.controllerIdentifier.get();
        return id != nullptr && id->toString() == controller;
    }
    void processMessage (vimor::ControlEventMessage& message) override
    {
        if (! matchesMessage (message) || message.value.get() == nullptr)
            return;
        ++messages;
        hasValue = vimor::convertQuietly (*message.value.get(), value);
        vimor::flagLinkHost (*this);
    }

    qel::Real value;
    bool typed = true;
    bool hasValue = true;
    juce::String controller { "Channel 1 - controlChange 7" };
    int reads = 0;
    int messages = 0;
};

/** A target holding a value of any class; counts what it is given. */
class TestLinkTarget : public vimor::LinkTarget
{
    QEL_OBJECT (TestLinkTarget, vimor::LinkTarget)

public:
    ~TestLinkTarget() override { current.set (nullptr, false); }

    qel::Class* getValueClass() override { return current.get() != nullptr ? current.get()->getClass() : nullptr; }
    qel::Object* getValue() override { return current.get(); }
    void setValue (const qel::Object& value) override
    {
        value.copyTo (*current.get());
        ++sets;
    }

    /** A target labelled name holding value (owned). */
    static TestLinkTarget* make (const juce::String& name, qel::Object* value)
    {
        auto* target = static_cast<TestLinkTarget*> (qel::classOf<TestLinkTarget>()->createObject (nullptr));
        target->label.setValue (name, false);
        target->current.set (value, false);
        return target;
    }

    qel::ObjectOwnedPointer current;
    int sets = 0;
};

/** Works on Reals: output := output + input × factor, where output starts from the destination's
    value (a new Real when there is none). Counts its calls; can fail. */
class TestAddModifier : public vimor::LinkModifier
{
    QEL_OBJECT (TestAddModifier, vimor::LinkModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("defaultInputClass", "Real"); }

    bool apply (const qel::Object& input, const qel::Object* previous, qel::Object& output) override
    {
        ++applies;
        hadPrevious = previous != nullptr;
        if (fail)
            return false;
        auto& out = static_cast<qel::Real&> (output);
        out.setValue (out.getValue() + static_cast<const qel::Real&> (input).getValue() * factor, false);
        return true;
    }

    /** A modifier labelled name. */
    static TestAddModifier* make (const juce::String& name, double factor = 1.0)
    {
        auto* m = static_cast<TestAddModifier*> (qel::classOf<TestAddModifier>()->createObject (nullptr));
        m->label.setValue (name, false);
        m->factor = factor;
        return m;
    }

    double factor = 1.0;
    bool fail = false;
    bool hadPrevious = false;
    int applies = 0;
};

/** Takes Booleans only and passes them on. */
class TestBooleanModifier : public vimor::LinkModifier
{
    QEL_OBJECT (TestBooleanModifier, vimor::LinkModifier)

public:
    bool acceptsInputClass (qel::Class* cls) override { return cls != nullptr && cls == qel::classOf<qel::Boolean>(); }
    bool apply (const qel::Object& input, const qel::Object*, qel::Object& output) override
    {
        input.copyTo (output);
        return true;
    }
};

/** An annotated element that carries link banks. */
class TestLinkOwner : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestLinkOwner, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestLinkOwner::children, "OwnedVector(AnnotatedElement)", "children");
        c.variable (&TestLinkOwner::others, "OwnedPointer(Object)", "others");
    }
    TestLinkOwner()
    {
        children.setParent (this);
        others.setParent (this);
    }
    ~TestLinkOwner() override
    {
        others.set (nullptr, false);
        children.clear (false);
    }

    static TestLinkOwner* make (const juce::String& name)
    {
        auto* owner = static_cast<TestLinkOwner*> (qel::classOf<TestLinkOwner>()->createObject (nullptr));
        owner->label.setValue (name, false);
        return owner;
    }

    qel::OwnedVector<vimor::AnnotatedElement> children;
    qel::ObjectOwnedPointer others;
};

/** The reference element of TestLinkOwner documents: shares references when asked. */
class ReferenceTestLinkOwner : public vimor::Element
{
    QEL_OBJECT (ReferenceTestLinkOwner, vimor::Element)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("canShareReferences", "True"); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ReferenceTestLinkOwner::reference, "Referencer(TestLinkOwner)", "reference"); }
    ReferenceTestLinkOwner() { reference.setParent (this); }

    vimor::ElementReferencer reference;
};

class LinkTestLibrary : public qel::Library
{
public:
    LinkTestLibrary()
    {
        qel::declareClass<TestLinkSource> (*this, "TestLinkSource", "DeviceLinkSource");
        qel::declareClass<TestLinkTarget> (*this, "TestLinkTarget", "LinkTarget");
        qel::declareClass<TestAddModifier> (*this, "TestAddModifier", "LinkModifier");
        qel::declareClass<TestBooleanModifier> (*this, "TestBooleanModifier", "LinkModifier");
        qel::declareClass<TestLinkOwner> (*this, "TestLinkOwner", "AnnotatedElement");
        qel::declareClass<ReferenceTestLinkOwner> (*this, "ReferenceTestLinkOwner", "Element");
    }
    juce::String getName() const override { return "LinkTests"; }
};

/** The tool library with the test classes. */
inline void ensureLinkClasses()
{
    animationTestSupport::ensureAnimationClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("LinkTests") == nullptr)
        top.addChildLibrary (new LinkTestLibrary());
}

/** Removes the test classes and the tool library. */
inline void removeLinkClasses()
{
    qel::getTopLevelLibrary().removeChildLibrary ("LinkTests");
    animationTestSupport::removeAnimationClasses();
}

/** A new counted object of class T. */
template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

/** A Real holding value. */
inline qel::Real* real (double value)
{
    auto* r = make<qel::Real>();
    r->setValue (value, false);
    return r;
}

/** A link from a test source to targets. */
inline vimor::Link* makeLink (const juce::String& name, std::initializer_list<vimor::LinkTarget*> targets)
{
    auto* link = make<vimor::Link>();
    link->label.setValue (name, false);
    link->source.set (make<TestLinkSource>(), false);
    for (auto* target : targets)
        link->targets.append (target, false);
    return link;
}

/** The test source of link. */
inline TestLinkSource& sourceOf (vimor::Link& link)
{
    return *static_cast<TestLinkSource*> (link.source.get());
}

/** The Real value of the test target. */
inline double realOf (vimor::LinkTarget& target)
{
    return static_cast<qel::Real*> (target.getValue())->getValue();
}

/** A "rendering" service on the test's thread with an engine, and a link owner at the root of its
    data space. */
class LinkFixture : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureLinkClasses(); }
    static void TearDownTestSuite() { removeLinkClasses(); }

    LinkFixture()
        : service ("rendering"), program ({ &service })
    {
    }

    void SetUp() override
    {
        service.recordThreadId();
        engine = make<vimor::Engine>();
        service.engineSpace.setRootObject (*engine, false);
        owner = TestLinkOwner::make ("Owner");
        service.dataSpace.setRootObject (*owner, false);
    }

    void TearDown() override
    {
        engine->clearDevices();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Advances the engine's frame and updates the owner. */
    void step()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        owner->update (frame);
    }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    TestLinkOwner* owner = nullptr;
};

} // namespace linkTestSupport
