// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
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

} // namespace vimor
