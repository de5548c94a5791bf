// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"

namespace graphics
{
// Lists the shader interfaces offered to user shaders by default, and holds the one hash function
// behind the stored source hash.
void CustomShaderInterface::getInterfaceNames (juce::StringArray& names) const
{
    names.add ("FunctionShape");
    names.add ("Texture");
    names.add ("DirectionalMap");
}

std::int64_t CustomShaderInterface::computeShaderSourceCodeHash (const juce::String& text) noexcept
{
    return text.hashCode64();
}

} // namespace graphics
