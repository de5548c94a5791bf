// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../File/DocumentTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"

namespace elementReferenceTest
{
using namespace elementTestSupport;

/** A reference to a recording element, built on the reference-element template. */
class ReferenceRecordingElement : public vimor::ReferenceElement<RecordingElement, vimor::AnnotatedElement>
{
    QEL_OBJECT (ReferenceRecordingElement, vimor::AnnotatedElement)

public:
    // The referencer's `shared` variable is editable only for a reference class with this
    // attribute. `ReferenceLight` leaves it out, and the editability test uses the two classes as
    // its opposite cases.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("canShareReferences", "True"); }
    // The type is given by name, so the string has to name the referencer class generated for
    // `RecordingElement`, the same element class that the template is instantiated with.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ReferenceRecordingElement::referencer, "Referencer(RecordingElement)", "referencer"); }

    // Goes through the qel class rather than plain `new`, like the other declared objects here.
    // The result is a raw pointer without a parent; the caller hands it to a `Holder` or appends
    // it to an owning vector.
    static ReferenceRecordingElement* make() { return static_cast<ReferenceRecordingElement*> (qel::classOf<ReferenceRecordingElement>()->createObject (nullptr)); }

    // Called from the reference-element base, not by the tests. Counting the calls lets a test
    // tell one notification from several: setting the address of a reference already in the tree
    // must give exactly one.
    void onReferencedElementChanged() override { ++numTargetChanges; }
    int numTargetChanges = 0;
};

/** The names of the reference's dynamic variables, in order. */
inline juce::StringArray dynamicVariableNames (ReferenceRecordingElement& reference)
{
    juce::StringArray names;
    // Reads friendly names in vector order without sorting, so comparing the result with a list
    // also checks the order in which the variables were built.
    for (int i = 0; i < reference.referencer.dynamicVariables.size(); ++i)
        names.add (reference.referencer.dynamicVariables.getElement (i)->getFriendlyName());
    return names;
}

/** A light for the generated class names. */
class Light : public vimor::AnnotatedElement
{
    QEL_OBJECT (Light, vimor::AnnotatedElement)
public:
    // The value is an expression, hence the inner quotes that make it a string literal. The
    // generated referencer class builds its own friendly name from it: "Spot Light" gives
    // "Reference to Spot Light".
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("friendlyName", "\"Spot Light\""); }
};

/** An exposable tool exposing its own number. */
class NumberTool : public vimor::ExposableTool
{
    QEL_OBJECT (NumberTool, vimor::ExposableTool)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&NumberTool::number, "Real", "number", { { "default", "0.25" } }); }
    NumberTool() : number (0.25) { number.setParent (this); }
    // Hands out a pointer to a member, so it stays valid only as long as the tool does. It is
    // never null.
    qel::Object* getExposedObject() override { return &number; }
    qel::Real number;
};

/** A reference to a light; the class that the binding puts into an exposed light slot. */
class ReferenceLight : public vimor::ReferenceElement<Light, Light>
{
    QEL_OBJECT (ReferenceLight, Light)
public:
    // Declares no `canShareReferences`, which makes `shared` read-only here. When the binding
    // creates such a reference itself, it still sets `shared` to true.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ReferenceLight::referencer, "Referencer(Light)", "referencer"); }
};

/** An exposable tool exposing a slot holding a light. */
class LightSlotTool : public vimor::ExposableTool
{
    QEL_OBJECT (LightSlotTool, vimor::ExposableTool)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&LightSlotTool::light, "OwnedPointer(Light)", "light"); }
    LightSlotTool() { light.setParent (this); }
    // Empties the slot while the tool is still whole, before the members are destroyed, so the
    // light doesn't outlive its parent or go during member destruction.
    ~LightSlotTool() override { light.set (nullptr, false); }
    // Exposes the slot and not the light in it. An empty slot is therefore still exposed and still
    // gets a dynamic variable, whose value is then an owned pointer that can be filled later.
    qel::Object* getExposedObject() override { return &light; }
    qel::OwnedPointer<Light> light;
};

/** Stands in for the tool layer's shared element: a content slot; its name may show an address. */
class SharedSlot : public vimor::AnnotatedElement
{
    QEL_OBJECT (SharedSlot, vimor::AnnotatedElement)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&SharedSlot::content, "OwnedPointer(Element)", "content"); }
    SharedSlot() { content.setParent (this); }
    ~SharedSlot() override { content.set (nullptr, false); }
    // With `naming` set, the name depends on an address, whose own text may depend on this
    // element's name. That is how a test closes a loop of names. With `naming` null, the inherited
    // name is used.
    juce::String getFriendlyName() const override { return naming != nullptr ? "Shared " + naming->toString() : AnnotatedElement::getFriendlyName(); }
    qel::OwnedPointer<vimor::Element> content;
    // Not owned. The address has to outlive this pointer's use, so whoever sets it resets it to
    // null before the tree is taken down.
    const vimor::ElementAddress* naming = nullptr;
};

/** An exposable tool exposing the object it holds. */
class HeldObjectTool : public vimor::ExposableTool
{
    QEL_OBJECT (HeldObjectTool, vimor::ExposableTool)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&HeldObjectTool::held, "OwnedPointer(Object)", "held"); }
    HeldObjectTool() { held.setParent (this); }
    ~HeldObjectTool() override { held.set (nullptr, false); }
    // Exposes what the slot holds, unlike `LightSlotTool`, which exposes the slot itself. The
    // result is null while nothing is held.
    qel::Object* getExposedObject() override { return held.get(); }
    // `heldClass` must be the name of a class already declared and not abstract, because the
    // lookup result is used at once to create the object. The caller takes over the returned tool.
    static HeldObjectTool* make (const juce::String& name, const juce::String& heldClass)
    {
        auto* tool = static_cast<HeldObjectTool*> (qel::classOf<HeldObjectTool>()->createObject (nullptr));
        tool->label.setValue (name, false);
        tool->held.set (qel::findClassByName (heldClass)->createObject (nullptr), false);
        return tool;
    }
    qel::ObjectOwnedPointer held;
};

/** Declares SharedSlot as "SharedElement" while the tool layer's is missing. */
class SharedSlotLibrary : public qel::Library
{
public:
    // The C++ class gets another name in the class system. Code that looks up "SharedElement" by
    // name finds `SharedSlot`, while `qel::classOf<SharedSlot>()` leads to the same declaration.
    SharedSlotLibrary() { qel::declareClass<SharedSlot> (*this, "SharedElement", "AnnotatedElement"); }
    juce::String getName() const override { return "SharedSlotTests"; }
};

class ReferenceTestLibrary : public qel::Library
{
public:
    ReferenceTestLibrary()
    {
        // Base classes are given by name. `Light` is declared ahead of `ReferenceLight`, which
        // names it as its base.
        qel::declareClass<ReferenceRecordingElement> (*this, "ReferenceRecordingElement", "AnnotatedElement");
        qel::declareClass<Light> (*this, "Light", "AnnotatedElement");
        qel::declareClass<ReferenceLight> (*this, "ReferenceLight", "Light");
        qel::declareClass<NumberTool> (*this, "NumberTool", "ExposableTool");
        qel::declareClass<LightSlotTool> (*this, "LightSlotTool", "ExposableTool");
        qel::declareClass<HeldObjectTool> (*this, "HeldObjectTool", "ExposableTool");
    }
    // The fixtures look for this name before adding the library, so it must stay the same as the
    // string in their `findChildLibrary` calls.
    juce::String getName() const override { return "ReferenceTests"; }
};

class ElementReferences : public RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The element classes come first, since the library added next names "AnnotatedElement"
        // and "ExposableTool" as bases.
        ensureElementClasses();
        // More than one suite needs this library and none of them removes it. The check keeps a
        // later suite in the same process from adding it, and declaring its classes, a second
        // time.
        if (qel::getTopLevelLibrary().findChildLibrary ("ReferenceTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ReferenceTestLibrary());
    }

    /** A reference among root's others, addressing root's part. */
    static ReferenceRecordingElement* referToPart (RecordingElement& root)
    {
        auto* reference = ReferenceRecordingElement::make();
        // The reference joins the tree before it gets its address, so the address is set on a
        // reference that already has its ancestors. `root.others` owns it from here on; the
        // returned pointer is only for access.
        root.others.append (reference, true);
        // Takes the slot, not the element in it. Whatever `part` holds later is what the reference
        // addresses, so replacing the element needs no new call.
        reference->referencer.address.setIndirectTarget (&root.part);
        return reference;
    }

    juce::String check (ReferenceRecordingElement& reference)
    {
        // A fresh status for each call, so a message never carries over from an earlier check. The
        // check itself can still change the referencer: a reported cycle is gone at the next call.
        qel::SuccessStatus status;
        return reference.referencer.checkValidity (status, true) ? juce::String ("valid") : status.getMessage();
    }
};

TEST_F (ElementReferences, GeneratedClassesNameTheirElementClass)
{
    // The class is looked up by its composed name; no declaration in the test library mentions
    // "Referencer(Light)" apart from the variable type in `ReferenceLight`. The element class is
    // then read back from the "element" attribute.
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
    // The whole list is compared, so a variable that is added, renamed or moved in the referencer
    // class fails here.
    EXPECT_EQ (names, juce::StringArray ({ "shared", "reloadInstance", "address", "dynamicVariables" }));
    // `createObject` returns a raw object; the holder takes it so that it is released even when
    // the assertion below leaves the test early.
    vimortest::Held instance (referencer->createObject (nullptr));
    ASSERT_NE (instance.object, nullptr);
    // Compares class pointers: the member's class must be the very object found by name above, not
    // merely one with an equal name.
    EXPECT_EQ (instance.object->getVariableByName ("address")->getClass(), address);
    EXPECT_EQ (instance.object->getVariableByName ("address")->getVariableByName ("target")->getClassName(), "WeakPointer(Light)");
}

TEST_F (ElementReferences, ANewAddressIsDetachedAndItsReferenceUnspecified)
{
    Holder<ReferenceRecordingElement> reference (ReferenceRecordingElement::make());
    // Indirect is the default location, and no slot is set yet. The address then reads
    // "<detached>", and the referencer puts one pair of brackets around that text.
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
    // An external location with an empty path is reported differently from a path that leads
    // nowhere, which is the next case.
    EXPECT_EQ (check (*reference), "No selected file");
    address.file.setPath ("Missing/scene.compo");
    // The error gives the full path so that the user can find it, while the address's own text is
    // just the file name: "Missing/scene.compo" becomes "scene.compo".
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
    // The address is given the slot while it holds "first". The later steps never touch the
    // address again.
    address.setIndirectTarget (&root.part);

    ASSERT_NE (address.getTarget(), nullptr);
    EXPECT_EQ (address.getTarget()->label.getValue(), "first");
    EXPECT_EQ (address.toString(), "first");
    EXPECT_EQ (check (*reference), "valid");

    // Replaces the element and destroys the first one. Had the address kept the element instead of
    // the slot, it couldn't reach "second".
    root.part.set (RecordingElement::make ("second"), true);
    ASSERT_NE (address.getTarget(), nullptr);
    EXPECT_EQ (address.getTarget()->label.getValue(), "second");

    // A shared reference shows a second pair of brackets: "[second]" turns into "[[second]]".
    reference->referencer.shared.setValue (true, true);
    EXPECT_EQ (reference->referencer.toString(), "[[second]]");
}

TEST_F (ElementReferences, AnAddressIntoASharedElementIsNamedAfterItAndACycleOfNamesShowsAsAnError)
{
    if (qel::findClassByName ("SharedElement") != nullptr)
        GTEST_SKIP() << "the tool layer's shared element is loaded";
    qel::getTopLevelLibrary().addChildLibrary (new SharedSlotLibrary());
    auto& root = adopt (RecordingElement::make ("root"));
    auto* shared = static_cast<SharedSlot*> (qel::classOf<SharedSlot>()->createObject (nullptr));
    shared->label.setValue ("Backdrop", false);
    shared->content.set (RecordingElement::make ("inner"), true);
    root.others.append (shared, true);
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    // The slot addressed lies inside the shared element, and the element in it is labelled
    // "inner". The expected text is "Backdrop", the label of the shared element around the slot.
    reference->referencer.address.setIndirectTarget (&shared->content);
    EXPECT_EQ (reference->referencer.address.toString(), "Backdrop");
    EXPECT_EQ (reference->referencer.toString(), "[Backdrop]");

    // Closes the loop: the address asks the slot element for its name, which asks the same address
    // for its text. The second entry yields "CYCLE ERROR" instead of recursing, and
    // `getFriendlyName` puts "Shared " in front of it.
    shared->naming = &reference->referencer.address;
    EXPECT_EQ (reference->referencer.address.toString(), "Shared CYCLE ERROR");
    shared->naming = nullptr;
    // The order matters: the back pointer is cleared first, then the data space, and only then the
    // library that declares the class of `SharedSlot`, so that its objects don't outlast their
    // class.
    service.dataSpace.clear();
    qel::getTopLevelLibrary().removeChildLibrary ("SharedSlotTests");
}

TEST_F (ElementReferences, ADirectAddressChecksItsPointer)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* reference = ReferenceRecordingElement::make();
    root.others.append (reference, true);
    auto& address = reference->referencer.address;
    // A direct address with a null pointer has its own message, apart from the "Unspecified
    // reference" of an indirect address without a slot.
    address.setDirectTarget (nullptr);
    EXPECT_EQ (check (*reference), "No direct pointer!");

    root.part.set (RecordingElement::make ("target"), true);
    // Passes the element itself, so unlike the indirect case the address isn't tied to the `part`
    // slot.
    address.setDirectTarget (static_cast<vimor::Element*> (root.part.get()));
    EXPECT_EQ (check (*reference), "valid");
    EXPECT_EQ (address.toString(), "target");

    // `root` holds this reference in `others`. Pointing at it would make the reference contain its
    // own ancestor, so the check refuses it.
    address.setDirectTarget (&root);
    EXPECT_EQ (check (*reference), "Cannot reference an ancestor of this");
}

TEST_F (ElementReferences, OlderStoredFormsLoadInTheirCurrentForm)
{
    Holder<ReferenceRecordingElement> reference (ReferenceRecordingElement::make());
    auto& address = reference->referencer.address;
    // Moves away from the default first. A new address is already `internalIndirect`, so without
    // this line the test would pass even if loading changed nothing.
    address.location.setValue (vimor::ElementReferenceLocation::internalDirect);
    juce::String errors;
    // The old word "internal" has to map to the indirect form, and the load must neither fail nor
    // leave a message in `errors`.
    EXPECT_TRUE (vimortest::loadText (address, "{location = \"internal\"}", errors)) << errors;
    EXPECT_EQ (address.location.getValue(), vimor::ElementReferenceLocation::internalIndirect);
    EXPECT_EQ (errors, "");

    // Two changes at once: "Bank" becomes "Modules", and "Point Renderer" is turned round into
    // "Renderer/Point". The file name is kept.
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Bank/Point Renderer/Simple Points.3dr"), "Standard Pack/Modules/Renderer/Point/Simple Points.3dr");
    // In this form the renderer folder is already in the current order, so "Presets/3D" is simply
    // replaced by "Modules".
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Presets/3D/Renderer/Surface/Diffuse.3dr"), "Standard Pack/Modules/Renderer/Surface/Diffuse.3dr");
    EXPECT_EQ (vimor::convertLegacyElementAddressPath ("Standard Pack/Bank/Line Renderer/Wireframe.3dr"), "Standard Pack/Modules/Renderer/Line/Wireframe.3dr");
    // Even a path already under "Modules" can be old: the "3D" level is dropped. The next case
    // shows that a path outside these patterns comes back unchanged.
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
    // The saved state is turned into text and searched for variable names, so the check covers
    // which variables are written and not the exact layout.
    auto direct = qel::toText (*qel::saveObjectToState (address, true));
    EXPECT_TRUE (direct.contains ("directPointer")) << direct;
    EXPECT_FALSE (direct.contains ("elementPointer")) << direct;

    // The same address is switched over after having been direct, so this also shows that the
    // earlier direct target leaves no trace in the saved form.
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
    auto* reference = referToPart (root);
    // This fixture calls the rebuild by hand after the target is complete. Without it the vector
    // would lack the variable for "speed", whose name comes from the tool's label.
    reference->referencer.rebuildDynamicVariables(); // the data service's part
    ASSERT_EQ (reference->referencer.dynamicVariables.size(), 1);
    auto* variable = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (0));
    ASSERT_NE (variable, nullptr);
    EXPECT_EQ (variable->getFriendlyName(), "speed");

    // Initializing the root also makes the reference build and start its private copy; `getCopy`
    // has something to return only between this and the deinitialization.
    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<RecordingElement*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    EXPECT_NE (copy, target);
    EXPECT_EQ (copy->label.getValue(), "target");
    EXPECT_TRUE (copy->isActive());

    // Taken after initialization, so the copy's count is compared as a difference. For the
    // original, the total is expected: two steps, two updates.
    const int before = copy->numUpdates;
    step (root);
    step (root);
    EXPECT_EQ (copy->numUpdates, before + 2);
    EXPECT_EQ (target->numUpdates, 2); // the original runs in its own slot as well
    EXPECT_EQ (check (*reference), "valid");

    // Releases the private copy. The local `copy` pointer must not be used after this line.
    root.deinitializeForRendering();
    EXPECT_EQ (reference->referencer.getCopy(), nullptr);
}

TEST_F (ElementReferences, AnExposedElementSlotOfTheCopyShowsTheDynamicVariablesElementThroughASharedReference)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = RecordingElement::make ("target");
    auto* tool = static_cast<LightSlotTool*> (qel::classOf<LightSlotTool>()->createObject (nullptr));
    tool->label.setValue ("key light", false);
    target->tools.append (tool, true);
    root.part.set (target, true);
    auto* reference = referToPart (root);
    reference->referencer.rebuildDynamicVariables(); // the data service's part
    ASSERT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "key light" }));
    auto* variable = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (0));
    ASSERT_NE (variable, nullptr);
    // The tool exposes a slot, so the variable's value is an owned pointer of its own. The light
    // put into it belongs to the variable, not to the original tool.
    auto* held = dynamic_cast<qel::ObjectOwnedPointer*> (variable->getValue());
    ASSERT_NE (held, nullptr);
    auto* light = static_cast<Light*> (qel::classOf<Light>()->createObject (nullptr));
    held->set (light, true);

    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<RecordingElement*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    auto* copiedTool = dynamic_cast<LightSlotTool*> (copy->tools.getElement (0));
    ASSERT_NE (copiedTool, nullptr);
    // The copy's slot doesn't receive the light itself, since the variable already owns it. The
    // binding puts in a `ReferenceLight` that addresses the variable's slot.
    auto* shown = dynamic_cast<ReferenceLight*> (copiedTool->light.get());
    ASSERT_NE (shown, nullptr);
    EXPECT_TRUE (shown->referencer.shared.getValue());
    EXPECT_EQ (shown->referencer.address.location.getValue(), vimor::ElementReferenceLocation::internalIndirect);
    // The address names the slot in the variable. That is why the new element set further down
    // shows up in the copy without a rebuild or a new binding.
    EXPECT_EQ (shown->referencer.address.elementPointer.get(), held);
    EXPECT_EQ (shown->referencer.address.getTarget(), light);
    EXPECT_EQ (tool->light.get(), nullptr); // the original's slot is left alone
    // For a slot, the variable isn't bound directly to the copy's object as it is for a plain
    // number; the link runs through the reference in the copy instead.
    EXPECT_EQ (variable->target.get(), nullptr);

    // Another element put into the variable is what the copy shows.
    auto* other = static_cast<Light*> (qel::classOf<Light>()->createObject (nullptr));
    // Destroys the first light, so `light` is no longer valid; only `other` is compared from here
    // on.
    held->set (other, true);
    EXPECT_EQ (shown->referencer.address.getTarget(), other);
    root.deinitializeForRendering();
}

TEST_F (ElementReferences, AReferencesIntensityAndCueTransportAreItsDynamicVariables)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = RecordingElement::make ("target");
    // "level" and "opacity" hold the same class, and "level" comes first. The class and position
    // alone therefore can't explain why the third variable is picked as the intensity.
    target->tools.append (HeldObjectTool::make ("level", "Percentage"), true);
    target->tools.append (HeldObjectTool::make ("clock", "StandalonePlayableCueTransport"), true);
    target->tools.append (HeldObjectTool::make ("opacity", "Percentage"), true);
    root.part.set (target, true);
    auto* reference = referToPart (root);
    // Both lookups read the dynamic variables, so before the rebuild they find nothing and return
    // null.
    EXPECT_EQ (reference->getIntensityVariable(), nullptr);
    EXPECT_EQ (reference->findCueTransport(), nullptr);

    reference->referencer.rebuildDynamicVariables(); // the data service's part
    ASSERT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "level", "clock", "opacity" }));
    // Returns the value object itself, so the expectations below compare identity: the reference
    // must hand out the variable's own object and not an equal one.
    auto valueOf = [&] (int index) { return static_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (index))->getValue(); };
    EXPECT_EQ (reference->getIntensityVariable(), valueOf (2));
    EXPECT_EQ (reference->findCueTransport(), valueOf (1)); // a kind of cue transport counts
}

TEST_F (ElementReferences, AReferenceElementForwardsToItsReferencer)
{
    auto& root = adopt (RecordingElement::make ("root"));
    root.part.set (RecordingElement::make ("target"), true);
    auto* reference = referToPart (root);
    // Appending the reference doesn't count as a change of target; setting its address does, once.
    EXPECT_EQ (reference->numTargetChanges, 1);
    EXPECT_EQ (reference->getDefaultLabel(), "[target]");
    reference->referencer.shared.setValue (true, true);
    EXPECT_EQ (reference->getDefaultLabel(), "[[target]]");
    // Back to unshared before rendering starts, as the rest of the test looks at the reference's
    // private copy.
    reference->referencer.shared.setValue (false, true);

    root.initializeForRendering (engine, true);
    auto* copy = reference->referencer.getCopy();
    ASSERT_NE (copy, nullptr);
    EXPECT_TRUE (copy->isActive());
    // The version combines the copy's and the reference's own. With a copy at 4 and an own part of
    // 2, it is 4 + 1 + 2 = 7. The qualified call skips the override, which would otherwise include
    // the copy again.
    EXPECT_EQ (reference->computeContentVersion(), copy->getContentVersion() + 1 + reference->AnnotatedElement::computeContentVersion());

    struct Dependencies : qel::VariableDependenciesDeclarator
    {
        // Just records each object in the order declared. Duplicates are kept, which doesn't
        // matter because the test only asks whether an object is present.
        void declareDependency (qel::Object* object) override { objects.push_back (object); }
        std::vector<qel::Object*> objects;
    } dependencies;
    reference->declareVariableDependencies (dependencies);
    auto declared = [&] (qel::Object* object) { return std::find (dependencies.objects.begin(), dependencies.objects.end(), object) != dependencies.objects.end(); };
    EXPECT_TRUE (declared (&reference->referencer.address.file.path));
    EXPECT_TRUE (declared (&reference->referencer.address.target));
    EXPECT_TRUE (declared (&reference->referencer.shared));
    // Dependencies reach beyond the reference: its shown name is taken from the target's label, so
    // a change there has to be noticed too.
    EXPECT_TRUE (declared (&root.part.get()->label)); // the referenced element's own
    EXPECT_TRUE (declared (&root.label));             // the element holding the slot
    EXPECT_TRUE (declared (&reference->label));

    root.deinitializeForRendering();
    EXPECT_EQ (reference->referencer.getCopy(), nullptr);
}

TEST_F (ElementReferences, SharedIsEditableOnlyForReferenceClassesThatShareAndNotForAnExternalFileThatIsNoDocument)
{
    // `isVariableEditable` also reports what its answer depends on; this declarator discards that,
    // as only the answer matters here.
    qel::IgnoreVariableDependenciesDeclarator ignore;
    Holder<ReferenceRecordingElement> sharing (ReferenceRecordingElement::make());
    EXPECT_TRUE (sharing->referencer.isVariableEditable (&sharing->referencer.shared, ignore));
    EXPECT_TRUE (sharing->referencer.isVariableEditable (&sharing->referencer.reloadInstance, ignore));
    // The class permits sharing, yet an external location with no file set leaves `shared`
    // read-only. The attribute is necessary but not sufficient.
    sharing->referencer.address.location.setValue (vimor::ElementReferenceLocation::external);
    EXPECT_FALSE (sharing->referencer.isVariableEditable (&sharing->referencer.shared, ignore));

    // ReferenceLight has no canShareReferences.
    Holder<ReferenceLight> light (static_cast<ReferenceLight*> (qel::classOf<ReferenceLight>()->createObject (nullptr)));
    EXPECT_FALSE (light->referencer.isVariableEditable (&light->referencer.shared, ignore));
}

TEST_F (ElementReferences, ACopyReferringBackReportsTheCycleOnce)
{
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = RecordingElement::make ("target");
    auto* inner = ReferenceRecordingElement::make();
    target->others.append (inner, true);
    root.part.set (target, true);
    // `inner` lives inside the target and addresses the slot holding that target. Copying the
    // target copies `inner` too, whose own copy would hold yet another `inner`, and so on without
    // end.
    inner->referencer.address.setIndirectTarget (&root.part);
    auto* reference = referToPart (root);

    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<RecordingElement*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    ASSERT_EQ (copy->others.size(), 1);
    auto* copiedInner = dynamic_cast<ReferenceRecordingElement*> (copy->others.getElement (0));
    ASSERT_NE (copiedInner, nullptr);
    // The chain stops at the first copy: the reference inside it gets no copy of its own.
    EXPECT_EQ (copiedInner->referencer.getCopy(), nullptr);
    // The cycle is reported by the first check and consumed by it, so the same call a line later
    // answers "valid". Swapping these lines or adding a check before them changes the result.
    EXPECT_EQ (check (*copiedInner), "Cyclic reference dependencies");
    EXPECT_EQ (check (*copiedInner), "valid");
    root.deinitializeForRendering();
}

} // namespace elementReferenceTest

namespace elementReferenceTest
{
/** Stand-ins for the tool layer's bank and timeline cue, by name: a bank holding items, a cue
    with a transport, an item exposing a number, and a target with a main animation. */
/** The bank's abstract base, a C++ class of its own: declaring vimor::Tool under another name
    would take over qel::classOf<vimor::Tool>() and leave it null once this library goes. */
class ExposureBankBase : public vimor::Tool
{
    QEL_OBJECT (ExposureBankBase, vimor::Tool)
};

class ExposureBank : public vimor::Tool
{
    QEL_OBJECT (ExposureBank, vimor::Tool)
public:
    // The items are plain elements, so a bank can hold exposable items as well as further banks.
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
    // Doesn't look at `expose`: an item with the flag off still returns its number. Leaving such
    // items out is up to the code that collects them.
    qel::Object* getExposedObject() override { return &number; }
    static ExposureItem* make (const juce::String& name, bool exposed)
    {
        auto* item = static_cast<ExposureItem*> (qel::classOf<ExposureItem>()->createObject (nullptr));
        item->label.setValue (name, false);
        // Both values are set before the item joins any bank, so it arrives complete.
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
    // The friendly name is what the dynamic variable shows, and the exposure test expects
    // "Transport" for it.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ExposureTimeline::transport, "Real", "transport", { { "friendlyName", "\"Transport\"" } }); }
    ExposureTimeline() { transport.setParent (this); }
    qel::Real transport;
};

class ExposureTarget : public RecordingElement
{
    QEL_OBJECT (ExposureTarget, RecordingElement)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ExposureTarget::mainAnimation, "OwnedPointer(Object)", "mainAnimation"); }
    ExposureTarget() { mainAnimation.setParent (this); }
    // Releases the animation while the target is still whole, before the base class and the
    // members go.
    ~ExposureTarget() override { mainAnimation.set (nullptr, false); }
    qel::ObjectOwnedPointer mainAnimation;
};

class ExposureTestLibrary : public qel::Library
{
public:
    ExposureTestLibrary()
    {
        // The tool layer's bank and timeline cue, or the stand-ins when they are missing.
        if (qel::findClassByName ("Bank") == nullptr)
            qel::declareClass<ExposureBankBase> (*this, "Bank", "Tool", { .isAbstract = true });
        qel::declareClass<ExposureBank> (*this, "ExposureBank", "Bank");
        qel::declareClass<ExposureItem> (*this, "ExposureItem", "AnnotatedElement");
        declaresTimeline = qel::findClassByName ("TimelineCue") == nullptr;
        if (declaresTimeline)
            qel::declareClass<ExposureTimeline> (*this, "TimelineCue", "AnnotatedElement");
        qel::declareClass<ExposureTarget> (*this, "ExposureTarget", "RecordingElement");
    }
    /** Whether ExposureTimeline stands in for the timeline cue. */
    bool declaresTimeline = false;
    juce::String getName() const override { return "ReferenceExposureTests"; }
};

/** References over the stand-ins, declared only while the tool layer is not loaded. */
class ReferenceExposure : public ElementReferences
{
protected:
    static void SetUpTestSuite()
    {
        ElementReferences::SetUpTestSuite();
        // Added without a check for an existing one, which works because each suite that adds it
        // removes it again in its `TearDownTestSuite`.
        qel::getTopLevelLibrary().addChildLibrary (new ExposureTestLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("ReferenceExposureTests"); }
};

TEST_F (ReferenceExposure, TheMainTimelinesTransportAndTheExposedBankItemsBecomeDynamicVariables)
{
    auto* library = dynamic_cast<ExposureTestLibrary*> (qel::getTopLevelLibrary().findChildLibrary ("ReferenceExposureTests"));
    if (library == nullptr || ! library->declaresTimeline)
        GTEST_SKIP() << "a timeline cue class is loaded";
    auto& root = adopt (RecordingElement::make ("root"));
    auto* target = static_cast<ExposureTarget*> (qel::classOf<ExposureTarget>()->createObject (nullptr));
    target->mainAnimation.set (qel::classOf<ExposureTimeline>()->createObject (nullptr), true);
    auto* bank = static_cast<ExposureBank*> (qel::classOf<ExposureBank>()->createObject (nullptr));
    // The bank ends up with "Fade" at 0, the unexposed "Hidden" at 1 and a nested bank holding
    // "Swing" at 2.
    bank->items.append (ExposureItem::make ("Fade", true), true);
    bank->items.append (ExposureItem::make ("Hidden", false), true);
    auto* inner = static_cast<ExposureBank*> (qel::classOf<ExposureBank>()->createObject (nullptr));
    inner->items.append (ExposureItem::make ("Swing", true), true);
    bank->items.append (inner, true);
    target->tools.append (bank, true);
    root.part.set (target, true);

    auto* reference = referToPart (root);
    reference->referencer.rebuildDynamicVariables(); // the data service's part
    // The main animation's transport comes before the tools' variables. "Hidden" is left out, and
    // the nested bank is flattened in place, giving three variables.
    EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "Transport", "Fade", "Swing" }));

    // Bound to the private copy's transport and item.
    root.initializeForRendering (engine, true);
    auto* copy = dynamic_cast<ExposureTarget*> (reference->referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    auto* transport = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (0));
    auto* swing = dynamic_cast<qel::DynamicVariable*> (reference->referencer.dynamicVariables.getElement (2));
    ASSERT_TRUE (transport != nullptr && swing != nullptr);
    // The target is the transport inside the copy's animation, not the one in the original, so
    // values reach just this reference's copy.
    EXPECT_EQ (transport->target.get(), &static_cast<ExposureTimeline*> (copy->mainAnimation.get())->transport);
    // Index 2 here counts items, "Hidden" included, and leads to the nested bank. The index 2 used
    // for `swing` counts dynamic variables, where "Hidden" is absent; that they agree is chance.
    auto* copiedInner = static_cast<ExposureBank*> (static_cast<ExposureBank*> (copy->tools.getElement (0))->items.getElement (2));
    EXPECT_EQ (swing->target.get(), &static_cast<ExposureItem*> (copiedInner->items.getElement (0))->number);
    root.deinitializeForRendering();
}
} // namespace elementReferenceTest

namespace elementReferenceTest
{
/** References on the data service's thread, over the stand-ins of the tool layer. */
class ReferenceWatching : public documentTestSupport::DocumentServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // A static set-up hides the one in the base class, so the base's has to be called
        // explicitly, and before the libraries that build on its classes.
        DocumentServiceFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("ReferenceTests") == nullptr)
            top.addChildLibrary (new ReferenceTestLibrary());
        top.addChildLibrary (new ExposureTestLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("ReferenceExposureTests"); }

    static NumberTool* makeTool (const juce::String& name)
    {
        auto* tool = static_cast<NumberTool*> (qel::classOf<NumberTool>()->createObject (nullptr));
        tool->label.setValue (name, false);
        return tool;
    }
};

TEST_F (ReferenceWatching, ChangesOfTheTargetsToolsBankItemsAndMainAnimationRebuildTheDynamicVariables)
{
    start();
    onData ([&] {
        // The holder lives inside the lambda, so the whole tree is built, changed and destroyed in
        // the data service's context.
        Holder<RecordingElement> root (RecordingElement::make ("root"));
        auto* target = static_cast<ExposureTarget*> (qel::classOf<ExposureTarget>()->createObject (nullptr));
        target->tools.append (makeTool ("speed"), true);
        root->part.set (target, true);
        auto* reference = ReferenceRecordingElement::make();
        root->others.append (reference, true);
        reference->referencer.address.setIndirectTarget (&root->part);
        // No call to `rebuildDynamicVariables` in this test: setting the address is enough here,
        // and each later list must follow from a change to the watched objects.
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "speed" }));

        // The tools vector and, once it is there, the bank's items.
        target->tools.append (makeTool ("gain"), true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "speed", "gain" }));
        auto* bank = static_cast<ExposureBank*> (qel::classOf<ExposureBank>()->createObject (nullptr));
        // Filled while the bank is still outside the tree; appending the bank to the tools is the
        // change that has to bring in "Fade".
        bank->items.append (ExposureItem::make ("Fade", true), false);
        target->tools.append (bank, true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "speed", "gain", "Fade" }));
        // Changes the bank and not the tools vector, so it shows that a bank added after the
        // address was set is watched as well.
        bank->items.append (ExposureItem::make ("Swing", true), true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "speed", "gain", "Fade", "Swing" }));
        target->tools.removeAt (0, true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "gain", "Fade", "Swing" }));

        // The main animation's transport comes first; a variable kept keeps its object.
        auto* gain = reference->referencer.dynamicVariables.getElement (0);
        auto* timeline = qel::findClassByName ("TimelineCue")->createObject (nullptr);
        target->mainAnimation.set (timeline, true);
        const auto transport = timeline->findVariable ("transport")->getFriendlyName();
        // The element type is spelled out because the list mixes a `juce::String` with string
        // literals.
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray (std::initializer_list<juce::String> { transport, "gain", "Fade", "Swing" }));
        EXPECT_EQ (reference->referencer.dynamicVariables.getElement (1), gain);

        // A new target is watched in place of the old one.
        auto* other = static_cast<ExposureTarget*> (qel::classOf<ExposureTarget>()->createObject (nullptr));
        other->tools.append (makeTool ("level"), true);
        root->others.append (other, true);
        // Switches from the slot to an element directly. The old target stays alive in `part`,
        // which makes it possible to change it afterwards and see that nothing happens.
        reference->referencer.address.setDirectTarget (other);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "level" }));
        // The old target changes first and the new one second. The list must gain "pan" alone.
        target->tools.append (makeTool ("ignored"), true);
        other->tools.append (makeTool ("pan"), true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "level", "pan" }));

        // Without a target the variables stay as they are and nothing is watched.
        reference->referencer.address.setIndirectTarget (nullptr);
        other->tools.append (makeTool ("after"), true);
        EXPECT_EQ (dynamicVariableNames (*reference), juce::StringArray ({ "level", "pan" }));
    });
}
} // namespace elementReferenceTest
