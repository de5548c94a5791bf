// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Shader/ShaderSourceCode.h"

#include <cstdint>

namespace qel
{
class DynamicVariableVector;
} // namespace qel

namespace graphics
{
/**
    Mixin of the elements whose shader the user writes (custom shaders, ISF shaders, shader-toy
    textures): it holds the source text and its hash, and tells the shader chains the user
    shader's inputs, its dynamic variables and the shader interfaces it may use.

    The implementing element recomputes the hash (updateShaderSourceCodeHash) whenever its text
    changes, so that a changed source gives a new program.
*/
class CustomShaderInterface
{
public:
    /** An empty source, hash 0. */
    CustomShaderInterface() = default;
    /** Destructor. */
    virtual ~CustomShaderInterface() = default;

    /** The user shader's dynamic variables (its uniforms declared in the source), as the vector
        the element holds; null when there is none. */
    virtual qel::DynamicVariableVector* getDynamicVariables() = 0;
    /** The number of inputs the user shader declares (0 for plain custom shaders). */
    virtual int getNumShaderInputs() const = 0;
    /** The declaration of input index; its name forms the uniform's path. */
    virtual const qel::VariableSignature* getShaderInput (int index) const = 0;
    /** The object bound to input index, or null. */
    virtual qel::Object* getShaderInputObject (int index) const = 0;
    /** Appends the names of the shader interfaces the user shader may use: here "FunctionShape",
        "Texture" and "DirectionalMap". Implementations that offer more append theirs first, then
        call this one. */
    virtual void getInterfaceNames (juce::StringArray& names) const;

    /** The hash of the source text last computed by updateShaderSourceCodeHash. */
    std::int64_t getShaderSourceCodeHash() const noexcept { return shaderSourceCodeHash; }
    /** Recomputes the hash from the current source text. */
    void updateShaderSourceCodeHash() noexcept
    {
        hashedSourceCode = shaderSourceCode.getValue();
        shaderSourceCodeHash = computeShaderSourceCodeHash (hashedSourceCode);
    }
    /** The hash of the current text, recomputed first when the text differs from the one last
        hashed: what shader signatures use, so that a text that arrived with a loaded or mirrored
        state (no change seen) never keeps another text's hash. Cheap while the text is unchanged
        (the shared string is compared first). */
    std::int64_t getCurrentShaderSourceCodeHash() noexcept
    {
        if (shaderSourceCode.getValue() != hashedSourceCode)
            updateShaderSourceCodeHash();
        return shaderSourceCodeHash;
    }

    /** The hash of a source text: per code point, hash × 101 + code point, from 0 (JUCE's 64-bit
        string hash): "" gives 0, "a" 97 and "ab" 9895. */
    static std::int64_t computeShaderSourceCodeHash (const juce::String& text) noexcept;

    /** The source text, which the implementing element declares as a variable. */
    ShaderSourceCode shaderSourceCode;

protected:
    /** The hash of shaderSourceCode, 0 until first computed. */
    std::int64_t shaderSourceCodeHash = 0;
    /** The text shaderSourceCodeHash was computed from. */
    juce::String hashedSourceCode;
};

} // namespace graphics
