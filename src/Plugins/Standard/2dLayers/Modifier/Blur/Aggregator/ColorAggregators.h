// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/**
    How the look-ups of a blur pass become one colour. A plain object carrying a shader struct:
    the passes call start, one add per look-up and finalize. The blur modifier owns the user's
    aggregator; every pass works on a copy whose texture is the pass's rendered input.
*/
class ColorAggregator : public qel::Object
{
    QEL_OBJECT (ColorAggregator, qel::Object)

public:
    /** Declares texture, depthMap, cocFunction and alikeWeights. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    ColorAggregator();
    /** Clears the links. */
    ~ColorAggregator() override;

    /** The class attribute canUseDownSampling of the object's class; false when absent. */
    bool canUseDownSampling() const;
    /** Points an empty depthMap at the shared empty depth map (no depth test) and an empty
        cocFunction at a shared keyframe function without keys, so the shader has both. */
    void fillMissingDepthTest();

    /** The image sampled. */
    qel::WeakPointer<Texture> texture;
    /** The depth of that image; an empty map switches the depth test off. */
    qel::WeakPointer<DepthMap> depthMap;
    /** Blur size in pixels for a depth in metres. */
    qel::ObjectWeakPointer cocFunction;
    /** Whether every look-up weighs the colour channels alike (set by the pass): kinds whose
        weights then agree on all four channels keep one sum of them. */
    qel::Boolean alikeWeights { false };

protected:
    /** For the kinds: the object's class. */
    explicit ColorAggregator (qel::Class* cls);
};

/** The darkest weighted sample per channel. */
class MinimumColorAggregator : public ColorAggregator
{
    QEL_OBJECT (MinimumColorAggregator, ColorAggregator)

public:
    /** No texture. */
    MinimumColorAggregator() : ColorAggregator (staticMetaClass) {}
};

/** The brightest weighted sample per channel. */
class MaximumColorAggregator : public ColorAggregator
{
    QEL_OBJECT (MaximumColorAggregator, ColorAggregator)

public:
    /** No texture. */
    MaximumColorAggregator() : ColorAggregator (staticMetaClass) {}
};

/** The weighted mean of the premultiplied samples; the only kind that allows down-sampling. */
class AverageColorAggregator : public ColorAggregator
{
    QEL_OBJECT (AverageColorAggregator, ColorAggregator)

public:
    /** No texture. */
    AverageColorAggregator() : ColorAggregator (staticMetaClass) {}
};

/** The mean taken on samples raised to gamma per channel. */
class GammaColorAggregator : public ColorAggregator
{
    QEL_OBJECT (GammaColorAggregator, ColorAggregator)

public:
    /** Declares gamma (2.2 per channel). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Gamma 2.2. */
    GammaColorAggregator();

    /** The exponent per channel; below 0.01 counts as 0.01. */
    qel::GammaCorrection gamma;
};

/** A mean in which bright samples weigh more: by their brightness raised to exponent, as much as
    amount says (0: a plain mean). */
class HighlightsColorAggregator : public ColorAggregator
{
    QEL_OBJECT (HighlightsColorAggregator, ColorAggregator)

public:
    /** Declares exponent (5, at most 15) and amount (1), both dynamic. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Exponent 5, amount 1. */
    HighlightsColorAggregator();

    /** The power of the brightness. */
    qel::PositiveReal exponent { 5.0 };
    /** How much the brightness weighs. */
    qel::Percentage amount { 1.0 };
};

/** The smallest alpha among the samples; the colour stays the input's. */
class AlphaChokerColorAggregator : public ColorAggregator
{
    QEL_OBJECT (AlphaChokerColorAggregator, ColorAggregator)

public:
    /** No texture. */
    AlphaChokerColorAggregator() : ColorAggregator (staticMetaClass) {}
};

/** The library "Aggregator": the colour aggregators. */
class _2dLayersModifierBlurAggregatorLibrary : public qel::Library
{
public:
    /** Registers the seven classes. */
    _2dLayersModifierBlurAggregatorLibrary();
    /** "Aggregator". */
    juce::String getName() const override;
};

} // namespace vimor
