// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"

namespace elementReferenceTest
{
using namespace elementTestSupport;

/** A reference to a recording element, forwarding its element operations to its referencer. */
class ReferenceRecordingElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (ReferenceRecordingElement, vimor::AnnotatedElement)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("canShareReferences", "True"); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ReferenceRecordingElement::referencer, "Referencer(RecordingElement)", "referencer"); }
    ReferenceRecordingElement() { referencer.setParent (this); }

    static ReferenceRecordingElement* make() { return static_cast<ReferenceRecordingElement*> (qel::classOf<ReferenceRecordingElement>()->createObject (nullptr)); }

    bool preload() override { return referencer.preloadReferencedElement(); }
    void unload() override { referencer.unloadReferencedElement(); }
    bool activate() override { return referencer.activateReferencedElement(); }
    void deactivate() override { referencer.deactivateReferencedElement(); }
    void postUpdate (vimor::FrameInformation& frame) override
    {
        referencer.updateReferencedElement (frame);
        AnnotatedElement::postUpdate (frame);
    }
    std::int64_t computeContentVersion() override { return referencer.computeReferencedContentVersion() + AnnotatedElement::computeContentVersion(); }
    bool checkValidity (qel::SuccessStatus& result) override { return referencer.checkValidity (result, isActive()) && AnnotatedElement::checkValidity (result); }

    vimor::ElementReferencer referencer;
};

/** A light for the generated class names. */
class Light : public vimor::AnnotatedElement
{
    QEL_OBJECT (Light, vimor::AnnotatedElement)
public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("friendlyName", "\"Spot Light\""); }
};

/** An exposable tool exposing its own number. */
class NumberTool : public vimor::ExposableTool
{
    QEL_OBJECT (NumberTool, vimor::ExposableTool)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&NumberTool::number, "Real", "number", { { "default", "0.25" } }); }
    NumberTool() : number (0.25) { number.setParent (this); }
    qel::Object* getExposedObject() override { return &number; }
    qel::Real number;
};

class ReferenceTestLibrary : public qel::Library
{
public:
    ReferenceTestLibrary()
    {
        qel::declareClass<ReferenceRecordingElement> (*this, "ReferenceRecordingElement", "AnnotatedElement");
        qel::declareClass<Light> (*this, "Light", "AnnotatedElement");
        qel::declareClass<NumberTool> (*this, "NumberTool", "ExposableTool");
    }
    juce::String getName() const override { return "ReferenceTests"; }
};

class ElementReferences : public RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        ensureElementClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ReferenceTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ReferenceTestLibrary());
    }

    juce::String check (ReferenceRecordingElement& reference)
    {
        qel::SuccessStatus status;
        return reference.referencer.checkValidity (status, true) ? juce::String ("valid") : status.getMessage();
    }
};

TEST_F (ElementReferences, GeneratedClassesNameTheirElementClass)
{
    auto* referencer = qel::findClassByName ("Referencer(Light)");
    ASSERT_NE (referencer, nullptr);
    EXPECT_EQ (referencer->getInitializedBaseClass(), qel::classOf<vimor::ElementReferencer>());
    EXPECT_EQ (referencer->getClassAttribute ("element", nullptr), qel::classOf<Light>());
    EXPECT_EQ (referencer->getFriendlyName(), "Reference to Spot Light");
    EXPECT_FALSE (referencer->isAbstract());

    auto* address = qel::findClassByName ("ElementAddress(Light)");
    ASSERT_NE (address, nullptr);
    EXPECT_EQ (address->getInitializedBaseClass(), qel::classOf<vimor::ElementAddress>());
    EXPECT_EQ (address->getClassAttribute ("element", nullptr), qel::classOf<Light>());

    juce::StringArray names;
    for (int i = 0; i < referencer->getNumVariableSignatures(); ++i)
        names.add (referencer->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "shared", "reloadInstance", "address", "dynamicVariables" }));
    vimortest::Held instance (referencer->createObject (nullptr));
    ASSERT_NE (instance.object, nullptr);
    EXPECT_EQ (instance.object->getVariableByName ("address")->getClass(), address);
    EXPECT_EQ (instance.object->getVariableByName ("address")->getVariableByName ("target")->getClassName(), "WeakPointer(Light)");
}

TEST_F (ElementReferences, ANewAddressIsDetachedAndItsReferenceUnspecified)
{
    Holder<ReferenceRecordingElement> reference (ReferenceRecordingElement::make());
    EXPECT_EQ (reference->referencer.address.location.getValue(), vimor::ElementReferenceLocation::internalIndirect);
    EXPECT_EQ (reference->referencer.address.toString(), "<detached>");
    EXPECT_EQ (reference->referencer.toString(), "[<detached>]");
    EXPECT_EQ (check (*reference), "Unspecified reference");
}

TEST_F (ElementReferences, AnExternalReferenceNeedsAFileItCanFind)
{
    Holder<ReferenceRecordingElement> reference (ReferenceRecordingElement::make());
    auto& address = reference->referencer.address;
    address.location.setValue (vimor::ElementReferenceLocation::external);
    EXPECT_EQ (check (*reference), "No selected file");
    address.file.setPath ("Missing/scene.compo");
    EXPECT_EQ (check (*reference), "Could not find file Missing/scene.compo");
    EXPECT_EQ (address.toString(), "scene.compo");
}

TEST_F (ElementReferences, AnIndirectAddressFollowsTheElementInItsSlot)
{
    auto& root = adopt (RecordingElement::make ("root"));
    root.part.set (RecordingElement::make ("first"), true);
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    auto& address = reference->referencer.address;
    address.setIndirectTarget (&root.part);

    ASSERT_NE (address.getTarget(), nullptr);
    EXPECT_EQ (address.getTarget()->label.getValue(), "first");
    EXPECT_EQ (address.toString(), "first");
    EXPECT_EQ (check (*reference), "valid");

    root.part.set (RecordingElement::make ("second"), true);
    ASSERT_NE (address.getTarget(), nullptr);
    EXPECT_EQ (address.getTarget()->label.getValue(), "second");

    reference->referencer.shared.setValue (true, true);
    EXPECT_EQ (reference->referencer.toString(), "[[second]]");
}

TEST_F (ElementReferences, ADirectAddressChecksItsPointer)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    auto& address = reference->referencer.address;
    address.setDirectTarget (nullptr);
    EXPECT_EQ (check (*reference), "No direct pointer!");

    root.part.set (RecordingElement::make ("target"), true);
    address.setDirectTarget (static_cast<vimor::Element*> (root.part.get()));
    EXPECT_EQ (check (*reference), "valid");
    EXPECT_EQ (address.toString(), "target");

    address.setDirectTarget (&root);
    EXPECT_EQ (check (*reference), "Cannot reference an ancestor of this");
}

TEST_F (ElementReferences, OlderStoredFormsLoadInTheirCurrentForm)
{
    Holder<ReferenceRecordingElement> reference (ReferenceRecordingElement::make());
    auto& address = reference->referencer.address;
    address.location.setValue (vimor::ElementReferenceLocation::internalDirect);
    juce::String errors;
    EXPECT_TRUE (vimortest::loadText (address, "{location = \"internal\"}", errors)) << errors;
    EXPECT_EQ (address.location.getValue(), vimor::ElementReferenceLocation::internalIndirect);
    EXPECT_EQ (errors, "");

    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Bank/Point Renderer/Simple Points.3dr"), "Standard Pack/Modules/Renderer/Point/Simple Points.3dr");
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Presets/3D/Renderer/Surface/Diffuse.3dr"), "Standard Pack/Modules/Renderer/Surface/Diffuse.3dr");
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Bank/Line Renderer/Wireframe.3dr"), "Standard Pack/Modules/Renderer/Line/Wireframe.3dr");
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Modules/3D/Renderer/Custom/A.3dr"), "Standard Pack/Modules/Renderer/Custom/A.3dr");
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Examples/Scene.3dr"), "Examples/Scene.3dr");
}

TEST_F (ElementReferences, ACompactSaveWritesOnlyThePointerItsLocationUses)
{
    auto& root = adopt (RecordingElement::make ("root"));
    root.part.set (RecordingElement::make ("target"), true);
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    auto& address = reference->referencer.address;

    address.setDirectTarget (static_cast<vimor::Element*> (root.part.get()));
    auto direct = qel::toText (*qel::saveObjectToState (address, true));
    EXPECT_TRUE (direct.contains ("directPointer")) << direct;
    EXPECT_FALSE (direct.contains ("elementPointer")) << direct;

    address.setIndirectTarget (&root.part);
    auto indirect = qel::toText (*qel::saveObjectToState (address, true));
    EXPECT_TRUE (indirect.contains ("elementPointer")) << indirect;
    EXPECT_FALSE (indirect.contains ("directPointer")) << indirect;
}

TEST_F (ElementReferences, APrivateCopyRunsItsUpdateAndExposesItsValues)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = RecordingElement::make ("target");
    auto* tool = static_cast<NumberTool*> (qel::classOf<NumberTool>()->createObject (nullptr));
    tool->label.setValue ("speed", false);
    target->tools.append (tool, true);
    root.part.set (target, true);
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    reference->referencer.address.setIndirectTarget (&root.part);
    ASSERT_EQ (reference->referencer.dynamicVariables.size(), 1);
    auto* variable = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (0));
    ASSERT_NE (variable, nullptr);
    EXPECT_EQ (variable->getFriendlyName(), "speed");

    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<RecordingElement*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy, target);
    EXPECT_EQ (copy->label.getValue(), "target");
    EXPECT_TRUE (copy->isActive());

    const int before = copy->numUpdates;
    step (root);
    step (root);
    EXPECT_EQ (copy->numUpdates, before + 2);
    EXPECT_EQ (target->numUpdates, 2); // the original runs in its own slot as well
    EXPECT_EQ (check (*reference), "valid");

    root.deinitializeForRendering();
    EXPECT_EQ (reference->referencer.getCopy(), nullptr);
}

TEST_F (ElementReferences, ACopyReferringBackReportsTheCycleOnce)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = RecordingElement::make ("target");
    auto* inner = ReferenceRecordingElement::make();
    target->others.append (inner, true);
    root.part.set (target, true);
    inner->referencer.address.setIndirectTarget (&root.part);
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    reference->referencer.address.setIndirectTarget (&root.part);

    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<RecordingElement*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    ASSERT_EQ (copy->others.size(), 1);
    auto* copiedInner = dynamic_cast<ReferenceRecordingElement*> (copy->others.getElement (0));
    ASSERT_NE (copiedInner, nullptr);
    EXPECT_EQ (copiedInner->referencer.getCopy(), nullptr);
    EXPECT_EQ (check (*copiedInner), "Cyclic reference dependencies");
    EXPECT_EQ (check (*copiedInner), "valid");
    root.deinitializeForRendering();
}

} // namespace elementReferenceTest

namespace elementReferenceTest
{
/** Stand-ins for the tool layer's bank and timeline cue, by name: a bank holding items, a cue
    with a transport, an item exposing a number, and a target with a main animation. */
class ExposureBank : public vimor::Tool
{
    QEL_OBJECT (ExposureBank, vimor::Tool)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ExposureBank::items, "OwnedVector(Element)", "items"); }
    ExposureBank() { items.setParent (this); }
    qel::OwnedVector<vimor::Element> items;
};

class ExposureItem : public vimor::AnnotatedElement, public vimor::ExposableElementInterface
{
    QEL_OBJECT (ExposureItem, vimor::AnnotatedElement)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ExposureItem::expose, "Boolean", "expose");
        c.variable (&ExposureItem::number, "Real", "number");
    }
    ExposureItem()
    {
        expose.setParent (this);
        number.setParent (this);
    }
    qel::Object* getExposedObject() override { return &number; }
    static ExposureItem* make (const juce::String& name, bool exposed)
    {
        auto* item = static_cast<ExposureItem*> (qel::classOf<ExposureItem>()->createObject (nullptr));
        item->label.setValue (name, false);
        item->expose.setValue (exposed, false);
        return item;
    }
    qel::Boolean expose;
    qel::Real number;
};

class ExposureTimeline : public vimor::AnnotatedElement
{
    QEL_OBJECT (ExposureTimeline, vimor::AnnotatedElement)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ExposureTimeline::transport, "Real", "transport", { { "friendlyName", "\"Transport\"" } }); }
    ExposureTimeline() { transport.setParent (this); }
    qel::Real transport;
};

class ExposureTarget : public RecordingElement
{
    QEL_OBJECT (ExposureTarget, RecordingElement)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ExposureTarget::mainAnimation, "OwnedPointer(Element)", "mainAnimation"); }
    ExposureTarget() { mainAnimation.setParent (this); }
    qel::OwnedPointer<vimor::Element> mainAnimation;
};

class ExposureTestLibrary : public qel::Library
{
public:
    ExposureTestLibrary()
    {
        qel::declareClass<vimor::Tool> (*this, "Bank", "Tool", { .isAbstract = true });
        qel::declareClass<ExposureBank> (*this, "ExposureBank", "Bank");
        qel::declareClass<ExposureItem> (*this, "ExposureItem", "AnnotatedElement");
        qel::declareClass<ExposureTimeline> (*this, "TimelineCue", "AnnotatedElement");
        qel::declareClass<ExposureTarget> (*this, "ExposureTarget", "RecordingElement");
    }
    juce::String getName() const override { return "ReferenceExposureTests"; }
};

/** References over the stand-ins, declared only while the tool layer is not loaded. */
class ReferenceExposure : public ElementReferences
{
protected:
    static void SetUpTestSuite()
    {
        ElementReferences::SetUpTestSuite();
        if (qel::findClassByName ("Bank") == nullptr && qel::findClassByName ("TimelineCue") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ExposureTestLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("ReferenceExposureTests"); }
};

TEST_F (ReferenceExposure, TheMainTimelinesTransportAndTheExposedBankItemsBecomeDynamicVariables)
{
    if (qel::getTopLevelLibrary().findChildLibrary ("ReferenceExposureTests") == nullptr)
        GTEST_SKIP() << "the tool layer is loaded";
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = static_cast<ExposureTarget*> (qel::classOf<ExposureTarget>()->createObject (nullptr));
    target->mainAnimation.set (qel::classOf<ExposureTimeline>()->createObject (nullptr), true);
    auto* bank = static_cast<ExposureBank*> (qel::classOf<ExposureBank>()->createObject (nullptr));
    bank->items.append (ExposureItem::make ("Fade", true), true);
    bank->items.append (ExposureItem::make ("Hidden", false), true);
    auto* inner = static_cast<ExposureBank*> (qel::classOf<ExposureBank>()->createObject (nullptr));
    inner->items.append (ExposureItem::make ("Swing", true), true);
    bank->items.append (inner, true);
    target->tools.append (bank, true);
    root.part.set (target, true);

    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    reference->referencer.address.setIndirectTarget (&root.part);
    juce::StringArray names;
    for (int i = 0; i < reference->referencer.dynamicVariables.size(); ++i)
        names.add (reference->referencer.dynamicVariables.getElement (i)->getFriendlyName());
    EXPECT_EQ (names, juce::StringArray ({ "Transport", "Fade", "Swing" }));

    // Bound to the private copy's transport and item.
    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<ExposureTarget*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    auto* transport = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (0));
    auto* swing = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (2));
    ASSERT_TRUE (transport != nullptr && swing != nullptr);
    EXPECT_EQ (transport->target.get(), &static_cast<ExposureTimeline*> (copy->mainAnimation.get())->transport);
    auto* copiedInner = static_cast<ExposureBank*> (static_cast<ExposureBank*> (copy->tools.getElement (0))->items.getElement (2));
    EXPECT_EQ (swing->target.get(), &static_cast<ExposureItem*> (copiedInner->items.getElement (0))->number);
    root.deinitializeForRendering();
}
} // namespace elementReferenceTest
