// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLInfoLog.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"

namespace graphics
{
namespace
{
// Keeps linked programs in a map by key, backed by binary files when the cache is in use. A lookup
// tries the map, then the file; when it reports nothing found, the caller goes on to create, which
// links the program and saves its binary. Both put the program into the map before building it and
// pass its link status through this function, which picks the report's level and drops empty
// messages. The folder has to be prepared before files are used.
void reportStatus (qel::ExecutionContext& context, const qel::SuccessStatus& status)
{
    if (status.getMessage().isEmpty())
        return;
    if (status.isError())
        context.error (status.getMessage());
    else if (status.isWarning())
        context.warning (status.getMessage());
    else
        context.information (status.getMessage());
}
} // namespace

ProgramBinaryCache::ProgramBinaryCache (GLGraphicsContext& c) : context (c)
{
    programs.reserve (8);
    programs.max_load_factor (1.0f);
}

ProgramBinaryCache::~ProgramBinaryCache()
{
    // Releases the programs while the map still refers to them.
    clear();
}

juce::String ProgramBinaryCache::makeCardIdentifier (const juce::String& cardName, const juce::String& vendorName, const juce::String& renderName,
                                                     const juce::String& renderVersion)
{
    // Separators are replaced before the filter runs, otherwise they would be dropped and words
    // would merge. "Card 1.0", "Maker (R)", "Render/2" and "4.5" give
    // "Card_1_0_Maker_R_Render_2_4_5".
    const auto text = (cardName + "_" + vendorName + "_" + renderName + "_" + renderVersion).replaceCharacters (" ./\\", "____");
    return text.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789");
}

juce::String ProgramBinaryCache::makeFileName (std::uint64_t key)
{
    // Key 255 gives "ff.shdr"; there is no padding with zeros.
    return juce::String::toHexString ((juce::int64) key).toLowerCase() + ".shdr";
}

void ProgramBinaryCache::prepareFolder()
{
    if (auto* program = qel::getProgram())
        prepareFolder (program->getUserDataDirectory ("shaders"));
}

void ProgramBinaryCache::prepareFolder (const juce::File& shadersFolder)
{
    // An empty file clears the folder, and isInUse then returns false.
    if (shadersFolder == juce::File())
    {
        folder = juce::File();
        return;
    }
    const auto& card = context.getCardProperties();
    folder = shadersFolder.getChildFile (makeCardIdentifier (card.cardName.getValue(), card.vendorName.getValue(), card.renderName.getValue(),
                                                             card.renderVersion.getValue()));
    if (! folder.isDirectory())
        folder.createDirectory();
}

bool ProgramBinaryCache::isInUse()
{
    auto* functions = context.findFunctions();
    // The functions are tested for null before they are asked about binaries.
    return folder != juce::File() && context.getConfiguration().useShaderCache.getValue() && functions != nullptr && functions->hasProgramBinaries();
}

juce::File ProgramBinaryCache::getFile (std::uint64_t key) const
{
    return folder.getChildFile (makeFileName (key));
}

GLProgram* ProgramBinaryCache::lookup (std::uint64_t key, const ProgramDescription& description, bool& found)
{
    if (auto entry = programs.find (key); entry != programs.end())
    {
        found = true;
        auto* program = static_cast<GLProgram*> (entry->second.get());
        // A failed program stays in the map, so the caller sees found with null and doesn't link
        // the same key again.
        return program->linkStatus.isError() ? nullptr : program;
    }

    found = false;
    if (! isInUse())
        return nullptr;

    const auto file = getFile (key);
    if (! file.existsAsFile())
        return nullptr;

    auto& executionContext = *qel::getExecutionContext();
    executionContext.beginSection ("Loading " + file.getFileName());
    auto* program = new GLProgram();
    // The map's reference holds the program while it loads. If loading fails the entry remains,
    // and create replaces it.
    programs[key] = program;
    const bool loaded = program->create (context, description, file);
    reportStatus (executionContext, program->linkStatus);
    executionContext.endSection();

    if (loaded)
    {
        found = true;
        return program;
    }
    // Deleting the file keeps the next run from trying it again; found is still false, so the
    // caller links anew.
    file.deleteFile();
    return nullptr;
}

GLProgram* ProgramBinaryCache::create (std::uint64_t key, const ProgramDescription& description, qel::ExecutionContext& executionContext)
{
    executionContext.beginSection ("Creating shader chain " + juce::String ((juce::int64) programs.size() + 1));
    auto* program = new GLProgram();
    {
        // The extra reference keeps the former program alive while its slot is overwritten, so
        // that it can be released afterwards.
        qel::ObjectReference previous (programs[key]);
        programs[key] = program;
        if (auto* old = static_cast<GLProgram*> (previous.get()))
            old->release();
    }
    const bool linked = program->create (context, description, {});
    reportStatus (executionContext, program->linkStatus);
    reportInfoLog (program->linkStatus.getMessage(), executionContext);

    // Only a linked program is saved, in place of an older file of the same key.
    if (linked && isInUse())
    {
        const auto file = getFile (key);
        executionContext.beginSection ("Save cache file " + file.getFileName());
        file.deleteFile();
        program->saveToShaderFile (executionContext, file);
        executionContext.endSection();
    }
    executionContext.endSection();
    return linked ? program : nullptr;
}

void ProgramBinaryCache::clear()
{
    // Each program is released before the map lets go of its references.
    for (auto& [key, reference] : programs)
        static_cast<GLProgram*> (reference.get())->release();
    programs.clear();
}
} // namespace graphics
