// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class ExecutionContext;
}

namespace graphics
{
class KglslShader;

/**
    Writes the generated GLSL of a shader that failed, or compiled with a warning, to a numbered
    file "<struct><n>.kglsl" (n counts the dumps of the signature's root struct in this process,
    from 1) with a header of signature, date, status and processing time and the driver's log, and
    copies it over "LastFailedShader.kglsl" in the same folder.
*/
class FailedShaderDump
{
public:
    /** Dumps the shader unless its source is empty or it compiled cleanly; reports the error "Last
        Failed Shader generated" to context. Files that cannot be written are skipped. */
    static void dumpFailedShader (const KglslShader& shader, const juce::File& folder, qel::ExecutionContext& context);
    /** The text of a dump of the shader. */
    static juce::String makeDumpText (const KglslShader& shader);
    /** The "dumps" folder below the program's user data folder, created for this user only; none
        without a program. */
    static juce::File getDumpFolder();
};
} // namespace graphics
