// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace qel
{
class ObjectSelection;
}

namespace vimor
{
/**
    What an automation drives: from one reference, to an element or to a cue transport, the
    handles automation writes to (the element, its loading and activation states, its intensity
    and the transport of its time-based content). The handles follow the reference.
*/
class ElementAutomationTarget : public qel::Object
{
    QEL_OBJECT (ElementAutomationTarget, qel::Object)

public:
    /** Declares target, element, loading, activation, intensity and transport. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target. */
    ElementAutomationTarget();

    /** Recomputes the handles from target. */
    void resolveTarget();
    /** Adds activation, intensity and transport, each when it resolves and its flag is set. */
    void collectTargets (bool withActivation, bool withIntensity, bool withTransport, qel::ObjectSelection& selection);
    /** The element's name, followed by the transport's when that is not "Transport"; the
        transport's alone without element; else empty. */
    juce::String computeLabel();
    /** The element a transport plays for: the element holding it, or the layer, node or shared
        element holding that element's generator. */
    static Element* findAutomatedElement (qel::Object* transport);

    /** target changes resolve the handles. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The base initialisation, then resolveTarget. */
    void initializeVariables() override;

    /** What is automated: an element or a cue transport. */
    qel::ObjectWeakPointer target;
    /** The automated element. */
    qel::WeakPointer<Element> element;
    /** The element's loading state. */
    qel::WeakPointer<qel::ActivationState> loading;
    /** The element's activation state. */
    qel::WeakPointer<qel::ActivationState> activation;
    /** The element's intensity. */
    qel::WeakPointer<qel::Percentage> intensity;
    /** The transport of the element's time-based content. */
    qel::WeakPointer<CueTransport> transport;
};

} // namespace vimor
