// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Shader/ShaderSourceCode.h"

namespace graphics
{
ShaderSourceCode::ShaderSourceCode (const juce::String& text) : qel::SourceCode (text)
{
    // The base stores its own class; this one is the more derived.
    setClass (staticMetaClass);
}

} // namespace graphics
