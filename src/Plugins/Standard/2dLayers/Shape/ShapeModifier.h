// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"

namespace vimor
{
class HelpersHost;
class ParallelShapeModifier;

/**
    An element that turns a shape list into another one. Generators and renderers pass their list
    through the active modifiers of their modifiers vector in order (applyShapeModifiers): the
    first modifier is the innermost decoration.
*/
class ShapeModifier : public Element
{
    QEL_OBJECT (ShapeModifier, Element)

public:
    /** Nothing to set up. */
    ShapeModifier() = default;

    //==============================================================================
    // Shape modifier operations, in slot order
    /** The list standing for list after this modifier. */
    virtual ShapeList& modify (ShapeList& list) = 0;
    /** Records the modifier as a helper of host. */
    virtual void collectHelpers (HelpersHost& host);

    //==============================================================================
    /** True, doing nothing. */
    bool preload() override;
    /** Nothing. */
    void unload() override;
};

/** The source list with every shape replaced by what its modifier's decorate makes of it; shapes
    decorate refuses are dropped (the count is still the source's). */
class ParallelModifiedShapeList : public ShapeList
{
    QEL_OBJECT (ParallelModifiedShapeList, ShapeList)

public:
    /** No source, no modifier. */
    ParallelModifiedShapeList();

    /** The source's count; 0 without source. */
    unsigned int getNumShapes() override;
    /** The source's shapes, each decorated, placed where the source placed it and handed on. */
    bool enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback) override;

    /** Sets the source and the modifier, notified. */
    void setSource (ShapeList* list, ParallelShapeModifier* modifier);

private:
    qel::ObjectWeakPointer modifier;
    qel::WeakPointer<ShapeList> source;
};

/** A modifier that treats every shape on its own, replacing it by decorate's answer while the
    list is enumerated. */
class ParallelShapeModifier : public ShapeModifier
{
    QEL_OBJECT (ParallelShapeModifier, ShapeModifier)

public:
    /** Its own list, unused until modify. */
    ParallelShapeModifier();

    /** Makes the modifier's own list stand for list; returns that list. */
    ShapeList& modify (ShapeList& list) override;

    //==============================================================================
    /** The shape replacing shape (usually an embedded decorator pointed at it), or null to drop
        it. Valid until the next call. */
    virtual Shape* decorate (Shape& shape) = 0;

private:
    ParallelModifiedShapeList list;
};

/** list after every active modifier of modifiers, in order; list itself when none is active. */
ShapeList& applyShapeModifiers (ShapeList& list, qel::ObjectOwnedVector& modifiers);

} // namespace vimor
