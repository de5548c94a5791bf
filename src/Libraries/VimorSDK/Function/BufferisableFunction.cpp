// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/BufferisableFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

namespace vimor
{
namespace
{
// A number is its own single component.
int getNumValueComponents (const qel::Object& value)
{
    return qel::dynamicCast<qel::Number> (&value) != nullptr ? 1 : value.getNumComponents();
}

double getValueComponent (const qel::Object& value, int index)
{
    // For a number the index is ignored; for other values a component that is not a number reads
    // as 0.
    auto* number = qel::dynamicCast<qel::Number> (&value);
    if (number == nullptr)
        number = qel::dynamicCast<qel::Number> (value.getComponent (index));
    return number != nullptr ? number->getRealValue() : 0.0;
}
} // namespace

void BufferisableFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferisableFunction.kglsl");
}

void BufferisableFunction::declareBufferVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&BufferisableFunction::bufferData, "Float32Buffer", "bufferData", { { "internal", "True" } });
    c.readOnlyVariable (&BufferisableFunction::bufferComponents, "PositiveInteger", "bufferComponents", { { "internal", "True" } });
    c.readOnlyVariable (&BufferisableFunction::bufferBegin, "Real", "bufferBegin", { { "internal", "True" } });
    c.readOnlyVariable (&BufferisableFunction::bufferEnd, "Real", "bufferEnd", { { "internal", "True" } });
}

BufferisableFunction::BufferisableFunction()
{
    qel::parentDeclaredMembers (*this);
}

BufferisableFunction::BufferisableFunction (qel::Class* inputClass, qel::Class* outputClass) : Function (inputClass, outputClass)
{
    qel::parentDeclaredMembers (*this);
}

BufferisableFunction::~BufferisableFunction()
{
    bufferData.clear (false);
}

void BufferisableFunction::postUpdate (FrameInformation& frame)
{
    // The base update runs first, so changes it makes are part of this frame's bake.
    Function::postUpdate (frame);
    bake();
}

void BufferisableFunction::bake()
{
    // Kept for the end of the bake, because the notified writes to the buffer variables below
    // would otherwise count as changes to the function.
    const auto changes = getNumChanges();
    const auto version = getContentVersion();
    if (version == lastBakedVersion)
        return;

    auto* outputClass = getOutputClass();
    // The class's default object tells how many components a sample has before anything is
    // evaluated.
    auto* prototype = outputClass != nullptr ? outputClass->getDefaultObject() : nullptr;
    const int n = prototype != nullptr ? getNumValueComponents (*prototype) : 0;
    // This and the next two early returns leave lastBakedVersion alone, so the bake is tried again
    // at the next update.
    if (n <= 0)
        return;
    double min = 0.0, max = 0.0;
    if (! getDefinitionBounds (min, max))
        return;
    auto* value = getScratchValue();
    if (value == nullptr)
        return;

    bufferBegin.setValue (min, true);
    bufferEnd.setValue (max, true);
    bufferComponents.setValue (n, true);
    // Samples lie one after another, n floats each. With n = 4 the buffer holds 4096 floats and
    // sample 2 starts at index 8.
    bufferData.resize ((std::uint64_t) (numSamples * n), true);

    auto* data = static_cast<float*> (bufferData.lockForWriting());
    for (int i = 0; i < numSamples; ++i)
    {
        // Dividing by numSamples - 1 puts the last sample exactly on max: for bounds 0 to 1, i =
        // 1023 gives 1.
        const double x = min + (max - min) * i / (numSamples - 1);
        float* sample = data + i * n;
        if (evaluate (x, *value))
        {
            for (int j = 0; j < n; ++j)
                sample[j] = (float) getValueComponent (*value, j);
        }
        else
        {
            // Written out explicitly so that a failed sample can't show floats from an earlier
            // bake.
            std::fill (sample, sample + n, 0.0f);
        }
    }
    bufferData.unlockForWriting (data);
    bufferData.changed();
    // Recorded only after a complete bake, and with the version read at the start.
    lastBakedVersion = version;
    setNumChanges (changes);
}

} // namespace vimor
