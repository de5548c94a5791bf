// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace vimor
{
/** Masks combined in list order, each with its own mode and opacity, usable as one mask. */
class GroupVertexMask : public VertexMask
{
    /** Declares masks. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupVertexMask, VertexMask);
    GroupVertexMask();
    /** Destroys the masks. */
    ~GroupVertexMask() override;

    /** Prepares every active mask, also after a failure; true when all succeeded. */
    bool prepare (Geometry* geometry) override;
    /** Registers the group, then what its active masks use. */
    void collectUsedElements (HelpersHost& host) override;

    /** The masks, in blending order. */
    qel::OwnedVector<VertexMask> masks;
};

/** The vertex's group (or instance): one group, or a ramp over a range of groups. */
class GroupSelectorVertexMask : public VertexMask, public qel::View
{
    /** Declares singleSelection, group, rangeMinimum and rangeMaximum. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupSelectorVertexMask, VertexMask);
    GroupSelectorVertexMask();
    /** Stops watching. */
    ~GroupSelectorVertexMask() override;

    /** group while singleSelection is on; the range while it is off. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Keeps the range ordered. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** An older "id" selects that single group; a value of another kind is reported and skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The watched count changed: on the rendering thread, rangeMaximum grows to count + 1. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** Watches count (null: none). */
    void watchCount (qel::PositiveInteger* count);

    qel::Boolean singleSelection;
    qel::StrictlyPositiveInteger group;
    qel::StrictlyPositiveInteger rangeMinimum;
    qel::StrictlyPositiveInteger rangeMaximum;
    /** The count the range follows; nothing sets it yet. */
    qel::WeakPointer<qel::PositiveInteger> watchedCount;
    /** Unused. */
    qel::WeakPointer<qel::PositiveInteger> otherCount;

private:
    bool orderingRange = false;
};

/** A mask defined elsewhere, under the reference's own opacity, inversion and mode. The target's
    settings are left alone: the reference applies its own to the target's raw value. */
class ReferenceVertexMask : public ReferenceElement<VertexMask, VertexMask>
{
    /** Declares referencer and targetMask. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceVertexMask, VertexMask);
    ReferenceVertexMask();
    /** Drops the target. */
    ~ReferenceVertexMask() override;

    /** The referenced mask into targetMask; false without one, else the target's preparation. */
    bool prepare (Geometry* geometry) override;
    /** What the target uses; not the reference itself. */
    void collectUsedElements (HelpersHost& host) override;

    /** The referenced mask of this frame (internal). */
    qel::WeakPointer<VertexMask> targetMask;
};

} // namespace vimor
