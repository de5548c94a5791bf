// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

namespace vimor
{
/** How the blur modifier's mask acts: fades, scales the radius, or both. */
class BlurMaskInterpretation : public qel::Enumeration
{
    QEL_OBJECT (BlurMaskInterpretation, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        fade,
        radius,
        radiusAndFade
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** fade. */
    BlurMaskInterpretation() noexcept : Enumeration (staticMetaClass, fade) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** The shapes a user picks a blur by; each but custom stands for a preset algorithm. */
class BlurShape : public qel::Enumeration
{
    QEL_OBJECT (BlurShape, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        gaussian,
        box,
        circle,
        ring,
        hexagonal,
        zoom,
        spin,
        directional,
        star4Branches,
        star8Branches,
        randomBox,
        randomCircle,
        randomTriangle,
        diffuse,
        custom
    };
    /** Adds the values in order, "4-Star", "8-Star" and "Custom..." labelled. */
    static void addValues (qel::EnumerationClass& cls);
    /** gaussian. */
    BlurShape() noexcept : Enumeration (staticMetaClass, gaussian) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** The look-ups one output pixel may cost in one pass, and the count past which more help nothing. */
class BlurQualityBudget : public qel::Object
{
    QEL_OBJECT (BlurQualityBudget, qel::Object)

public:
    /** Declares lookups (20, at most 1000) and the read-only perfectBudget. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 20 look-ups. */
    BlurQualityBudget();

    /** The budget asked for. */
    qel::StrictlyPositiveInteger lookups { 20 };
    /** Written every frame: the budget at which the result stops changing. */
    qel::StrictlyPositiveInteger perfectBudget { 1 };
};

/** The blur's budget, down-sampling, pixel type, mip-mapping and sampling. */
class BlurQualityParameters : public qel::Object
{
    QEL_OBJECT (BlurQualityParameters, qel::Object)

public:
    /** Declares budget, downSampling, pixelType, mipMapping and samplingParameters. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Automatic down-sampling, the layer's pixel type, mip-mapping, mirrored wrapping. */
    BlurQualityParameters();

    /** A bare pixel-type string (older documents) loads as an enabled option of that type. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The look-up budget. */
    BlurQualityBudget budget;
    /** Fixed factors when enabled; else computed every frame and shown here. */
    qel::Option<DownSamplingFactors> downSampling;
    /** The passes' pixel type when enabled; else the layer's, shown here. */
    qel::Option<graphics::PixelType> pixelType;
    /** Whether passes may build mipmaps. */
    qel::Boolean mipMapping { true };
    /** How the passes sample their rendered input; the modifier sets the wrap modes. */
    graphics::SamplingParameters samplingParameters;
};

/** The blur's threshold, aggregator, blending with the input, output luminosity and mask use. */
class BlurStyleParameters : public qel::Object
{
    QEL_OBJECT (BlurStyleParameters, qel::Object)

public:
    /** Declares luminosityThreshold, aggregator, blendingModeWithInput, invertBlendingOrder,
        outputLuminosity and maskInterpretation. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults once made through the class. */
    BlurStyleParameters();
    /** Releases the aggregator. */
    ~BlurStyleParameters() override;

    /** The aggregator, null when empty. */
    ColorAggregator* getAggregator() const noexcept { return dynamic_cast<ColorAggregator*> (aggregator.get()); }

    /** Dark pixels are made transparent before blurring; 0 switches it off. */
    qel::Percentage luminosityThreshold { 0.0 };
    /** How samples are combined. */
    qel::ObjectOwnedPointer aggregator { nullptr };
    /** How the blurred image is composed onto the input. */
    BlendingMode blendingModeWithInput;
    /** Swaps which of the two is laid on top. */
    qel::Boolean invertBlendingOrder { false };
    /** Multiplies the blurred colour. */
    qel::UnboundedPercentage outputLuminosity { 1.0 };
    /** How the mask acts. */
    BlurMaskInterpretation maskInterpretation;
};

/** The input prepared for blurring: the luminosity threshold applied to alpha. */
class BlurV8InitialTexture : public DecoratorTexture
{
    QEL_OBJECT (BlurV8InitialTexture, DecoratorTexture)

public:
    /** Declares luminosityThreshold, maskTexture and maskInterpretation. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No input, no threshold. */
    BlurV8InitialTexture();
    /** Clears the links. */
    ~BlurV8InitialTexture() override;

    /** The threshold, 0 to 1. */
    qel::Percentage luminosityThreshold { 0.0 };
    /** The modifier's mask. */
    qel::WeakPointer<Texture> maskTexture;
    /** How the mask acts. */
    BlurMaskInterpretation maskInterpretation;
};

/** The blurred image coloured and composed with the input; the blur modifier's output node. */
class BlurV8FinalTexture : public Texture
{
    QEL_OBJECT (BlurV8FinalTexture, Texture)

public:
    /** Declares inputTexture, blurredTexture, luminosity, maskTexture, maskInterpretation,
        blendingMode and invertBlendingOrder. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    BlurV8FinalTexture();
    /** Clears the links. */
    ~BlurV8FinalTexture() override;

    /** The modifier's input. */
    qel::WeakPointer<Texture> inputTexture;
    /** The blurred image. */
    qel::WeakPointer<Texture> blurredTexture;
    /** Multiplies the blurred colour. */
    qel::UnboundedPercentage luminosity { 1.0 };
    /** The modifier's mask. */
    qel::WeakPointer<Texture> maskTexture;
    /** How the mask acts. */
    BlurMaskInterpretation maskInterpretation;
    /** The blending technique's shader object. */
    qel::WeakPointer<qel::Object> blendingMode;
    /** Swaps which image is laid on top. */
    qel::Boolean invertBlendingOrder { false };
};

/**
    The modifier users know as "Blur": blurs its input by radius with an algorithm (a preset of the
    chosen shape, or the user's own with shape custom) and a colour aggregator, then composes the
    blur with the input through a blending mode and the mask.

    @code
    auto* blur = dynamic_cast<BlurV8LayerModifier*> (qel::findClassByName ("BlurV8LayerModifier")->createObject (nullptr));
    blur->radius.setValue (4.0);
    blur->shape.setValue (BlurShape::box);   // installs a two-pass box blur
    @endcode
*/
class BlurV8LayerModifier : public LayerModifier
{
    QEL_OBJECT (BlurV8LayerModifier, LayerModifier)

public:
    /** Declares radius, shape, algorithm, quality, style and the two wrap modes. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Radius 10, gaussian. */
    BlurV8LayerModifier();
    /** Clears the nodes' links. */
    ~BlurV8LayerModifier() override;

    //==============================================================================
    // Blur modifier operations, in slot order

    /** The word ending the default label: "Blur". */
    virtual juce::String getEffectName() const;
    /** Gives the aggregator what it needs besides its samples: here the shared empty depth map
        (no depth test) and the shared keyframe function without keys. */
    virtual void prepareAggregator (const LayerModifierInput& input, ColorAggregator& aggregator);

    //==============================================================================
    /** One frame of the blur; null without algorithm, aggregator or input, or when a frame
        buffer cannot render. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The modifier's elements, then the algorithm's. */
    void collectUsedElements (HelpersHost& host) override;
    /** Adds the passes' colour target when there is none, initialises the output renderer, then
        the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the output renderer. */
    void unload() override;
    /** "No selected blur algorithm", then "No selected color aggregator", then the element's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** A new shape other than custom installs its preset algorithm. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** algorithm shows only with shape custom. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** shape, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's version plus the aggregator's change counter (1664 without one). */
    std::int64_t computeContentVersion() override;
    /** The shape's label, a space and getEffectName. */
    juce::String getDefaultLabel() const override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The preset algorithm of shape, made through the classes; null for custom and for the shapes
        whose algorithms are not available. */
    static BlurAlgorithm* createAlgorithmForShape (BlurShape::Value shape);
    /** The working resolution for resolution under the option (automatic when disabled, written
        back into the option's value). */
    glm::ivec2 computeWorkingResolution (qel::Option<DownSamplingFactors>& option, glm::dvec2 resolution);

    /** The algorithm, null when empty. */
    BlurAlgorithm* getAlgorithm() const noexcept { return dynamic_cast<BlurAlgorithm*> (algorithm.get()); }
    /** The request filled every frame. */
    BlurRequest& getRequest() noexcept { return request; }
    /** The renderer of the final blurred image. */
    FrameBufferRenderer& getOutputRenderer() noexcept { return outputRenderer; }
    /** The output node. */
    BlurV8FinalTexture& getFinalTexture() noexcept { return finalTexture; }

    /** The blur radius in full-resolution pixels. */
    qel::PositiveReal radius { 10.0 };
    /** The preset chosen. */
    BlurShape shape;
    /** The algorithm; the user's own with shape custom. */
    qel::ObjectOwnedPointer algorithm { nullptr };
    /** Budget, down-sampling and frame buffers. */
    BlurQualityParameters quality;
    /** Threshold, aggregator, blending and mask use. */
    BlurStyleParameters style;
    /** How look-ups outside the image are answered, horizontally. */
    graphics::TextureWrapMode horizontalWrapMode { graphics::TextureWrapMode::mirroredRepeat };
    /** How look-ups outside the image are answered, vertically. */
    graphics::TextureWrapMode verticalWrapMode { graphics::TextureWrapMode::mirroredRepeat };

private:
    BlurV8InitialTexture initialTexture;
    BlurRequest request;
    BlurV8FinalTexture finalTexture;
    FrameBufferRenderer outputRenderer;
    bool installingPreset = false;
};

/** The library "Blur": the children "Legacy", "Aggregator" and "Algorithm", then the blur
    modifier's classes. */
class _2dLayersModifierBlurLibrary : public qel::Library
{
public:
    /** Adds the child libraries, then registers the classes. */
    _2dLayersModifierBlurLibrary();
    /** "Blur". */
    juce::String getName() const override;
};

} // namespace vimor
