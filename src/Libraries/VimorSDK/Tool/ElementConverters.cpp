// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/ElementConverters.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Tool/SharedElement.h"

namespace vimor
{
namespace
{
/** The class below AnnotatedElement, Element or Object on cls's chain of bases. */
qel::Class* findCategoryClass (qel::Class* cls)
{
    // Climbs until the next base is one of the three general classes. TimelineCue goes through Cue
    // to Animation, whose base is Element, so the result is Animation.
    for (auto* current = cls; current != nullptr; current = current->getInitializedBaseClass())
    {
        auto* base = current->getInitializedBaseClass();
        // A class without a base ends the chain and is its own category.
        if (base == nullptr)
            return current;
        const auto name = base->getName();
        if (name == "AnnotatedElement" || name == "Element" || name == "Object")
            return current;
    }
    // Reached only when cls is null, because a chain's last class has already returned above. The
    // result is then null, which convertPointed checks for.
    return cls;
}

/** Detaches element from the owned pointer or vector holding it, keeping it alive. */
void detachFromOwner (Element& element)
{
    auto* owner = element.getParent();
    // The identity test matters because the parent may be a pointer that holds something else.
    // When neither branch matches, the element is left where it is.
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (owner); pointer != nullptr && pointer->get() == &element)
    {
        // The extra reference keeps the element alive while its owner lets go. The release
        // afterwards gives that reference back without destroying the element, which the caller is
        // about to place elsewhere.
        element.addReference();
        pointer->set (nullptr, true);
        element.releaseReference (false);
    }
    else if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (owner); vector != nullptr && vector->contains (&element))
    {
        element.addReference();
        vector->remove (&element, true);
        element.releaseReference (false);
    }
}

/** Keeps a configurable-resolution generator at its own size inside a generator of another. */
void pinResolution (Element& element, qel::ObjectOwnedPointer& destination)
{
    auto* generator = qel::dynamicCast<ConfigurableResolutionLayerGenerator> (&element);
    if (generator == nullptr)
        return;
    // The search starts from the destination, since the element has not been moved there yet.
    auto* container = destination.findParentOfClass<LayerGenerator>();
    if (container == nullptr)
        return;
    const auto own = generator->resolution.getSize();
    const auto canvas = container->getResolution();
    // A difference on one axis is enough. A 1280 x 720 generator going into a 1920 x 1080 one is
    // pinned, while one of exactly 1920 x 1080 is left alone.
    if ((float) own.x != canvas.x || (float) own.y != canvas.y)
        generator->resolution.selectPresetFromSize();
}
} // namespace

bool ElementToSharedElement::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    auto* pointed = source.get();
    if (pointed == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // Failure is passed on as false without a message in the context.
    return convertPointed (*pointed, target) != nullptr;
}

qel::Object* ElementToSharedElement::convertPointed (qel::Object& source, qel::ObjectOwnedPointer& destination) const
{
    auto* sourceShared = qel::dynamicCast<SharedElement> (&source);
    // A shared source is unwrapped, so its content is shared anew instead of one shared element
    // being nested in another.
    auto* element = sourceShared != nullptr ? sourceShared->getContentElement() : qel::dynamicCast<Element> (&source);
    if (element == nullptr)
        return nullptr;

    pinResolution (*element, destination);

    auto* category = findCategoryClass (source.getClass());
    // For a TimelineCue the category is Animation, so SharedElement(Animation) is looked up. When
    // no such class is found, the plain SharedElement class serves instead.
    auto* sharedClass = category != nullptr ? qel::findClassByName ("SharedElement(" + category->getName() + ")") : nullptr;
    if (sharedClass == nullptr)
        sharedClass = qel::classOf<SharedElement>();
    // Created before the element is detached, so that a failure here leaves the element with its
    // present owner.
    auto* shared = qel::dynamicCast<SharedElement> (sharedClass->createObject (nullptr));
    if (shared == nullptr)
        return nullptr;

    // No element is owned twice: E leaves its owner before it moves in.
    element->addReference();
    // Between this call and content.set no owner holds the element. The reference taken above
    // bridges that gap.
    detachFromOwner (*element);
    shared->content.set (element, true);
    element->releaseReference (false);

    // The copy has to come before destination.set: a shared source may itself be what destination
    // holds, and replacing it could release it.
    if (auto* sourceElement = qel::dynamicCast<Element> (&source))
    {
        shared->label.setValue (sourceElement->label.getValue(), false);
        sourceElement->colorLabel.copyTo (shared->colorLabel);
    }
    destination.set (shared, true);
    return shared;
}

//==============================================================================
qel::Class* DocumentToReferenceElement::findContentClass (const qel::Object& document)
{
    // Null means that the document has no class or that its class lacks the attribute. Both
    // callers test for it.
    auto* cls = document.getClass();
    return cls != nullptr ? cls->getClassAttribute ("fileContent", nullptr) : nullptr;
}

juce::String DocumentToReferenceElement::toString() const
{
    return "Reference";
}

bool DocumentToReferenceElement::isSecretFor (const Document& document) const
{
    // Looked up by name on each call. While no such class is registered, no document is held back.
    auto* sceneDocument = qel::findClassByName ("SceneDocument");
    return sceneDocument != nullptr && document.isInstanceOf (sceneDocument);
}

bool DocumentToReferenceElement::canConvertTyped (const Document& document) const
{
    // Makes the same two lookups as convertTyped, so a document accepted here gets past that
    // method's class check. Creating the object can still fail.
    auto* content = findContentClass (document);
    return content != nullptr && findReferenceElementClass (content) != nullptr;
}

bool DocumentToReferenceElement::convertTyped (qel::ExecutionContext& context, const Document& document, qel::ObjectOwnedPointer& target) const
{
    auto* content = findContentClass (document);
    auto* referenceClass = content != nullptr ? findReferenceElementClass (content) : nullptr;
    // Covers a missing content class as well as a missing reference class. Target has not been
    // touched at this point.
    if (referenceClass == nullptr)
    {
        context.error ("No reference class for " + document.getFriendlyName());
        return false;
    }

    bool sharing = false;
    const bool shareable = content->inheritsFrom (qel::classOf<Renderable>()) || content->inheritsFrom (qel::classOf<LayerGenerator>());
    // Sharing needs all of these at once: renderable or layer generator content, a target inside a
    // project, the project's master scene as the scene found above the target, and a reference
    // class that allows it. A target in any other scene gets an unshared reference.
    if (auto* project = target.findParentOfClass<Project>(); shareable && project != nullptr)
        if (target.findParentOfClass<Scene>() == &project->masterScene)
            sharing = referenceClass->getBoolean ("canShareReferences", false);

    auto* reference = referenceClass->createObject (nullptr);
    if (reference == nullptr)
        return false;
    // From here target owns the reference, so the settings below are made on an object already in
    // its place.
    target.set (reference, true);
    // The class was chosen at run time, so the referencer is found by type among the variables.
    // The first match is set up and the loop stops there.
    for (int i = 0; i < reference->getNumVariables(); ++i)
        if (auto* referencer = qel::dynamicCast<ElementReferencer> (reference->getVariable (i)))
        {
            referencer->shared.setValue (sharing, true);
            referencer->address.setExternalFile (const_cast<Document*> (&document));
            break;
        }
    return true;
}

} // namespace vimor
