// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

namespace vimor
{
// Shape lists are altered lazily here: applyShapeModifiers chains wrappers around the source list,
// and no shape is touched until someone enumerates the result. A ParallelShapeModifier answers
// modify with its own ParallelModifiedShapeList, pointed at the incoming list and back at the
// modifier. Enumeration then runs through a callback that decorates each shape, copies its
// placement and passes it to the next callback.
void ShapeModifier::collectHelpers (HelpersHost& host)
{
    host.helper (this);
}

bool ShapeModifier::preload()
{
    return true;
}

void ShapeModifier::unload() {}

ShapeList& applyShapeModifiers (ShapeList& list, qel::ObjectOwnedVector& modifiers)
{
    // With active modifiers A and B, B's list wraps A's, which wraps the source, so a shape meets
    // A's decorate first and B's second.
    ShapeList* current = &list;
    // The size is read at every step: a modifier may change the vector.
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = dynamic_cast<ShapeModifier*> (modifiers.getElement (i)); modifier != nullptr && isActivationOn (*modifier))
            current = &modifier->modify (*current);
    return *current;
}

//==============================================================================
namespace
{
struct ParallelModifiedShapeListCallback : ShapeList::Callback
{
    ParallelModifiedShapeListCallback (ParallelShapeModifier& modifier, const glm::vec2& resolution, ShapeList::Callback& next)
        : modifier (modifier), resolution (resolution), next (next)
    {
    }

    bool processShape (Shape& shape) override
    {
        auto* decorated = modifier.decorate (shape);
        // A dropped shape answers true, so to the source it looks like a processed one.
        if (decorated == nullptr)
            return true;
        // The replacement is a shape of its own, so it must take over the placement before next
        // reads it.
        decorated->placeShape (shape.placement.getMatrix(), resolution);
        return next.processShape (*decorated);
    }

    ParallelShapeModifier& modifier;
    glm::vec2 resolution;
    ShapeList::Callback& next;
};
} // namespace

ParallelModifiedShapeList::ParallelModifiedShapeList()
{
    modifier.setParent (this);
    source.setParent (this);
}

unsigned int ParallelModifiedShapeList::getNumShapes()
{
    auto* list = source.get();
    return list != nullptr ? list->getNumShapes() : 0u;
}

bool ParallelModifiedShapeList::enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback)
{
    auto* list = source.get();
    auto* owner = dynamic_cast<ParallelShapeModifier*> (modifier.get());
    if (list == nullptr || owner == nullptr)
        return true;
    ParallelModifiedShapeListCallback decorate (*owner, resolution, callback);
    return list->enumerateShapes (resolution, parentPlacement, decorate);
}

void ParallelModifiedShapeList::setSource (ShapeList* list, ParallelShapeModifier* newModifier)
{
    source.set (list, true);
    modifier.set (newModifier, true);
}

//==============================================================================
ParallelShapeModifier::ParallelShapeModifier() = default;

ShapeList& ParallelShapeModifier::modify (ShapeList& source)
{
    // The modifier has one list, so calling modify again redirects the list returned earlier.
    list.setSource (&source, this);
    return list;
}

} // namespace vimor
