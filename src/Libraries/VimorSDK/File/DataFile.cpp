// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
DataFile::DataFile() = default;

DataFile::DataFile (const juce::File& path) : File (path) {}

qel::Object* DataFile::getContent() const
{
    const std::lock_guard<std::mutex> lock (contentLock);
    return content;
}

void DataFile::setContent (qel::Object* newContent)
{
    const std::lock_guard<std::mutex> lock (contentLock);
    content = newContent;
}

} // namespace vimor
