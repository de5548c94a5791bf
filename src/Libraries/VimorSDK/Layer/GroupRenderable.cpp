// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/GroupRenderable.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

#include <cmath>

namespace vimor
{
void GroupRenderable::declareAttributes (qel::DeclarationContext& c)
{
    // The value carries its own quotation marks: the text handed over is "Group" with the quotes
    // included, not the bare word.
    c.attribute ("friendlyName", "\"Group\"");
}

void GroupRenderable::declareVariables (qel::DeclarationContext& c)
{
    // The constructor leaves the pointer empty; the default named in this text is what supplies a
    // Parametric2dPlacement.
    c.variable (&GroupRenderable::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
    c.variable (&GroupRenderable::renderables, "OwnedVector(Renderable)", "renderables");
}

GroupRenderable::GroupRenderable()
{
    // Runs in the body, when placement and renderables are already constructed.
    qel::parentDeclaredMembers (*this);
}

glm::mat4 GroupRenderable::getPlacementMatrix()
{
    // A placement of another type is treated like a missing one: the cast gives null and the
    // identity is returned.
    auto* p = dynamic_cast<Placement2d*> (placement.get());
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

// Rewrites the state before Renderable::load reads it, so the normal load sees a single list. The
// change is made in the importer's current state, and a later pass over that state finds no
// "soundTracks" to convert.
bool GroupRenderable::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::variablesType)
    {
        auto soundTracks = state->findVariable ("soundTracks");
        auto list = state->findVariable ("renderables");
        const auto isList = [] (const std::shared_ptr<qel::State>& s) { return s != nullptr && s->getType() == qel::State::Type::variablesType; };
        // Both entries must be lists. If "renderables" is missing, nothing is merged and
        // "soundTracks" stays where it is.
        if (isList (soundTracks) && isList (list))
        {
            // Appending to a new State leaves the existing list object as it was. Null,
            // non-pointer and empty entries are skipped: two renderables and three sound tracks,
            // one of them empty, give four entries, with the sound tracks last and therefore drawn
            // last.
            auto converted = std::make_shared<qel::State> (*list);
            for (int i = 0; i < soundTracks->getNumVariables(); ++i)
                if (const auto& entry = soundTracks->getVariable (i);
                    entry != nullptr && entry->getType() == qel::State::Type::ownedPointerType && entry->getOwnedPointer() != nullptr)
                    converted->addUnnamedVariable (entry);
            state->setVariableValue (state->getVariableIndex ("renderables"), converted);
            state->removeVariable ("soundTracks");
        }
    }
    return Renderable::load (importer);
}

bool GroupRenderable::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Answers true without reading the value, so Renderable is not asked about this name.
    if (name == "preserveDepth")
        return true;
    return Renderable::loadVariable (importer, name);
}

void GroupRenderable::accept (ElementVisitor& visitor)
{
    visitor.visitGroupRenderable (*this);
}

// Compares all 16 entries. Floats near 1 lie further apart than 1e-9, so the diagonal must be
// exactly 1, while the other entries may differ from 0 by up to 1e-9. A translation of 0.5 fails.
static bool isIdentityWithinGroupTolerance (const glm::mat4& m)
{
    const glm::mat4 identity (1.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs (m[c][r] - identity[c][r]) > 1e-9f)
                return false;
    return true;
}

void GroupRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    renderer.helper (this);
    const auto matrix = getPlacementMatrix();
    // Kept in a variable so that the push and the pop depend on the same decision and the matrix
    // stack stays balanced.
    const bool pushed = ! isIdentityWithinGroupTolerance (matrix);
    if (pushed)
        renderer.pushWindowMatrix (matrix);
    for (int i = 0; i < renderables.size(); ++i)
        if (auto* child = dynamic_cast<Renderable*> (renderables.getElement (i)); child != nullptr && isActivationOn (*child))
            drawRenderableProfiled (interpreter, renderer, *child);
    if (pushed)
        renderer.popWindowMatrix();
}

// Passes activeOnly on to the children, so nested groups filter by the same rule.
void GroupRenderable::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    for (auto* element : renderables.getElements())
        if (auto* child = dynamic_cast<Renderable*> (element); child != nullptr && (! activeOnly || isActivationOn (*child)))
            child->collectSceneTargets (targets, activeOnly);
}

bool GroupRenderable::writesDepth()
{
    for (auto* element : renderables.getElements())
        if (auto* child = dynamic_cast<Renderable*> (element); child != nullptr && isActivationOn (*child) && child->writesDepth())
            return true;
    return false;
}

BoundingBox2d GroupRenderable::getBounds()
{
    BoundingBox2d box;
    const auto matrix = getPlacementMatrix();
    // Each child's box is in the group's own space and goes through the matrix here; a nested
    // group has already applied its own.
    for (auto* element : renderables.getElements())
        if (auto* child = dynamic_cast<Renderable*> (element); child != nullptr && isActivationOn (*child))
            box.extendWithTransformedBox (matrix, child->getBounds());
    return box;
}

void GroupRenderable::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (auto* p = dynamic_cast<Placement2d*> (placement.get()))
        p->renderHelpers (renderer, active);
}

// The search starts at the parent because the group is a CanvasProvider itself: starting at this
// would call getCanvasOf and come back here without end. The nearest provider's answer is final,
// even when it is null.
Canvas* GroupRenderable::findParentCanvasOfGroup()
{
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* provider = dynamic_cast<CanvasProvider*> (o))
            return provider->getCanvasOf (this);
    return nullptr;
}

// The child is ignored; the owner is asked about the group instead, so nested groups pass the
// question outwards one level at a time.
Canvas* GroupRenderable::getCanvasOf (qel::Object*)
{
    return findParentCanvasOfGroup();
}

Canvas* GroupRenderable::getCanvasOfDescendant (qel::Object*)
{
    return findParentCanvasOfGroup();
}

bool GroupRenderable::announcesCanvasChanges() const
{
    return true;
}

} // namespace vimor
