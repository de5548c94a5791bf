// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

namespace vimor
{
/** An algorithm made of other algorithms, sharing its budget among the active ones. */
class CompositeBlurAlgorithm : public BlurAlgorithm
{
    QEL_OBJECT (CompositeBlurAlgorithm, BlurAlgorithm)

public:
    /** Declares passes (a horizontal and a vertical Gauss line pass). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No passes until the declared default is applied. */
    CompositeBlurAlgorithm();

    /** Stores the budget, then gives each active pass ceil (budget / n) while some remains, and
        never less than 1. */
    void setBudget (int newBudget) override;
    /** The sum over the active passes. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** Registers itself, then each active pass. */
    void collectUsedElements (HelpersHost& helpers) override;

    /** The active passes, in order. */
    std::vector<BlurAlgorithm*> getActivePasses() const;

    /** The algorithms. */
    qel::ObjectOwnedVector passes;
};

/** Shares budget among the passes in list order: ceil (budget / n) each while some remains, and
    never less than 1. */
void shareBlurBudget (int budget, const std::vector<BlurAlgorithm*>& passes);

/** Runs its passes one after the other, each blurring the previous one's output: two line passes
    at right angles make the separable blur. */
class MultiPassBlurAlgorithm : public CompositeBlurAlgorithm
{
    QEL_OBJECT (MultiPassBlurAlgorithm, CompositeBlurAlgorithm)

public:
    /** The declared default passes once made through the class. */
    MultiPassBlurAlgorithm() = default;

    /** The component-wise maximum over the active passes, from (1, 1). */
    glm::vec2 getMaximumDownSampling() override;
    /** The chain of the active passes; the input itself when none is; null when one fails. */
    Texture* blur (const BlurRequest& request, Texture* input) override;
};

/** The output of a combine: its passes' blurs merged per pixel by the request's aggregator. */
class CombineBlurAlgorithmTexture : public Texture
{
    QEL_OBJECT (CombineBlurAlgorithmTexture, Texture)

public:
    /** Declares radius, aggregator and textures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Nothing to combine. */
    CombineBlurAlgorithmTexture();
    /** Clears the links. */
    ~CombineBlurAlgorithmTexture() override;

    /** The request's radius. */
    qel::PositiveReal radius { 0.0 };
    /** The modifier's own aggregator. */
    qel::WeakPointer<ColorAggregator> aggregator;
    /** The passes' outputs, in order. */
    qel::Selection<Texture> textures;
};

/** Runs its passes side by side on the same input and merges their outputs with the aggregator:
    a maximum keeps the brightest blur per pixel, an average their mean. */
class CombineBlurAlgorithm : public CompositeBlurAlgorithm
{
    QEL_OBJECT (CombineBlurAlgorithm, CompositeBlurAlgorithm)

public:
    /** The declared default passes once made through the class. */
    CombineBlurAlgorithm() = default;
    /** Clears the output's links. */
    ~CombineBlurAlgorithm() override;

    /** The component-wise minimum over the active passes, from (64, 64). */
    glm::vec2 getMaximumDownSampling() override;
    /** The combined outputs of the passes that rendered; the input when none did. */
    Texture* blur (const BlurRequest& request, Texture* input) override;

    /** The output node. */
    CombineBlurAlgorithmTexture& getCombineTexture() noexcept { return combineTexture; }

private:
    CombineBlurAlgorithmTexture combineTexture;
};

/** Sub-passes run inside one shader pass on one rendered input, feeding one aggregation: a
    combine that saves a frame buffer per pass. Its list takes pass algorithms only. */
class FastCombineBlurAlgorithm : public PassBlurAlgorithm
{
    QEL_OBJECT (FastCombineBlurAlgorithm, PassBlurAlgorithm)

public:
    /** Declares passes (empty). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No passes. */
    FastCombineBlurAlgorithm();

    /** Stores the budget, then shares it among the active passes. */
    void setBudget (int newBudget) override;
    /** The sum over the active passes. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** The component-wise minimum over the active passes, from (64, 64). */
    glm::vec2 getMaximumDownSampling() override;
    /** Registers itself, then each active pass. */
    void collectUsedElements (HelpersHost& helpers) override;
    /** Binds each active pass to the request and the same rendered input, then itself; the passes'
        aggregators then weigh alike as this one does. */
    void configurePassTexture (const BlurRequest& request, Texture* sampledInput) override;
    /** Whether this algorithm and every active pass weigh the channels alike. */
    bool weighsChannelsAlike() const override;

    /** The active passes, in order. */
    std::vector<PassBlurAlgorithm*> getActivePasses() const;

    /** The sub-passes. */
    qel::ObjectOwnedVector passes;
};

} // namespace vimor
