// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace qel
{
/** The way from an object down to one of its descendants, by member names and classes, so that
    the same way can be followed inside another object of the same shape (the counterpart of an
    edited object in every selected object).

    @code
    qel::ObjectPath path;
    if (path.build (*editedLayer, editedRadius))
        for (auto* layer : selection)
            if (auto* radius = path.resolve (*layer))
                edited.copyTo (*radius);
    @endcode
*/
class ObjectPath
{
public:
    /** One step: the member name (empty through an owned pointer or a one-element vector; the
        element's friendly name in a vector of dynamic variables) and the class of the object
        reached. */
    struct Step
    {
        juce::String name;
        Class* objectClass = nullptr;
    };

    /** Adds a step at the end. */
    void appendStep (const Step& step) { steps.push_back (step); }
    /** The steps, outermost first. */
    const std::vector<Step>& getSteps() const noexcept { return steps; }

    /** The step from parent down to object; false when there is none (no parent, a vector of
        several elements, or an object that is no declared variable of its parent). */
    static bool stepFor (Object& object, Object* parent, Step& step);

    /** Replaces the path by the way from ancestor down to object (the object's own step when
        object is the ancestor); false when a step cannot be made or the parents end before the
        ancestor. */
    bool build (Object& ancestor, Object& object);

    /** The object reached by following the path from start; null when a step cannot be followed or
        reaches an object of another class. */
    Object* resolve (Object& start) const;

private:
    std::vector<Step> steps;
};

} // namespace qel
