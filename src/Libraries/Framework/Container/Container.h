// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Pointer/OwningSlot.h"

namespace qel
{
/** The abstract base of the framework's containers (owned vectors, maps, selections).

    It copies every container through a State and prints the class name; it also takes in,
    initialises and releases the elements of its subclasses.
*/
class Container : public Object
{
    QEL_OBJECT (Container, Object)

public:
    /** Number of elements. */
    virtual int size() const = 0;
    /** Removes every element; one changed() when asked and something was removed. */
    virtual void clear (bool notify) = 0;

    /** Gives the destination this class when it has none, then, unless equal, loads it from
        this container's State (read-only variables included). */
    void copyTo (Object& destination) const override;
    /** The class name. */
    juce::String toString() const override;

    /** An element already initialised just gets this container as parent; otherwise it is
        initialised into this container's space with this container as parent. */
    void initializeElement (Object* element);
    /** Deinitialises an element that this container holds alone. */
    void deinitializeElement (Object* element);

protected:
    /** A container of the given class. */
    explicit Container (Class* cls = nullptr) noexcept
        : Object (cls) {}
};

} // namespace qel
