// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"

#include "Libraries/Framework/Startup/Program.h"

namespace graphics
{
// Appends one text line per failed make-current call to a log file in a given folder or in the
// running program's log folder. The overload without a folder asks the program for the directory
// and passes it to the other, which creates the folder, opens the file and writes. Failures along
// the way are dropped silently.
juce::String MakeCurrentErrorLog::formatLine (std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode)
{
    return "wglMakeCurrent(" + juce::String (drawable) + ", " + juce::String (context) + ") error: " + juce::String (errorCode) + "\r\n";
}

void MakeCurrentErrorLog::append (const juce::File& folder, std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode)
{
    if (! folder.isDirectory() && ! folder.createDirectory())
        return;
    // The stream opens an existing file at its end, so earlier lines are kept.
    juce::FileOutputStream stream (folder.getChildFile (fileName), 32768);
    if (stream.failedToOpen())
        return;
    stream.writeText (formatLine (drawable, context, errorCode), false, false, nullptr);
}

void MakeCurrentErrorLog::append (std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode)
{
    if (auto* program = qel::getProgram())
        append (program->getUserDataDirectory ("logs", true), drawable, context, errorCode);
}

} // namespace graphics
