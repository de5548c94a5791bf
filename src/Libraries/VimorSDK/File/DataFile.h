// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/File.h"

#include <mutex>

namespace vimor
{
/** A leaf file of the data root whose content a file format loads while it has users. So far
    it stands for every plain file of a listing, without content.

    Threads: the data thread loads and unloads the content while other threads read it, so the
    content pointer is read and written under the content lock. */
class DataFile : public File
{
    QEL_OBJECT (DataFile, File)

public:
    /** A data file without path. */
    DataFile();
    /** A data file for path. */
    explicit DataFile (const juce::File& path);

    /** The loaded content, read under the content lock; null when none is loaded. */
    qel::Object* getContent() const;

protected:
    /** Replaces the content pointer under the content lock; the caller keeps ownership. */
    void setContent (qel::Object* newContent);

private:
    mutable std::mutex contentLock;
    qel::Object* content = nullptr;
};

} // namespace vimor
