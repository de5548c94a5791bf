// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

namespace vimor
{
class Device;
class Document;
class Engine;

/**
    What an element renders in: the frame being produced and the elements initialised for
    rendering in it. The engine's main context is its renderingContext; owners that render
    elements on their own (previews, references, bakers) declare a context of their own.

    @code
    context.addElement (composition);          // done by initializeForRendering
    context.updateElements();                  // once per frame
    @endcode
*/
class RenderingContext : public qel::Object
{
    QEL_OBJECT (RenderingContext, qel::Object)

public:
    /** Declares frameInformation. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A context at frame 0 with no registered element. */
    RenderingContext();
    /** Forgets the registered elements. */
    ~RenderingContext() override;

    /** Appends the element to the registered elements, without notification and without a
        uniqueness test. */
    void addElement (Element& element);
    /** Removes the element's entry when present, with notification. */
    void removeElement (Element& element);
    /** Updates, in registration order, every registered element that still exists and whose
        activation is active, with this context's frame. */
    void updateElements();

    /** The project of the nearest enclosing project document (the document's variable
        "project"), or null. */
    virtual qel::Object* getProject();
    /** The context's parent when it is a document, else its nearest document ancestor, or null. */
    virtual Document* getDocument();
    /** The device opened for the engine configuration's audio input, or null. */
    virtual Device* getAudioInputDevice();
    /** The device opened for the engine configuration's audio output, or null. */
    virtual Device* getAudioOutputDevice();

    /** The frame being produced. */
    FrameInformation& getFrameInformation() noexcept { return frameInformation; }
    /** The registered elements (weak references, in registration order, not saved). */
    ElementSelection& getElements() noexcept { return elements; }

    /** The frame being produced. */
    FrameInformation frameInformation;

private:
    ElementSelection elements;
};

/**
    The context an owner declares for the element of its local element object space: the owner
    sets its frame, project, document and audio output and updates the element when it chooses.
    It never gives an audio input.
*/
class LocalElementRenderingContext : public RenderingContext
{
    QEL_OBJECT (LocalElementRenderingContext, RenderingContext)

public:
    /** A context with unset pointers. */
    LocalElementRenderingContext() = default;

    /** The project pointed at, or null. */
    qel::Object* getProject() override { return project.get(); }
    /** The document pointed at, or null. */
    Document* getDocument() override;
    /** Null. */
    Device* getAudioInputDevice() override { return nullptr; }
    /** The audio device pointed at, or null. */
    Device* getAudioOutputDevice() override;

    /** The project the rendered element belongs to (not saved). */
    qel::ObjectWeakPointer project;
    /** The document the rendered element belongs to (not saved). */
    qel::ObjectWeakPointer document;
    /** The audio device the rendered element plays to (not saved). */
    qel::ObjectWeakPointer audioOutputDevice;
};

/** The rendering context an object's elements use: while the object lies in a local element
    object space, the first variable of the space's owner that is a rendering context (else the
    search goes on from the owner's parent, without the given engine); null anywhere below a session;
    otherwise the main context of the given engine, else of the object's engine; null when none. */
RenderingContext* findRenderingContext (qel::Object* object, Engine* engine);

} // namespace vimor
