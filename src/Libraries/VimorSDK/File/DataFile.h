// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/File.h"

namespace vimor
{
/** A leaf file of the data root whose content a file format loads while it has users. So far
    it stands for every plain file of a listing, without content. */
class DataFile : public File
{
    QEL_OBJECT (DataFile, File)

public:
    /** A data file without path. */
    DataFile();
    /** A data file for path. */
    explicit DataFile (const juce::File& path);
};

} // namespace vimor
