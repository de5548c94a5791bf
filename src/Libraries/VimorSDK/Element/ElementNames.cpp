// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementNames.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"

namespace vimor
{
namespace
{
// Walks the variables depth first. The original root is passed along unchanged because targets are
// tested against it, not against the object currently being walked.
void collectReferencedElementsBelow (const qel::Object& object, const qel::Object* root, ElementSelection& out)
{
    const int count = object.getNumVariables();
    for (int i = 0; i < count; ++i)
    {
        auto* variable = object.getVariable (i);
        auto* signature = object.getVariableSignature (i);
        // A variable without signature counts as writable. Skipping a read-only one also skips
        // everything below it.
        if (variable == nullptr || (signature != nullptr && signature->isReadOnly()))
            continue;
        // The target is recorded but not entered, so elements that refer to each other through
        // weak pointers cannot make the recursion endless.
        if (auto* weak = dynamic_cast<qel::ObjectWeakPointer*> (variable))
        {
            // A target that the tree hides is replaced by the nearest shown element above it; an
            // empty pointer or a target without such an element adds nothing.
            if (auto* element = findTreeElement (weak->get()); element != nullptr && ! qel::isDescendantOf (element, root, false))
                out.add (element, false, true);
            continue;
        }
        // Recursion goes straight to the target, leaving out the pointer's own variables.
        if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
        {
            if (auto* target = pointer->get())
                collectReferencedElementsBelow (*target, root, out);
            continue;
        }
        collectReferencedElementsBelow (*variable, root, out);
    }
}
} // namespace

// Cuts from the front, so the most specific name survives: "A -> B -> C" with maxLength 8 becomes
// "B -> C". The last segment is kept whole, so the result can still be longer than maxLength.
juce::String shortenDisplayName (const juce::String& text, int maxLength)
{
    if (maxLength < 0)
        return text;
    auto shortened = text;
    while (shortened.length() > maxLength)
    {
        const int arrow = shortened.indexOf ("->");
        if (arrow < 0)
            break;
        shortened = shortened.substring (arrow + 2).trimStart();
    }
    return shortened;
}

// Builds the path from the object upwards, ending below root or at an object without parent. For a
// "color" inside the target of an owned pointer "fill" it gives "fill -> color": the target's own
// name is replaced by the pointer's.
juce::String getVariablePathName (const Element* root, const qel::Object* object)
{
    if (object == nullptr)
        return {};
    auto* parent = object->getParent();
    if (parent != nullptr && (qel::dynamicCast<qel::ObjectOwnedPointer> (parent) != nullptr || qel::dynamicCast<qel::DynamicVariable> (parent) != nullptr))
        return getVariablePathName (root, parent);
    const auto name = object->getFriendlyName();
    // A dynamic variable ends the path as well, so the vector that contains it does not appear in
    // the text.
    if (parent != nullptr && parent != root && qel::dynamicCast<qel::DynamicVariable> (object) == nullptr)
        return getVariablePathName (root, parent) + " -> " + name;
    return name;
}

juce::String getObjectDisplayName (const qel::Object* object, int maxLength)
{
    if (object == nullptr)
        return {};
    if (auto* element = qel::dynamicCast<Element> (object))
        return element->getDisplayName (maxLength);
    // The two parts are joined before shortening, so the element's segments are dropped ahead of
    // the value's: "Scene -> Title -> size" with maxLength 15 gives "Title -> size".
    if (auto* element = object->findParentOfClass<Element>())
        return shortenDisplayName (element->getDisplayName (-1) + " -> " + getVariablePathName (element, object), maxLength);
    return shortenDisplayName (object->getFriendlyName(), maxLength);
}

juce::String getTargetDisplayName (const qel::Object* object)
{
    if (object == nullptr)
        return {};
    // Needs an enclosing animation, an element above that one and a grandparent of object; if one
    // of them is missing, the general naming below applies.
    if (namedClasses::isOfClass (object, "Animation"))
        if (auto* outer = namedClasses::findParentOfClass (object, "Animation", -1))
            if (auto* owner = outer->findParentOfClass<Element>(); owner != nullptr && object->getParent() != nullptr && object->getParent()->getParent() != nullptr)
                return owner->getFriendlyName() + " " + object->getParent()->getParent()->getFriendlyName();
    if (auto* element = object->findParentOfClass<Element>())
    {
        // The prefix and the path can start from different elements: the name comes from the
        // nearest shown element, the path from the nearest enclosing one. For a value inside a
        // hidden element, that element's name is therefore absent from the label.
        auto* treeElement = findTreeElement (object);
        return (treeElement != nullptr ? treeElement->getFriendlyName() : element->getFriendlyName()) + " " + getVariablePathName (element, object);
    }
    return object->getFriendlyName();
}

bool isDisplayedInElementTree (const qel::Object* object)
{
    if (object == nullptr)
        return false;
    // Among objects that are not elements, only an owned pointer with a type selector gets a row.
    // Its target is then hidden by the pointer test below, which keeps the two from both
    // appearing, except under a "Document".
    if (qel::dynamicCast<Element> (object) == nullptr)
    {
        auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (object);
        return pointer != nullptr && pointer->displayInElementTree() && pointer->displayTypeSelector();
    }

    auto* parent = object->getParent();
    if (parent == nullptr)
        return false;
    auto* signature = object->getVariableSignatureInParent();
    // The attribute is read twice with different defaults. An explicit false hides the element
    // here wherever it sits; a missing attribute passes here but counts as false at the end, where
    // an element declared directly in another element must opt in.
    if (signature != nullptr && ! signature->getBoolean ("displayInElementTree", true))
        return false;
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (parent))
        return namedClasses::isOfClass (pointer->getParent(), "Document") || (pointer->displayInElementTree() && ! pointer->displayTypeSelector());
    // An element whose parent is neither an owned pointer nor an element, such as one in a vector,
    // is shown unless its signature forbids it.
    if (qel::dynamicCast<Element> (parent) == nullptr)
        return true;
    return signature != nullptr && signature->getBoolean ("displayInElementTree", false);
}

// Starts with object itself. Owned pointers that have a row of their own are passed over, since
// the result must be an element.
Element* findTreeElement (const qel::Object* object)
{
    for (auto* current = object; current != nullptr; current = current->getParent())
        if (auto* element = qel::dynamicCast<Element> (current); element != nullptr && isDisplayedInElementTree (element))
            return const_cast<Element*> (element);
    return nullptr;
}

void collectReferencedElements (const qel::Object* root, ElementSelection& out)
{
    if (root != nullptr)
        collectReferencedElementsBelow (*root, root, out);
}

bool isAnimatable (const qel::Object* object)
{
    if (object == nullptr)
        return false;
    // The class's default object stands in for the elements, so an empty vector is judged like a
    // filled one. An abstract element class is not judged here.
    if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (object))
        if (auto* elementClass = vector->getElementClass(); elementClass != nullptr && ! elementClass->isAbstract())
            if (auto* prototype = elementClass->getDefaultObject(); prototype != nullptr && prototype->getNumComponents() == 0)
                return false;

    // Visibility, read-only state and "internal" are tested at each step up, whereas "animatable"
    // and "deprecated" count for object alone: a parent declared not animatable does not block the
    // values inside it.
    for (auto* current = object; current != nullptr; current = current->getParent())
    {
        if (! current->isVisibleInParent() || current->isReadOnly())
            return false;
        auto* signature = current->getVariableSignatureInParent();
        auto* cls = current->getClass();
        if (cls != nullptr)
        {
            if (current == object && (! cls->getVariableBooleanAttribute (signature, "animatable", true) || cls->getVariableBooleanAttribute (signature, "deprecated", false)))
                return false;
            if (cls->getVariableBooleanAttribute (signature, "internal", false))
                return false;
        }
        // The first object that is not owned is still tested itself, but nothing above it can
        // forbid animation.
        if (! current->isOwned())
            break;
    }
    return true;
}

} // namespace vimor
