// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Gives graph nodes a cost estimate and a list of helper records. For the cost, collectLookups
// turns the class declaration into a list of inputs once, and getLookupCost walks the graph
// through it. For helpers, camera and matrix calls maintain a stack of contexts, and helper
// records an object under the top one. Other nodes can then copy those records, as long as the
// thread's switch is on.
void Texture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Texture.kglsl");
    c.attribute ("creatableInteractively", "False");
}

Texture::Texture (qel::Class* cls) : Object (cls)
{
}

Texture::~Texture() = default;

void Texture::collectLookups()
{
    // The list holds the pointer variables, not their targets, so relinking inputs every frame
    // needs no new collection.
    if (lookupsCollected)
        return;

    auto* cls = getClass();
    auto* textureClass = staticMetaClass;
    if (cls != nullptr && textureClass != nullptr)
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (cls->getVariable (this, i));
            if (pointer == nullptr)
                continue;
            auto* pointerClass = pointer->getClass();
            auto* target = pointerClass != nullptr ? pointerClass->getClassAttribute ("target", nullptr) : nullptr;
            // Pointers to anything but a Texture, such as a transform, are parameters and add no
            // cost.
            if (target == nullptr || ! target->inheritsFrom (textureClass))
                continue;
            const auto* signature = cls->getVariableSignature (i);
            int numLookups = 1;
            if (auto state = signature->getState ("numLookups"); state != nullptr && state->getType() == qel::State::Type::integerType)
                numLookups = (int) state->getInteger();
            lookups.push_back ({ pointer, numLookups });
        }
    }

    // This stays at 1.0 when the attribute is absent or is not stored as a real.
    baseLookupCost = 1.0;
    if (cls != nullptr)
        if (auto state = cls->getState ("baseLookupCost"); state != nullptr && state->getType() == qel::State::Type::realType)
            baseLookupCost = state->getReal();
    lookupsCollected = true;
}

bool Texture::getShownBox (BoundingBox2d&)
{
    return false;
}

double Texture::getLookupCost()
{
    if (costing)
        return 0.0; // a cycle: the shader composer reports it
    collectLookups();
    // Marks the node only while its inputs are summed, so a node reached again by another path,
    // not a cycle, is counted in full each time. With base 1.0 and one input of cost 1.5 read 4
    // times, the result is 1.0 + 1.5 * 4 = 7.0.
    costing = true;
    double cost = baseLookupCost;
    for (auto& lookup : lookups)
        if (auto* input = dynamic_cast<Texture*> (lookup.variable->get()))
            cost += input->getLookupCost() * (double) lookup.numLookups;
    costing = false;
    return cost;
}

//==============================================================================
namespace
{
thread_local bool helperDisplayOn = false;
} // namespace

bool Texture::isHelperDisplayOn() noexcept
{
    return helperDisplayOn;
}

void Texture::setHelperDisplay (bool on) noexcept
{
    helperDisplayOn = on;
}

void Texture::pushCopy (const Context& context)
{
    contexts.push_back (context);
}

void Texture::popTop()
{
    // The first context stays: an unbalanced pop changes nothing.
    if (contexts.size() > 1)
        contexts.pop_back();
}

void Texture::setCamera (const glm::mat4& projection, const glm::mat4& view, Camera*)
{
    // Changes the top context in place instead of pushing one, so matrices set after enterCamera
    // are dropped by exitCamera.
    contexts.back().projectionMatrix = projection;
    contexts.back().viewMatrix = view;
}

void Texture::enterCamera()
{
    // Works on a copy, because the context below must keep its values for the matching pop.
    auto context = contexts.back();
    context.insideCamera = true;
    pushCopy (context);
}

void Texture::exitCamera()
{
    popTop();
}

void Texture::pushModelMatrix (const glm::mat4& matrix)
{
    auto context = contexts.back();
    // The new matrix goes on the right: after pushing A and then B the product is A * B, and B
    // acts on a point first.
    context.modelMatrix = context.modelMatrix * matrix;
    pushCopy (context);
}

void Texture::popModelMatrix()
{
    popTop();
}

void Texture::pushWindowMatrix (const glm::mat4& matrix)
{
    auto context = contexts.back();
    context.windowMatrix = context.windowMatrix * matrix;
    pushCopy (context);
}

void Texture::popWindowMatrix()
{
    popTop();
}

void Texture::helper (qel::Object* object)
{
    // With the switch off nothing is appended. When appendHelper returns true, the whole list is
    // emptied.
    if (isHelperDisplayOn() && appendHelper (helpers, object, contexts.back()))
        helpers.clear();
}

void Texture::helper (HelpersHost& source)
{
    // Copying from itself would add to the list while the loop is walking over it.
    if (! isHelperDisplayOn() || &source == this)
        return;
    for (const auto& record : source.getHelpers().getRecords())
        helpers.add (record);
}

void Texture::copyHelpersBelow (HelpersHost& source, qel::Object* ancestor)
{
    if (! isHelperDisplayOn() || &source == this)
        return;
    // The null test comes first, so isDescendantOf is asked only about records that have an
    // object.
    for (const auto& record : source.getHelpers().getRecords())
        if (record.object != nullptr && qel::isDescendantOf (record.object, ancestor, false))
            helpers.add (record);
}

void Texture::clearHelpers()
{
    helpers.clear();
}

const HelpersHost::HelpersVector& Texture::getHelpers() const
{
    return helpers;
}

} // namespace vimor
