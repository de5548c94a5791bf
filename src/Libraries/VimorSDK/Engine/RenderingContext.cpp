// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingContext.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/File/Document.h"

#include <cstdint>

namespace vimor
{
// Keeps the elements registered for rendering, updates the active ones with the context's frame,
// and answers which project, document and audio devices they work with. The base class finds these
// through its parents or the engine configuration, whereas LocalElementRenderingContext reads
// pointers its owner sets. findRenderingContext goes the other way, from an object to the context
// it renders in: local element spaces first, then the exclusion of session data, then an engine's
// main context.
void RenderingContext::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderingContext::frameInformation, "FrameInformation", "frameInformation");
}

RenderingContext::RenderingContext()
{
    qel::parentDeclaredMembers (*this);
    elements.setParent (this);
}

RenderingContext::~RenderingContext()
{
    elements.clear (false);
}

void RenderingContext::addElement (Element& element)
{
    // With no uniqueness test, an element added twice is updated twice per frame while active.
    elements.add (&element, false, false);
}

void RenderingContext::removeElement (Element& element)
{
    elements.remove (&element, true);
}

void RenderingContext::updateElements()
{
    // An update may register or unregister elements: the size is read again at each step.
    for (int i = 0; i < elements.size(); ++i)
        if (auto* element = elements.get (i); element != nullptr && element->activation.getValue() == qel::ActivationState::active)
            element->update (frameInformation);
}

qel::Object* RenderingContext::getProject()
{
    auto* documentClass = qel::findClassByName ("ProjectDocument");
    if (documentClass == nullptr)
        return nullptr;
    qel::Object* document = getParent() != nullptr && getParent()->isInstanceOf (documentClass) ? getParent() : findParentOfClass (documentClass);
    if (document == nullptr)
        return nullptr;
    auto* project = document->getVariableByName ("project");
    // The variable may be an owning pointer or the project object itself. The pointer is followed
    // so that callers get the project in both cases, or null when the pointer is empty.
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (project))
        return pointer->get();
    return project;
}

Document* RenderingContext::getDocument()
{
    if (auto* document = dynamic_cast<Document*> (getParent()))
        return document;
    return findParentOfClass<Document>();
}

Device* RenderingContext::getAudioInputDevice()
{
    auto* configuration = findEngineConfiguration (this);
    return configuration != nullptr ? configuration->getAudioInputDevice() : nullptr;
}

Device* RenderingContext::getAudioOutputDevice()
{
    auto* configuration = findEngineConfiguration (this);
    return configuration != nullptr ? configuration->getAudioOutputDevice() : nullptr;
}

Document* LocalElementRenderingContext::getDocument()
{
    return dynamic_cast<Document*> (document.get());
}

Device* LocalElementRenderingContext::getAudioOutputDevice()
{
    return dynamic_cast<Device*> (audioOutputDevice.get());
}

namespace
{
/** The class registered as "Session". Asked for every element outside a project: the answer is
    kept per thread while no class has been entered, removed or initialised since. */
qel::Class* findSessionClass()
{
    struct Known
    {
        std::uint64_t revision = 0, additions = 0, removals = 0;
        qel::Class* cls = nullptr;
        bool valid = false;
    };
    thread_local Known known;
    // The counts are read before the lookup, so a class entered meanwhile leaves an older count
    // stored and the next call looks again. A null result is kept in the same way; valid covers
    // the first call, when zero counts could match by chance.
    const auto revision = qel::getClassRevision();
    const auto additions = qel::ClassRegistry::getClassAdditionCount();
    const auto removals = qel::ClassRegistry::getClassRemovalCount();
    if (! known.valid || known.revision != revision || known.additions != additions || known.removals != removals)
        known = { revision, additions, removals, qel::findClassByName ("Session"), true };
    return known.cls;
}
} // namespace

// The session test looks at ancestors, so a session object itself is not excluded by it. It runs
// after the climb through local spaces, so an element previewed on behalf of an object below a
// session still gets its owner's context.
RenderingContext* findRenderingContext (qel::Object* object, Engine* engine)
{
    while (object != nullptr)
    {
        auto* local = dynamic_cast<LocalElementObjectSpace*> (object->getSpace());
        if (local == nullptr)
            break;
        auto* owner = local->getParent();
        if (owner == nullptr)
            return nullptr;
        if (auto* contextClass = qel::classOf<RenderingContext>())
            if (auto* context = dynamic_cast<RenderingContext*> (owner->findVariableOfClass (contextClass)))
                return context;
        // The owner declares no context, so the search climbs one level. The given engine was
        // meant for the original object and is dropped; the engine is then looked up from the
        // place reached.
        object = owner->getParent();
        engine = nullptr;
    }
    if (object == nullptr)
        return nullptr;

    // Whatever lies below a session is shared data, rendered by no engine.
    if (auto* sessionClass = findSessionClass())
        for (auto* ancestor = object->getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
            if (ancestor->isInstanceOf (sessionClass))
                return nullptr;

    if (engine == nullptr)
        engine = findEngine (object);
    return engine != nullptr ? &engine->renderingContext : nullptr;
}

} // namespace vimor
