// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/FileFormat.h"

namespace vimor
{
/** Decodes a whole Ogg Vorbis file into a MusicBuffer with JUCE's reader, then starts the
    buffer's analysis. */
class OggFileFormat : public FileFormat
{
    QEL_OBJECT (OggFileFormat, FileFormat)

public:
    /** "ogg". */
    const char* const* getFileExtensions() const override;
    /** Whether the file's stream opens. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new MusicBuffer with every sample of the file; null with "Could not retrive file stream"
        or "Could not parse ogg file" reported. Sets the music file's sampleRate and length. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

} // namespace vimor
