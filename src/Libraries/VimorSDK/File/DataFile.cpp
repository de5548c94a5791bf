// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
DataFile::DataFile() = default;

DataFile::DataFile (const juce::File& path) : File (path) {}

} // namespace vimor
