// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace graphics
{
/**
    How generated shaders meet the engine: the vertex attributes and fragment outputs every
    program binds to fixed locations, and the name of the shader source every other one may
    include. The rendering service builds it once and hands it to the graphics context, which
    keeps a copy.

    @code
    graphics::ShaderInterface shaderInterface;
    shaderInterface.attributes.push_back ({ "position", 0, { 0.0f, 0.0f, 0.0f, 1.0f } });
    shaderInterface.fragmentOutputs.push_back ({ "color0", 0, {} });
    shaderInterface.text = "Common.kglsl";
    @endcode
*/
struct ShaderInterface
{
    /** A named input or output at a location. */
    struct Entry
    {
        /** The name shaders use. */
        juce::String name;
        /** The location bound to the name; -1 for none. */
        int location = -1;
        /** The value an attribute reads when no buffer feeds it (x, y, z, w). */
        std::array<float, 4> defaultValue {};
    };

    /** The vertex attributes, in the engine's order. */
    std::vector<Entry> attributes;
    /** The fragment shader outputs. */
    std::vector<Entry> fragmentOutputs;
    /** The name of the common shader source. */
    juce::String text;

    /** The first attribute of that name, or null. */
    const Entry* findAttribute (const juce::String& name) const noexcept
    {
        for (auto& entry : attributes)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
};

} // namespace graphics
