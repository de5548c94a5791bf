// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/MaskParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace vimor
{
// Turns a vertex mask and a threshold into a particle condition, passing helper collection and
// rendering on to the mask. An emptied mask is noticed in childChanged and replaced by keepMask,
// with keepingMask blocking re-entry. The emission probability is the inherited 1.
void MaskParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaskParticleCondition::mask, "OwnedPointer(VertexMask)", "mask",
                { { "default", "=> 'AgeVertexMask void" }, { "displayInElementTree", "True" }, { "excludeClass", "{FullVertexMask, RandomVertexMask}" } });
    c.variable (&MaskParticleCondition::threshold, "Percentage", "threshold", { { "default", "0.5" } });
}

MaskParticleCondition::MaskParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

MaskParticleCondition::~MaskParticleCondition()
{
    // Raised first, so that emptying the mask below cannot bring in a new one during destruction.
    keepingMask = true;
    mask.set (nullptr, false);
}

void MaskParticleCondition::collectUsedElements (HelpersHost& host)
{
    // The mask can still be empty when keepMask could not create one, hence the test.
    if (auto* shape = mask.get())
        shape->collectUsedElements (host);
}

void MaskParticleCondition::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (auto* shape = mask.get())
        shape->renderHelpers (renderer, active);
}

void MaskParticleCondition::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only an emptied mask is replaced; swapping one mask for another passes straight to the base
    // class.
    if (child == &mask && mask.get() == nullptr && ! keepingMask)
        keepMask();
    ParticleCondition::childChanged (child, origin);
}

void MaskParticleCondition::keepMask()
{
    auto* cls = qel::findClassByName ("AgeVertexMask");
    auto* created = cls != nullptr ? qel::dynamicCast<VertexMask> (cls->createObject (nullptr)) : nullptr;
    if (created == nullptr)
        return;
    // The replacement is not an edit of the user's: unrecorded, and it does not come back here.
    keepingMask = true;
    {
        // Scoped so that the unrecorded transaction closes while keepingMask is still true.
        qel::VolatileTransactionBuilder unrecorded (mask);
        mask.set (created, true);
    }
    keepingMask = false;
}

} // namespace vimor
