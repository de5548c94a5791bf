// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/Function.h"

namespace vimor
{
/**
    A function baked into 1024 samples that shaders read: after each update whose content version
    differs from the last bake, the function is evaluated at 1024 inputs spread evenly over its
    definition bounds (first and last included), each sample holding the output's components. A
    sample whose evaluation fails holds zeros. The bake leaves the function's change counter as it
    was, so it does not trigger another bake.

    The generated classes BufferisableFunction({input=X,output=Y}) declare the four buffer variables.
*/
class BufferisableFunction : public Function
{
    QEL_OBJECT (BufferisableFunction, Function)

public:
    /** The number of samples of a bake. */
    static constexpr int numSamples = 1024;

    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares bufferData, bufferComponents, bufferBegin and bufferEnd (generated classes). */
    static void declareBufferVariables (qel::DeclarationContext& c);

    /** No value classes. */
    BufferisableFunction();
    /** Fixed value classes. */
    BufferisableFunction (qel::Class* inputClass, qel::Class* outputClass);
    /** Empties the buffer. */
    ~BufferisableFunction() override;

    /** The element's post-update, then bake. */
    void postUpdate (FrameInformation& frame) override;
    /** Bakes when the content version changed since the last bake. */
    void bake();
    /** Forgets the last baked version so the next update bakes. */
    void invalidateBake() noexcept { lastBakedVersion = -1; }

    /** The baked samples: 1024 samples of bufferComponents floats each. */
    qel::Float32Buffer bufferData;
    /** Floats per sample. */
    qel::PositiveInteger bufferComponents;
    /** Input of the first sample. */
    qel::Real bufferBegin;
    /** Input of the last sample. */
    qel::Real bufferEnd;

private:
    std::int64_t lastBakedVersion = -1;
};

} // namespace vimor
