// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/FileFormat.h"

namespace vimor
{
/** Names the text extensions ("txt", "nfo", "xnfo") with String content, so that the data root
    classifies such files; it never accepts or loads a file itself (the text file kind reads them). */
class TextFileFormat : public DummyFileFormat
{
    QEL_OBJECT (TextFileFormat, DummyFileFormat)

public:
    /** "txt", "nfo", "xnfo". */
    const char* const* getFileExtensions() const override;
    /** Null, with no message. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

} // namespace vimor
