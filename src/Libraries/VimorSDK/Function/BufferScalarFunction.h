// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Function/Function.h"

#include <vector>

namespace vimor
{
/**
    A number curve given as n evenly spaced float samples from begin (sample 0) towards end
    (sample i at begin + (end − begin) · i / n), optionally smoothed by a Gaussian window whose
    width is a fraction of n. Evaluation interpolates linearly between the smoothed samples and
    holds the first or last smoothed sample outside; a span of one point (end = begin) reads the
    first sample. The shader twin uses the same mapping.

    The generated classes BufferScalarFunction({input=X,output=Y}) declare begin, end (objects of
    the input class, created when the class is applied), smoothing and smoothedValues; the raw
    values are declared by the subclasses that store them.
*/
class BufferScalarFunction : public ScalarFunction
{
    QEL_OBJECT (BufferScalarFunction, ScalarFunction)

public:
    /** Smoothing above this many multiply-adds goes through a fast Fourier transform. */
    static constexpr double directSmoothingLimit = 1.0e7;

    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares smoothing and smoothedValues (the plain class). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Declares begin, end, smoothing and smoothedValues (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: begin, end, smoothing, smoothedValues. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** No samples; begin and end are created when the class is applied. */
    BufferScalarFunction();
    /** Destroys begin and end. */
    ~BufferScalarFunction() override;

    /** Applies the class, then creates begin and end of the input class when missing. */
    void setClass (qel::Class* cls) override;
    /** Marks the smoothing dirty when the raw values or smoothing changed. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Recomputes the smoothed samples when dirty, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;

    /** (begin, end); always true. */
    bool getInputBounds (double& min, double& max) override;
    /** The end object. */
    qel::Object* getLengthVariable() override;
    /** The interpolated smoothed sample; false without samples. */
    bool evaluateScalar (double x, double& value) override;
    /** The range of the raw values; false without samples. */
    bool computeValueRange (double& min, double& max) override;

    /** The range of the function's values between a and b (a < b): the values at a and b and the
        smoothed samples strictly between them. False without samples or when a ≥ b. */
    bool computeValueRangeBetween (double a, double b, double& min, double& max);
    /** The value at x and the slope there (per unit of x; 0 outside the samples). */
    bool evaluateScalarAndDerivative (double x, double& value, double& derivative);
    /** Recomputes the smoothed samples now when dirty. */
    void updateSmoothing();

    /** The input value of sample 0, 0 without begin. */
    double getBegin() const;
    /** The input value at which the samples end, 0 without end. */
    double getEnd() const;
    /** Sets begin and end through their number setters, notifying. */
    void setSpan (double begin, double end);

    /** The raw samples. */
    qel::Float32Buffer values;
    /** Object of the input class: input of sample 0. */
    qel::Object* begin = nullptr;
    /** Object of the input class: input at which the samples end. */
    qel::Object* end = nullptr;
    /** Width of the smoothing window as a fraction of the number of samples. */
    qel::Percentage smoothing;
    /** The smoothed samples. */
    qel::Float32Buffer smoothedValues;

private:
    void smoothDirectly (const float* raw, float* smoothed, int n, const std::vector<double>& window) const;
    bool smoothByTransform (const float* raw, float* smoothed, int n, const std::vector<double>& window) const;

    bool smoothingDirty = true;
    // begin and end seen as numbers, resolved when the class is applied.
    qel::Number* beginNumber = nullptr;
    qel::Number* endNumber = nullptr;
};

/**
    The user-drawn "Custom" curve: a buffer scalar function whose raw values are saved with it.
    It converts from any function of the same value classes by sampling it.
*/
class OwnedBufferScalarFunction : public BufferScalarFunction
{
    QEL_OBJECT (OwnedBufferScalarFunction, BufferScalarFunction)

public:
    /** Declares friendlyName "Custom". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares values (generated classes). */
    static void declareOwnedVariables (qel::DeclarationContext& c);

    /** No samples. */
    OwnedBufferScalarFunction() = default;

    /** True for a function of the same input and output classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Samples the source into the raw values: over its parameter track's cue (1024 samples or one
        per frame, whichever is more), else over its definition bounds, else over [0, 1). */
    void convertFrom (const qel::Object& source) override;
};

} // namespace vimor
