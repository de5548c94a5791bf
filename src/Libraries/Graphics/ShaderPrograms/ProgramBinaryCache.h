// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"

#include <juce_core/juce_core.h>

namespace graphics
{
struct ProgramDescription;

/**
    The linked programs by program key, and, when the configuration's useShaderCache is on and the
    driver offers a program binary format, their binaries on disk: one "<key>.shdr" file per program
    (the key in lower-case hexadecimal) in a folder named after the graphics card.

    @code
    bool found = false;
    auto* program = cache.lookup (key, description, found);
    if (! found)
        program = cache.create (key, description, executionContext);   // links, then saves
    @endcode
*/
class ProgramBinaryCache
{
public:
    /** An empty cache of context, without folder. */
    explicit ProgramBinaryCache (GLGraphicsContext& context);
    ~ProgramBinaryCache();

    /** Prepares "shaders/<card id>" below the program's user data folder (nothing without a program). */
    void prepareFolder();
    /** Prepares the card's folder below shadersFolder; none (the cache unused) for an empty file. */
    void prepareFolder (const juce::File& shadersFolder);

    /** The program of the key in memory (null, found, when it failed), else loaded from its file in
        the section "Loading <key>.shdr" (a file that fails is deleted); found tells whether there was one. */
    GLProgram* lookup (std::uint64_t key, const ProgramDescription& description, bool& found);
    /** Links a new program of the description in the section "Creating shader chain <n>", stores it
        under the key and, when linked and the cache is in use, saves its binary; null when it failed. */
    GLProgram* create (std::uint64_t key, const ProgramDescription& description, qel::ExecutionContext& executionContext);
    /** Releases every program and empties the map; the files stay. */
    void clear();

    /** Whether files are read and written: useShaderCache on, a binary format offered and a folder prepared. */
    bool isInUse();
    /** The file of a key: the key in lower-case hexadecimal followed by ".shdr". */
    juce::File getFile (std::uint64_t key) const;
    /** The folder of the card's files. */
    const juce::File& getFolder() const noexcept { return folder; }
    /** Number of programs in memory. */
    size_t size() const noexcept { return programs.size(); }

    /** The card identifier of the four texts: spaces, ".", "/" and "\" become "_", other characters
        outside ASCII letters, digits and "_" are dropped. */
    static juce::String makeCardIdentifier (const juce::String& cardName, const juce::String& vendorName, const juce::String& renderName,
                                            const juce::String& renderVersion);
    /** The file name of a key. */
    static juce::String makeFileName (std::uint64_t key);

private:
    GLGraphicsContext& context;
    ShaderProgramRegistry::Cache programs;
    juce::File folder;
};
} // namespace graphics
