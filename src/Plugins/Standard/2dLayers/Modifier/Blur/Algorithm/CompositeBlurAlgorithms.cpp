// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>

namespace vimor
{
// Splits a look-up budget among blur passes and runs them in one of three ways: as a chain where
// each pass reads the previous output, side by side on one input with the outputs merged by a
// texture node, or bound together inside a single shader pass. The composites filter their list
// again on each call, so a pass takes part only while its activation is active. Budgets are stored
// on the passes themselves, which is why setBudget has to precede blur. The textures returned
// belong to the passes, the composite or the caller, and ownership does not move.
void shareBlurBudget (int budget, const std::vector<BlurAlgorithm*>& passes)
{
    const int n = (int) passes.size();
    if (n == 0)
        return;
    // Rounds up, so earlier passes get the larger shares: a budget of 10 over three passes gives a
    // share of 4, handed out as 4, 4 and 2.
    const int share = (budget + n - 1) / n;
    int remaining = budget;
    for (auto* pass : passes)
    {
        const int given = std::min (share, remaining);
        // Once the budget is used up a pass still gets 1, so the total can exceed the budget: 5
        // over four passes gives 2, 2, 1 and 1. Subtracting the unraised amount keeps the
        // remainder from going below zero.
        pass->setBudget (std::max (given, 1));
        remaining -= given;
    }
}

void CompositeBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeBlurAlgorithm::passes, "OwnedVector(BlurAlgorithm)", "passes",
                { { "default", "{=> 'DirectionalBlurAlgorithm void, => 'DirectionalBlurAlgorithm {direction=\"90 deg\"}}" } });
}

CompositeBlurAlgorithm::CompositeBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

std::vector<BlurAlgorithm*> CompositeBlurAlgorithm::getActivePasses() const
{
    std::vector<BlurAlgorithm*> active;
    // List order is kept because it decides both the chain and who gets the larger budget shares.
    // The pointers do not own their passes.
    for (auto* element : passes.getElements())
        if (auto* pass = dynamic_cast<BlurAlgorithm*> (element); pass != nullptr && pass->isActiveAlgorithm())
            active.push_back (pass);
    return active;
}

void CompositeBlurAlgorithm::setBudget (int newBudget)
{
    BlurAlgorithm::setBudget (newBudget);
    // Reads the stored property back, so the passes share the value it holds rather than the raw
    // argument.
    shareBlurBudget (budget.getValue(), getActivePasses());
}

std::uint64_t CompositeBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    std::uint64_t sum = 0;
    for (auto* pass : getActivePasses())
        sum += pass->computePerfectBudget (request);
    return sum;
}

void CompositeBlurAlgorithm::collectUsedElements (HelpersHost& helpers)
{
    BlurAlgorithm::collectUsedElements (helpers);
    for (auto* pass : getActivePasses())
        pass->collectUsedElements (helpers);
}

//==============================================================================
glm::vec2 MultiPassBlurAlgorithm::getMaximumDownSampling()
{
    glm::vec2 result (1.0f, 1.0f);
    // Each axis takes its most tolerant pass: (4, 1) and (1, 3) give (4, 3).
    for (auto* pass : getActivePasses())
        result = glm::max (result, pass->getMaximumDownSampling());
    return result;
}

Texture* MultiPassBlurAlgorithm::blur (const BlurRequest& request, Texture* input)
{
    // Only this property is clamped at zero; the passes receive the request as it came.
    radius.setValue (std::max (0.0, request.radius));
    Texture* current = input;
    for (auto* pass : getActivePasses())
    {
        current = pass->blur (request, current);
        // Stops here because the next pass would otherwise be given a null input.
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

//==============================================================================
void CombineBlurAlgorithmTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CombineBlurAlgorithmTexture::radius, "PositiveReal", "radius");
    c.variable (&CombineBlurAlgorithmTexture::aggregator, "WeakPointer(ColorAggregator)", "aggregator");
    c.variable (&CombineBlurAlgorithmTexture::textures, "Selection(Texture)", "textures");
}

CombineBlurAlgorithmTexture::CombineBlurAlgorithmTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

CombineBlurAlgorithmTexture::~CombineBlurAlgorithmTexture()
{
    aggregator.set (nullptr, false);
    textures.set ({}, false);
}

//==============================================================================
CombineBlurAlgorithm::~CombineBlurAlgorithm()
{
    // These links point at the passes' output nodes and the modifier's aggregator, none of which
    // the output node owns.
    combineTexture.aggregator.set (nullptr, false);
    combineTexture.textures.set ({}, false);
}

glm::vec2 CombineBlurAlgorithm::getMaximumDownSampling()
{
    // The starting value is also the cap, and the answer when no pass is active. The least
    // tolerant pass decides each axis: (4, 1) and (1, 3) give (1, 1).
    glm::vec2 result (64.0f, 64.0f);
    for (auto* pass : getActivePasses())
        result = glm::min (result, pass->getMaximumDownSampling());
    return result;
}

Texture* CombineBlurAlgorithm::blur (const BlurRequest& request, Texture* input)
{
    radius.setValue (std::max (0.0, request.radius));
    std::vector<qel::Object*> results;
    // A pass that fails is left out and the others still count, unlike in the chain, where one
    // failure ends the blur.
    for (auto* pass : getActivePasses())
        if (auto* result = pass->blur (request, input))
            results.push_back (result);
    // Covers both no active pass and every pass failing; the caller then gets the unblurred input.
    if (results.empty())
        return input;
    combineTexture.aggregator.set (request.aggregator, true);
    if (request.aggregator != nullptr)
    {
        // Changes the request's own aggregator, not a copy, so it still points at the unblurred
        // input after blur returns.
        request.aggregator->texture.set (input, true);
        request.aggregator->fillMissingDepthTest();
    }
    combineTexture.textures.set (results, true);
    combineTexture.radius.setValue (std::max (0.0, request.radius));
    // The same node is returned on each call, so a later blur replaces what an earlier result
    // shows.
    return &combineTexture;
}

//==============================================================================
void FastCombineBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FastCombineBlurAlgorithm::passes, "OwnedVector(PassBlurAlgorithm)", "passes");
}

FastCombineBlurAlgorithm::FastCombineBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

// Narrows the list to pass algorithms, since binding and channel weighing need methods the general
// blur type lacks.
std::vector<PassBlurAlgorithm*> FastCombineBlurAlgorithm::getActivePasses() const
{
    std::vector<PassBlurAlgorithm*> active;
    for (auto* element : passes.getElements())
        if (auto* pass = dynamic_cast<PassBlurAlgorithm*> (element); pass != nullptr && pass->isActiveAlgorithm())
            active.push_back (pass);
    return active;
}

void FastCombineBlurAlgorithm::setBudget (int newBudget)
{
    BlurAlgorithm::setBudget (newBudget);
    const auto active = getActivePasses();
    // A vector of derived pointers does not convert to one of base pointers, so a new one is built
    // from the range.
    shareBlurBudget (budget.getValue(), std::vector<BlurAlgorithm*> (active.begin(), active.end()));
}

std::uint64_t FastCombineBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    std::uint64_t sum = 0;
    for (auto* pass : getActivePasses())
        sum += pass->computePerfectBudget (request);
    return sum;
}

glm::vec2 FastCombineBlurAlgorithm::getMaximumDownSampling()
{
    glm::vec2 result (64.0f, 64.0f);
    for (auto* pass : getActivePasses())
        result = glm::min (result, pass->getMaximumDownSampling());
    return result;
}

void FastCombineBlurAlgorithm::collectUsedElements (HelpersHost& helpers)
{
    BlurAlgorithm::collectUsedElements (helpers);
    for (auto* pass : getActivePasses())
        pass->collectUsedElements (helpers);
}

// The sub-passes are only bound here and their own blur is not called, so they share one rendered
// input.
void FastCombineBlurAlgorithm::configurePassTexture (const BlurRequest& request, Texture* sampledInput)
{
    for (auto* pass : getActivePasses())
        pass->configurePassTexture (request, sampledInput);
    // Comes before the loop below so that the flag is copied after all bindings, replacing
    // whatever a sub-pass's own binding left there.
    PassBlurAlgorithm::configurePassTexture (request, sampledInput);
    // The passes add to one aggregation, which this algorithm's aggregator ends: they keep one
    // sum of weights only if all of them do.
    if (auto* own = getAggregator())
        for (auto* pass : getActivePasses())
            if (auto* theirs = pass->getAggregator())
                theirs->alikeWeights.setValue (own->alikeWeights.getValue());
}

// One tinted sub-pass is enough for false; with no active sub-pass, this algorithm's own colour
// decides.
bool FastCombineBlurAlgorithm::weighsChannelsAlike() const
{
    if (! PassBlurAlgorithm::weighsChannelsAlike())
        return false;
    for (auto* pass : getActivePasses())
        if (! pass->weighsChannelsAlike())
            return false;
    return true;
}

} // namespace vimor
