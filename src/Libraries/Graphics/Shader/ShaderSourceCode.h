// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"

namespace graphics
{
/** Source code in the engine's shader dialect: the type of every property that holds
    user-written shader text, so that editors and the shader chains recognise it. It saves and
    loads as a multi-line string. */
class ShaderSourceCode : public qel::SourceCode
{
    QEL_OBJECT (ShaderSourceCode, qel::SourceCode)

public:
    /** The empty text. */
    ShaderSourceCode() : ShaderSourceCode (juce::String()) {}
    /** The given text. */
    explicit ShaderSourceCode (const juce::String& text);
};

} // namespace graphics
