// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace vimor
{
namespace
{
// Keeps a smoothed copy of raw float samples and evaluates the curve from that copy. A change to
// the samples or to the smoothing only sets a dirty flag; updateSmoothing does the work later, in
// postUpdate or at an evaluation that comes sooner. It copies, sums directly or goes through a
// Fourier transform, depending on window width and cost. Code that reads smoothedValues must call
// updateSmoothing first, because the buffer may be stale or not yet filled. The owned subclass
// fills the raw samples from another function, with the same spacing that evaluation assumes.
std::vector<double> makeGaussianWindow (int w)
{
    std::vector<double> window ((size_t) w);
    double sum = 0.0;
    for (int j = 0; j < w; ++j)
    {
        // Positions run from -3 to 3 standard deviations. w must be at least 2, since w = 1 would
        // divide 0 by 0; updateSmoothing handles that width without a window. For w = 3, c is -3,
        // 0 and 3, giving about 0.011, 1 and 0.011.
        const double c = ((double) j / (w - 1) - 0.5) * 6.0;
        window[(size_t) j] = std::exp (-c * c / 2.0);
        sum += window[(size_t) j];
    }
    // Taps that sum to 1 leave a constant curve unchanged; the three above become about 0.011,
    // 0.978 and 0.011.
    for (auto& tap : window)
        tap /= sum;
    return window;
}

// Owns one transform plan, so every return from smoothByTransform frees it. Copying is deleted
// because two owners would free the same plan twice.
struct FftConfig
{
    explicit FftConfig (kiss_fftr_cfg c) : config (c) {}
    ~FftConfig() { kiss_fftr_free (config); }
    FftConfig (const FftConfig&) = delete;
    FftConfig& operator= (const FftConfig&) = delete;
    kiss_fftr_cfg config;
};
} // namespace

void BufferScalarFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferScalarFunction.kglsl");
}

void BufferScalarFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BufferScalarFunction::smoothing, "Percentage", "smoothing");
    c.readOnlyVariable (&BufferScalarFunction::smoothedValues, "Float32Buffer", "smoothedValues", { { "internal", "True" } });
}

void BufferScalarFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.getClass().declareVariable (c.getContext(), "input", "begin", false, {});
    c.getClass().declareVariable (c.getContext(), "input", "end", false, {});
    declareVariables (c);
}

// The indices follow the order in declareGeneratedVariables: begin and end, then the two from
// declareVariables. Changing one order without the other would return the wrong object.
qel::Object* BufferScalarFunction::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto& function = static_cast<BufferScalarFunction&> (object);
    switch (ownIndex)
    {
        case 0: return function.begin;
        case 1: return function.end;
        case 2: return &function.smoothing;
        case 3: return &function.smoothedValues;
        default: return nullptr;
    }
}

BufferScalarFunction::BufferScalarFunction()
{
    qel::parentDeclaredMembers (*this);
    // values is not among this class's own declared variables, so it is parented by hand;
    // childChanged relies on hearing about its changes.
    values.setParent (this);
}

BufferScalarFunction::~BufferScalarFunction()
{
    // These two point into begin and end, so they are dropped before the objects are destroyed.
    beginNumber = endNumber = nullptr;
    destroyHeldObject (end);
    destroyHeldObject (begin);
    smoothedValues.clear (false);
    values.clear (false);
}

void BufferScalarFunction::setClass (qel::Class* cls)
{
    // The base call comes first because getInputClass may read the input class from the applied
    // class.
    ScalarFunction::setClass (cls);
    auto* inputClass = getInputClass();
    numberComponents::createComponent (begin, inputClass, this);
    numberComponents::createComponent (end, inputClass, this);
    // The casts give null when the input class is not a number; getBegin and getEnd then read
    // through numberComponents.
    beginNumber = qel::dynamicCast<qel::Number> (begin);
    endNumber = qel::dynamicCast<qel::Number> (end);
}

void BufferScalarFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    // smoothedValues is left out of the test: the notice updateSmoothing sends for it would
    // otherwise mark the fresh result dirty again.
    if (child == &values || child == &smoothing)
        smoothingDirty = true;
    ScalarFunction::childChanged (child, origin);
}

void BufferScalarFunction::postUpdate (FrameInformation& frame)
{
    updateSmoothing();
    ScalarFunction::postUpdate (frame);
}

bool BufferScalarFunction::getInputBounds (double& min, double& max)
{
    min = getBegin();
    max = getEnd();
    return true;
}

qel::Object* BufferScalarFunction::getLengthVariable()
{
    return end;
}

double BufferScalarFunction::getBegin() const
{
    return beginNumber != nullptr ? beginNumber->getRealValue() : numberComponents::getReal (begin);
}

double BufferScalarFunction::getEnd() const
{
    return endNumber != nullptr ? endNumber->getRealValue() : numberComponents::getReal (end);
}

void BufferScalarFunction::setSpan (double newBegin, double newEnd)
{
    numberComponents::setReal (begin, newBegin, true);
    numberComponents::setReal (end, newEnd, true);
}

bool BufferScalarFunction::evaluateScalar (double x, double& value)
{
    double derivative = 0.0;
    return evaluateScalarAndDerivative (x, value, derivative);
}

bool BufferScalarFunction::evaluateScalarAndDerivative (double x, double& value, double& derivative)
{
    const auto n = (int) values.getNumElements();
    if (n == 0)
        return false;
    // Must run before the pointer is taken, as it may resize the buffer.
    updateSmoothing();
    const float* s = smoothedValues.getElements();
    const double b = getBegin(), e = getEnd();
    // Sample position of x. With 4 samples from 0 to 8, x = 3 gives t = 1.5, halfway between s[1]
    // and s[2].
    const double t = e == b ? 0.0 : n * (x - b) / (e - b);
    derivative = 0.0;
    if (! (t > 0.0)) // also a NaN input
    {
        value = s[0];
        return true;
    }
    // The last sample sits one step before end, so its value is held from there on: in the example
    // from x = 6, not from 8. Returning here also keeps s[k + 1] below inside the buffer.
    if (t >= n - 1)
    {
        value = s[n - 1];
        return true;
    }
    const auto k = (int) t;
    const float f = (float) (t - k);
    value = (float) (s[k] + (s[k + 1] - s[k]) * f);
    // One sample step spans (e - b) / n input units, so the difference is divided by that to give
    // a slope per unit of x.
    derivative = (double) (s[k + 1] - s[k]) * n / (e - b);
    return true;
}

// Works on the raw values, so it needs no smoothing pass. The window's weights are positive and
// sum to 1, so smoothed samples stay within this range apart from rounding.
bool BufferScalarFunction::computeValueRange (double& min, double& max)
{
    const auto n = values.getNumElements();
    if (n == 0)
        return false;
    const float* v = values.getElements();
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        low = std::min (low, (double) v[i]);
        high = std::max (high, (double) v[i]);
    }
    min = low;
    max = high;
    return true;
}

bool BufferScalarFunction::computeValueRangeBetween (double a, double b, double& min, double& max)
{
    const auto n = (int) values.getNumElements();
    if (n == 0 || a >= b)
        return false;
    updateSmoothing();
    // Between neighbouring samples the curve is a straight line, so its extremes can only lie at
    // a, at b or at a sample in between.
    std::set<double> found;
    for (double x : { a, b })
        if (double y = 0.0; evaluateScalar (x, y))
            found.insert (y);
    const double begin0 = getBegin(), end0 = getEnd();
    // Same mapping as evaluation, clamped to the valid sample positions.
    const auto position = [&] (double x) { return end0 == begin0 ? 0.0 : juce::jlimit (0.0, (double) (n - 1), n * (x - begin0) / (end0 - begin0)); };
    const float* s = smoothedValues.getElements();
    const double from = position (a), to = position (b);
    // Starts at the first sample after a and stops before b. With 4 samples from 0 to 8, a = 1 and
    // b = 5 give positions 0.5 and 2.5, so s[1] and s[2] are added.
    for (auto i = (int) std::floor (from) + 1; i < to && i < n; ++i)
        if (i > from)
            found.insert (s[i]);
    if (found.empty())
        return false;
    min = *found.begin();
    max = *found.rbegin();
    return true;
}

void BufferScalarFunction::updateSmoothing()
{
    if (! smoothingDirty)
        return;
    // Cleared before any work, so an evaluation set off by the change notice below returns at once
    // instead of starting over.
    smoothingDirty = false;
    const auto n = (int) values.getNumElements();
    // A smoothing of 0.25 on 1000 samples gives w = 251. Zero smoothing or an empty buffer gives w
    // = 1, which is the plain copy below.
    const int w = (int) (n * smoothing.getValue()) + 1;
    if (w <= 1)
    {
        smoothedValues.resize ((std::uint64_t) n, false);
        values.copyAllTo (smoothedValues, true);
        return;
    }
    const auto window = makeGaussianWindow (w);
    smoothedValues.resize ((std::uint64_t) n, false);
    const float* raw = values.getElements();
    auto* smoothed = static_cast<float*> (smoothedValues.lockForWriting());
    // The product estimates the direct cost. 1000 samples with w = 251 need 251,000 steps and are
    // summed directly; 10,000 with w = 2501 need about 25 million and try the transform. If that
    // fails, it has written nothing and the direct sum takes over.
    if ((double) n * w <= directSmoothingLimit || ! smoothByTransform (raw, smoothed, n, window))
        smoothDirectly (raw, smoothed, n, window);
    smoothedValues.unlockForWriting (smoothed);
    smoothedValues.changed();
}

void BufferScalarFunction::smoothDirectly (const float* raw, float* smoothed, int n, const std::vector<double>& window) const
{
    // Output i reads samples i - h to i - h + w - 1, and indices beyond the ends repeat the edge
    // sample. With w = 3, output 0 reads raw[0], raw[0] and raw[1]. For an even w the window
    // reaches one sample further left than right; smoothByTransform keeps the same alignment.
    const int w = (int) window.size(), h = w / 2;
    for (int i = 0; i < n; ++i)
    {
        float sum = 0.0f;
        for (int j = 0; j < w; ++j)
            sum += (float) window[(size_t) j] * raw[juce::jlimit (0, n - 1, i + j - h)];
        smoothed[i] = sum;
    }
}

bool BufferScalarFunction::smoothByTransform (const float* raw, float* smoothed, int n, const std::vector<double>& window) const
{
    // The window is symmetric, so the correlation of the edge-extended samples with it is a
    // convolution: one forward transform of each, a product and one inverse transform.
    const int w = (int) window.size(), h = w / 2, pad = w;
    // Padding of w samples on both sides holds repeated edge values, so the window never reaches
    // the zeros behind them for an output that is kept.
    const int extended = n + 2 * pad;
    // The product of two transforms is a circular convolution. A size of at least extended + w
    // keeps its end from wrapping onto its start: n = 10,000 and w = 2501 need 17,503, rounded up
    // to 32,768. The real transform also requires an even size.
    int size = 2;
    while (size < extended + w)
        size *= 2;

    FftConfig forward (kiss_fftr_alloc (size, 0, nullptr, nullptr));
    FftConfig inverse (kiss_fftr_alloc (size, 1, nullptr, nullptr));
    if (forward.config == nullptr || inverse.config == nullptr)
        return false;

    std::vector<float> signal ((size_t) size, 0.0f), taps ((size_t) size, 0.0f), result ((size_t) size);
    for (int k = 0; k < extended; ++k)
        signal[(size_t) k] = raw[juce::jlimit (0, n - 1, k - pad)];
    for (int j = 0; j < w; ++j)
        taps[(size_t) j] = (float) window[(size_t) j];

    std::vector<kiss_fft_cpx> signalBins ((size_t) size / 2 + 1), tapBins ((size_t) size / 2 + 1);
    kiss_fftr (forward.config, signal.data(), signalBins.data());
    kiss_fftr (forward.config, taps.data(), tapBins.data());
    for (size_t i = 0; i < signalBins.size(); ++i)
    {
        // Copies are needed because the product overwrites signalBins[i], while both of its parts
        // use the old a.
        const auto a = signalBins[i], b = tapBins[i];
        signalBins[i] = { a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r };
    }
    kiss_fftri (inverse.config, signalBins.data(), result.data());
    // Shifts past the padding and the window's lead so that output i lines up with smoothDirectly.
    // The inverse transform is unscaled, hence the division by size.
    for (int i = 0; i < n; ++i)
        smoothed[i] = result[(size_t) (i + w - 1 - h + pad)] / (float) size;
    return true;
}

//==============================================================================
void OwnedBufferScalarFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Custom\"");
}

void OwnedBufferScalarFunction::declareOwnedVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedBufferScalarFunction::values, "Float32Buffer", "values");
}

bool OwnedBufferScalarFunction::canConvertFrom (const qel::Object& source) const
{
    auto* function = qel::dynamicCast<Function> (const_cast<qel::Object*> (&source));
    // The class getters cache what they find and so are not const, which is why the const is cast
    // away.
    auto* self = const_cast<OwnedBufferScalarFunction*> (this);
    return function != nullptr && function->getInputClass() == self->getInputClass() && function->getOutputClass() == self->getOutputClass();
}

void OwnedBufferScalarFunction::convertFrom (const qel::Object& object)
{
    auto* source = qel::dynamicCast<Function> (const_cast<qel::Object*> (&object));
    if (source == nullptr)
        return;

    double from = 0.0, to = 1.0;
    int count = 1024;
    auto* trackClass = qel::findClassByName ("ParameterTrack");
    auto* cueClass = qel::findClassByName ("TimelineCue");
    auto* track = source->findParentOfClass (qel::classOf<Element>(), -1);
    if (track != nullptr && trackClass != nullptr && track->isInstanceOf (trackClass))
    {
        qel::Object* cue = nullptr;
        if (cueClass != nullptr)
            cue = track->getParent() != nullptr && track->getParent()->isInstanceOf (cueClass) ? track->getParent() : track->findParentOfClass (cueClass, -1);
        // These stand in only when no transport is found, giving 60 * 50 = 3000 samples. Once
        // there is a transport, a missing length or time base counts as 0.
        double length = 60.0, rate = 50.0;
        if (auto* transport = cue != nullptr ? cue->findVariable ("transport") : nullptr)
        {
            auto* lengthNumber = qel::dynamicCast<qel::Number> (transport->findVariable ("length"));
            length = lengthNumber != nullptr ? lengthNumber->getRealValue() : 0.0;
            rate = 0.0;
            auto* option = qel::dynamicCast<qel::ObjectOption> (transport->findVariable ("timeBase"));
            if (auto* timeBase = option != nullptr ? qel::dynamicCast<qel::Rational> (option->getValue()) : nullptr)
                rate = timeBase->getDenominator() == 0 ? 0.0 : (double) timeBase->getNumerator() / timeBase->getDenominator();
        }
        from = 0.0;
        to = length;
        // A length of 10 at a rate of 50 would give 500, so the minimum of 1024 applies.
        count = std::max (1024, (int) (length * rate));
    }
    else if (double min = 0.0, max = 0.0; source->getDefinitionBounds (min, max))
    {
        from = min;
        to = max;
    }

    setSpan (from, to);
    values.resize ((std::uint64_t) count, true);
    auto* value = getScratchValue();
    auto* number = qel::dynamicCast<qel::Number> (value);
    auto* data = static_cast<float*> (values.lockForWriting());
    for (int i = 0; i < count; ++i)
    {
        // Divides by count, not count - 1, to match how evaluation places samples. Over 0 to 1 the
        // last of 1024 samples is taken at 1023/1024, and the input `to` itself is not sampled.
        const double x = from + (to - from) * i / count;
        // A failed evaluation, or an output that is not a number, stores 0 so that no element is
        // left unset.
        data[i] = number != nullptr && source->evaluate (x, *number) ? (float) number->getRealValue() : 0.0f;
    }
    values.unlockForWriting (data);
    values.changed();
}

} // namespace vimor
