// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/**
    Holds when a vertex mask's value crosses threshold, in either direction, between the particle
    now and the particle one step later: its age advanced by the step, its position moved as this
    step's integration moves it, its velocity with this step's forces. The mask sees the particle
    as a vertex: position, seed and relative age as texture coordinates, colour, the direction of
    travel as normal, tangent and bitangent, relative age, speed and group. The condition always
    has a mask: an emptied mask is replaced by an age mask, with which the condition fires once
    as the relative age passes threshold.

    @code
    condition.threshold.setValue (0.25, true);
    condition.mask.set (linearMask, true); // fires where particles pass a quarter of the segment
    @endcode
*/
class MaskParticleCondition : public ParticleCondition
{
    /** Declares mask (an age mask; neither a full nor a random mask) and threshold. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MaskParticleCondition, ParticleCondition);
    /** Threshold 0.5; the age mask comes with the class's default. */
    MaskParticleCondition();
    /** Destroys the mask. */
    ~MaskParticleCondition() override;

    /** Hands what the mask uses to host. */
    void collectUsedElements (HelpersHost& host) override;
    /** The mask's helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** Puts an age mask back when mask becomes empty. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The value whose crossing is the event. */
    qel::OwnedPointer<VertexMask> mask { nullptr };
    /** The value crossed. */
    qel::Percentage threshold { 0.5 };

private:
    void keepMask();
    bool keepingMask = false;
};

} // namespace vimor
