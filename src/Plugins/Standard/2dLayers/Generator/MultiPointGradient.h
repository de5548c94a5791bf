// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
/** How the points' weights fall with distance: "blend" (Gaussian) or "discriminate" (inverse power). */
class MultiPointGradientInterpolator : public qel::Enumeration
{
    QEL_OBJECT (MultiPointGradientInterpolator, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        blend,
        discriminate
    };
    /** Adds "blend" (0) and "discriminate" (1). */
    static void addValues (qel::EnumerationClass& cls);
    /** blend. */
    MultiPointGradientInterpolator() : qel::Enumeration (staticMetaClass, blend) {}
};

/** A coloured point of a multi-point gradient. Components: the position's, then the colour's. */
class MultiPointGradientPoint : public qel::Object
{
    /** Declares position and color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MultiPointGradientPoint, qel::Object);
    MultiPointGradientPoint();

    /** 2 + the colour's. */
    int getNumComponents() const override;
    /** Index 0 and 1 from the position, 2 on from the colour. */
    qel::Object* getComponent (int index) const override;

    /** Where the point lies. */
    Canvas2dPosition position;
    /** Its colour, straight alpha. */
    qel::ColorWithAlpha color;
};

/** The layer's border as a further colour source: strength pulls it further in. */
class MultiPointGradientBorder : public qel::Object
{
    /** Declares color and strength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MultiPointGradientBorder, qel::Object);
    MultiPointGradientBorder();

    /** The border's colour. */
    qel::ColorWithAlpha color;
    /** Divides the distance to the edge. */
    qel::PositiveReal strength;
};

/** The colour of each pixel as the weighted mean of the points' colours (premultiplied), the
    weight falling with the distance measured in units of the layer's longer side. */
class MultiPointGradientTexture : public LeafTexture
{
    /** Declares sharpness, positions, colors, enableBorderColor, borderColor, borderStrength and interpolator. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MultiPointGradientTexture, LeafTexture);
    MultiPointGradientTexture();

    /** How fast the weights fall. */
    qel::PositiveReal sharpness;
    /** The points' positions. */
    graphics::Vector2Buffer positions;
    /** The points' colours, straight alpha. */
    graphics::Vector4Buffer colors;
    /** Whether the border is a source. */
    qel::Boolean enableBorderColor;
    /** The border's colour. */
    qel::ColorWithAlpha borderColor;
    /** The border's strength. */
    qel::PositiveReal borderStrength;
    /** The weighting. */
    MultiPointGradientInterpolator interpolator;
};

/** The "N-Points Gradient": holds the points and the border and packs them into its node. */
class MultiPointGradientLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Declares friendlyName "N-Points Gradient".
        Declares sharpness and interpolator (views of the node's), points and border. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MultiPointGradientLayerGenerator, ShaderBasedLayerGenerator);
    /** Lets changes inside the points reach the generator. */
    static void onCreated (MultiPointGradientLayerGenerator& generator);

    MultiPointGradientLayerGenerator();
    /** Releases the points. */
    ~MultiPointGradientLayerGenerator() override;

    /** Once preloaded, refills the buffers when the points change and the uniforms when the border
        does; then the base's. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The base's, then the points. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The base's plus the number of refills. */
    std::int64_t computeContentVersion() override;
    /** Warns without points or with fewer than two sources; else the base's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "n-Point Gradient" or "n-Points Gradient"; the base's without points. */
    juce::String getDefaultLabel() const override;
    /** Refills the buffers and the border uniforms, then the base's. */
    bool preload() override;

    /** Copies the points into the node's buffers and counts a refill. */
    void refillPoints();
    /** Copies the border into the node's uniforms. */
    void refillBorder();

    /** The points. */
    qel::OwnedVector<MultiPointGradientPoint> points;
    /** The optional border. */
    qel::Option<MultiPointGradientBorder> border;

private:
    MultiPointGradientTexture* getNode();
    std::int64_t refills = 0;
};

} // namespace vimor
