// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/**
    The settings shared by noise functions, and the struct their shaders read: a seed, the scale
    and offset of the noise's domain, a transport of its own that moves the noise through time,
    and the fractal sum (octaves, each at frequencyMultiplier of the previous one's amplitude,
    weighted by fractalize), optionally of absolute values.

    @code
    c.variable (&Noise::parameters, "NoiseFunctionParameters", "parameters");
    const double time = parameters.transport.getPosition();
    @endcode
*/
class NoiseFunctionParameters : public Element
{
    QEL_OBJECT (NoiseFunctionParameters, Element)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares seed, scale, offset, transport, fractalize, octaves, frequencyMultiplier and absolute. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Scale 0.1 × 0.1 linked, offset at the centre, an endless transport, one octave. */
    NoiseFunctionParameters();
    /** Destroys the transport's player. */
    ~NoiseFunctionParameters() override;

    /** The noise's seed. */
    qel::Seed seed;
    /** The extent of the noise's domain. */
    Size2d scale;
    /** The centre of the noise's domain. */
    Canvas2dPosition offset;
    /** The noise's own time. */
    StandalonePlayableCueTransport transport;
    /** How much the octaves after the first add. */
    qel::Percentage fractalize;
    /** The number of octaves summed. */
    qel::StrictlyPositiveInteger octaves;
    /** The amplitude of each octave relative to the previous one. */
    qel::Percentage frequencyMultiplier;
    /** Whether the absolute value of each octave is summed. */
    qel::Boolean absolute;
};

} // namespace vimor
