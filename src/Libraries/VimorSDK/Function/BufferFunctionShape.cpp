// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include <cstring>
#include <vector>

namespace vimor
{
// Keeps a function as a table of samples, smooths it on request and serves it to both processor
// and shaders. A dirty flag drives the flow: evaluate and postUpdate both call updateSamples,
// which returns at once when nothing changed and otherwise fills the table, convolves it,
// announces the change and refreshes an existing texture. The texture lives only between preload
// and unload, while evaluate works from the table alone. The convolution settings take part only
// with a positive width and a window shape.
void ConvolutionParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConvolutionParameters::windowWidth, "Percentage", "windowWidth");
    c.variable (&ConvolutionParameters::shape, "OwnedPointer(FunctionShape)", "shape", { { "increasingFunction", "True" } });
    // convolve divides by this value and relies on the minimum of 1.0 to exclude zero.
    c.variable (&ConvolutionParameters::divisionFactor, "PositiveReal", "divisionFactor", { { "default", "2.0" }, { "minimum", "1.0" } });
}

ConvolutionParameters::ConvolutionParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // Repeats the default declared above, so the two numbers must be changed together.
    divisionFactor.setValue (2.0, false);
}

ConvolutionParameters::~ConvolutionParameters()
{
    // Done in the body, while windowWidth and divisionFactor still exist, so the owned shape goes
    // before any member is destroyed.
    shape.set (nullptr, false);
}

void ConvolutionParameters::childChanged (qel::Object* child, qel::Object* origin)
{
    Object::childChanged (child, origin);
    // Only a change of the width itself counts, and an existing shape is never replaced. Setting
    // the width back to 0 keeps the shape, so raising it again finds the earlier choice.
    if (origin != &windowWidth || windowWidth.getValue() <= 0.0 || shape.hasPointedObject())
        return;
    // Looked up by name at run time. If the class is not registered, no shape is installed and
    // isActive stays false.
    auto* quad = qel::findClassByName ("QuadFunctionShape");
    if (quad == nullptr)
        return;
    // Must stay a named local: it lives to the end of the function and so spans the assignment
    // below.
    qel::VolatileTransactionBuilder guard (*this);
    shape.set (quad->createObject (&shape), true);
}

bool ConvolutionParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &shape || variable == &divisionFactor)
    {
        // Declared before the answer is given, whether that is true or false, since both depend on
        // the width. The cast is needed because this method is const.
        declarator.declareDependency (const_cast<qel::Percentage*> (&windowWidth));
        return windowWidth.getValue() > 0.0;
    }
    return Object::isVariableEditable (variable, declarator);
}

bool ConvolutionParameters::isActive() const
{
    return windowWidth.getValue() > 0.0 && shape.hasPointedObject();
}

// Spreads each sample over its neighbours. With n = 5 and windowWidth = 0.5, h = trunc(4 · 0.5 +
// 1) = 3. A lone 1 at index 2 adds 1 to itself, window(2/3) to indices 1 and 3 and window(1/3) to
// 0 and 4; with divisionFactor 2 the centre ends at 0.5.
void ConvolutionParameters::convolve (float* d, int n) const
{
    auto* window = static_cast<FunctionShape*> (shape.get());
    if (window == nullptr || n <= 0)
        return;
    // Results gather in a separate buffer because every d[i] must still hold its original value
    // when its turn comes.
    std::vector<float> r ((size_t) n, 0.0f);
    // The added 1 keeps h at 1 or more for widths from 0 to 1, so the divisions by h below are
    // defined.
    const auto h = (int) ((n - 1) * windowWidth.getValue() + 1.0);
    for (int i = 0; i < n; ++i)
    {
        // A zero sample contributes nothing, and skipping it saves up to 2h window evaluations.
        if (d[i] == 0.0f)
            continue;
        for (int k = std::max (i - h, 0); k < i; ++k)
            r[(size_t) k] += (float) (window->evaluate (1.0 - (double) (i - k) / h) * d[i]);
        // The centre has weight 1 by definition; the window is not asked for its value at 1.
        r[(size_t) i] += d[i];
        for (int k = i + 1; k <= std::min (i + h, n - 1); ++k)
            r[(size_t) k] += (float) (window->evaluate (1.0 - (double) (k - i) / h) * d[i]);
    }
    const auto q = (float) divisionFactor.getValue();
    for (int k = 0; k < n; ++k)
        d[k] = r[(size_t) k] / q;
}

//==============================================================================
namespace
{
// Needed because samplingParameters sits inside the sampler and is not a direct member of the
// shape. The case numbers in getVariable must follow the order in declareVariables.
class BufferFunctionShapeClass : public qel::TypedClass<BufferFunctionShape>
{
public:
    BufferFunctionShapeClass() : TypedClass ("FunctionShape", { .isAbstract = true }) {}

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // If the first own variable had index 5, index 6 would give 1, the sampling parameters,
        // and index 4 would give −1 and go to the base class.
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        auto& shape = static_cast<BufferFunctionShape&> (*object);
        switch (own)
        {
            case 0: return &shape.shapeSampler;
            case 1: return &shape.shapeSampler.samplingParameters;
            case 2: return &shape.convolution;
            default: return nullptr;
        }
    }
};
} // namespace

void BufferFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferFunctionShape.kglsl");
}

void BufferFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&BufferFunctionShape::shapeSampler, "Sampler1d", "shapeSampler", { { "internal", "True" }, { "displayInParameters", "False" } });
    qel::StateMapHost attributes;
    // The declared default names the horizontal wrap mode the sampler is given at construction;
    // otherwise the sampling parameters' own default (clamp) would replace it in every instance.
    attributes.setState ("default", qel::State::parse (c.getContext(),
                                                       "{bindFilters = False, minificationFilter = True, magnificationFilter = False, horizontalWrapMode = \"repeat\"}",
                                                       "Declaration of BufferFunctionShape::samplingParameters::default"));
    attributes.setState ("advanced", std::make_shared<qel::State> (true));
    // Declared by type and name on the class, without a member pointer; case 1 of getVariable
    // supplies the object.
    c.getClass().declareVariable (c.getContext(), "SamplingParameters", "samplingParameters", false, attributes);
    c.variable (&BufferFunctionShape::convolution, "ConvolutionParameters", "convolution");
}

void BufferFunctionShape::declareClass (qel::Library& library)
{
    // Registered by hand so that the class with its own getVariable becomes the meta-class.
    auto* cls = new BufferFunctionShapeClass();
    staticMetaClass = cls;
    qel::Library::declareClass (library, "BufferFunctionShape", cls);
}

BufferFunctionShape::BufferFunctionShape()
{
    qel::parentDeclaredMembers (*this);
    // samples is not a declared variable, so it gets its parent separately.
    samples.setParent (this);
    shapeSampler.samplingParameters.horizontalWrapMode.setValue (graphics::TextureWrapMode::repeat);
}

BufferFunctionShape::~BufferFunctionShape()
{
    texture.reset();
    samples.clear (false);
}

double BufferFunctionShape::evaluate (double x)
{
    updateSamples();
    const auto n = (int) samples.getNumElements();
    if (n == 0)
        return 0.0;
    const float* s = samples.getElements();
    // With 1024 samples, x = 0.3 gives t = 307.2, so the result is s[307] plus 0.2 of the step to
    // s[308].
    const double t = n * juce::jlimit (0.0, 1.0, x);
    const auto k = (int) t;
    // Keeps s[k + 1] inside the table. At x = 1, t is 1024, one past the last index, and the last
    // sample is returned.
    if (k < n - 1)
        return s[k] + ((double) s[k + 1] - s[k]) * (t - k);
    return s[n - 1];
}

std::int64_t BufferFunctionShape::computeContentVersion()
{
    return FunctionShape::computeContentVersion() + (std::int64_t) samples.getNumChanges() + (std::int64_t) shapeSampler.getNumChanges();
}

void BufferFunctionShape::postUpdate (FrameInformation& frame)
{
    FunctionShape::postUpdate (frame);
    updateSamples();
}

bool BufferFunctionShape::preload()
{
    // Without a context no texture is made, yet the result is still true; evaluate does not need
    // one.
    if (auto* context = getGraphicsContext())
        createTexture (*context);
    return true;
}

void BufferFunctionShape::createTexture (graphics::GraphicsContext& context)
{
    auto created = context.createFloat32Pixel1dBuffer ({ &samples }, false);
    if (texture != nullptr)
        context.releasePixel1dBuffer (*texture);
    texture = std::move (created);
    // The sampler is given a plain pointer, so it must be pointed anew whenever the texture is
    // replaced.
    shapeSampler.setPixelBuffer (texture.get(), true);
}

void BufferFunctionShape::unload()
{
    if (texture == nullptr)
        return;
    if (shapeSampler.getPixelBuffer() != nullptr)
        if (auto* context = getGraphicsContext())
            context->releasePixel1dBuffer (*texture);
    texture.reset();
}

void BufferFunctionShape::updateSamples()
{
    if (! dirty)
        return;
    // Cleared before the work, so a nested call returns at once and an invalidation raised while
    // filling is kept for the next update.
    dirty = false;
    samples.resize (numSamples, true);
    fillBuffer (samples);
    if (convolution.isActive())
    {
        auto* data = static_cast<float*> (samples.lockForWriting());
        convolution.convolve (data, (int) samples.getNumElements());
        samples.unlockForWriting (data);
    }
    // Announced after the convolution, so that whoever reacts finds the final values.
    samples.changed();
    // Without a texture only the table is refreshed; a later createTexture reads from it.
    if (texture != nullptr && shapeSampler.getPixelBuffer() != nullptr)
        if (auto* context = getGraphicsContext())
            context->updateFloat32Pixel1dBuffer (*texture, { &samples });
}

} // namespace vimor
