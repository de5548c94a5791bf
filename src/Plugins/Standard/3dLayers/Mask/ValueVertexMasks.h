// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"

namespace vimor
{
/** The particle's age; needs ages. */
class AgeVertexMask : public VertexMask
{
    QEL_OBJECT (AgeVertexMask, VertexMask)

public:
    AgeVertexMask() = default;
};

/** The particle's speed through [minimumVelocity, maximumVelocity]; needs velocities. */
class VelocityVertexMask : public VertexMask
{
    /** Declares minimumVelocity and maximumVelocity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VelocityVertexMask, VertexMask);
    /** 0 to 1. */
    VelocityVertexMask();

    qel::PositiveReal minimumVelocity;
    qel::PositiveReal maximumVelocity;
};

/** A processed 3D noise of the position, drifting with its transport. */
class NoiseVertexMask : public VertexMask
{
    /** Declares noise and transport. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseVertexMask, VertexMask);
    NoiseVertexMask();

    /** The noise, owned for the mask's life. */
    ProcessedNoiseFunction noise;
    /** The time the noise drifts with; its position (seconds) reaches the shader. */
    StandalonePlayableCueTransport transport;
};

/** A random value per vertex seed, raised to the power. */
class RandomVertexMask : public VertexMask
{
    /** Declares seed and power. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RandomVertexMask, VertexMask);
    RandomVertexMask();

    qel::Seed seed;
    qel::PositiveReal power;
};

/** The vertex colour through a colour selector. */
class ColorVertexMask : public VertexMask
{
    /** Declares colorSelector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorVertexMask, VertexMask);
    ColorVertexMask();
    /** Releases the selector. */
    ~ColorVertexMask() override;

    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
};

/** A function of another mask's value. */
class FunctionVertexMask : public VertexMask
{
    /** Declares mask and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionVertexMask, VertexMask);
    FunctionVertexMask();
    /** Releases the mask and the function. */
    ~FunctionVertexMask() override;

    /** Registers the mask, then what its inner mask uses. */
    void collectUsedElements (HelpersHost& host) override;
    /** The requirement check, then the inner mask's preparation; false without one. */
    bool prepare (Geometry* geometry) override;
    /** "Missing function", else "Missing mask", else the mask's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The inner mask (class VertexMask). */
    qel::OwnedPointer<VertexMask> mask;
    /** The function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** A 2D layer read through a colour selector at the coordinates two masks give. */
class LayerVertexMask : public VertexMask
{
    /** Declares horizontal, vertical, generator, colorSelector and generatorTexture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerVertexMask, VertexMask);
    LayerVertexMask();
    /** Releases what it owns. */
    ~LayerVertexMask() override;

    /** Registers the mask, then what the two coordinate masks use. */
    void collectUsedElements (HelpersHost& host) override;
    /** The requirement check, the parts and both coordinate masks, then the generator's texture
        into generatorTexture; a failure leaves generatorTexture as it was. */
    bool prepare (Geometry* geometry) override;
    /** "Missing layer generator", "Missing color selector" or "Missing horizontal or vertical
        mask", else the mask's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The element's label, then the generator's friendly name. */
    juce::String getDefaultLabel() const override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** The generator's, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Clears generatorTexture. */
    void unload() override;
    /** An older "mask" (a ColorKeyMask or ChannelMask) into the colour selector; another kind is
        reported and skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    qel::OwnedPointer<VertexMask> horizontal;
    qel::OwnedPointer<VertexMask> vertical;
    /** The layer (class LayerGenerator). */
    qel::ObjectOwnedPointer generator { nullptr };
    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
    /** The generator's texture of this frame (internal). */
    qel::WeakPointer<Texture> generatorTexture;
};

} // namespace vimor
