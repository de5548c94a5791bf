// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/ElementSelection.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

namespace vimor
{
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

    /** The frame being produced. */
    FrameInformation& getFrameInformation() noexcept { return frameInformation; }
    /** The registered elements (weak references, in registration order, not saved). */
    ElementSelection& getElements() noexcept { return elements; }

    /** The frame being produced. */
    FrameInformation frameInformation;

private:
    ElementSelection elements;
};

/** The rendering context an object's elements use: while the object lies in a local element
    object space, the first variable of the space's owner that is a rendering context (else the
    search goes on from the owner's parent, without the given engine); null below a session;
    otherwise the main context of the given engine, else of the object's engine; null when none. */
RenderingContext* findRenderingContext (qel::Object* object, Engine* engine);

} // namespace vimor
