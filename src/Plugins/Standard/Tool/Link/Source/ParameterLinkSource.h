// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

namespace vimor
{
/**
    A source watching any property of any element: a change of the watched object flags the link,
    and the link reads the object itself. The view follows target (re-attached on activation and
    when target changes), not the source's activation.

    @code
    source->target.set (&layer->opacity, true);   // the link is evaluated at once
    @endcode
*/
class ParameterLinkSource : public LinkSource, public qel::View
{
    /** Declares target and numChanges (not visible). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParameterLinkSource, LinkSource);

    /** No target. */
    ParameterLinkSource();
    /** Detaches the view. */
    ~ParameterLinkSource() override;

    /** The class of the watched object; null without one. */
    qel::Class* getValueClass() override;
    /** Counts the read in numChanges (notified), then the watched object itself, or null. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Copies value into the watched object; nothing without one. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Re-attaches the view; true. */
    bool activate() override;
    /** A change of target re-attaches the view and, when it is set, flags the link; then the
        element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The link source's check, then "Link source without target". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The watched object's display name (at most 30 characters), else "<null>". */
    juce::String getDefaultLabel() const override;
    /** target, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** A change of the watched object flags the link host. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;
    /** The watched object is going: the view forgets it. */
    void objectDeleted (qel::Object* object) override;

    /** The watched object. */
    qel::ObjectWeakPointer target;
    /** How many times the link read the source. */
    qel::PositiveInteger numChanges;

private:
    void reattachView();

    qel::Object* attached = nullptr;
};

} // namespace vimor
