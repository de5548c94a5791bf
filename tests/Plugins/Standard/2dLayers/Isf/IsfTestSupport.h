// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ISF fixtures folder, and reading a fixture as the data service does.
#pragma once

#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"

#include <gtest/gtest.h>

#include <memory>

namespace isfTestSupport
{
/** The hand-written .fs files beside the tests. */
inline juce::File fixtures()
{
    return juce::File (__FILE__).getSiblingFile ("IsfFiles");
}

/** An IsfFile object for the native file. */
inline vimor::IsfFile* makeFile (const juce::File& native)
{
    auto* file = new vimor::IsfFile (native);
    file->setClass (qel::classOf<vimor::IsfFile>());
    return file;
}

struct ContentDeleter
{
    void operator() (vimor::IsfFileContent* content) const
    {
        if (content != nullptr)
            content->destroy();
    }
};
using ContentPointer = std::unique_ptr<vimor::IsfFileContent, ContentDeleter>;

/** What the format reads from a native file: its content (or null), the load's reports and the
    file object with the fields the load copied. */
struct Read
{
    ContentPointer content;
    juce::String reports;
    qel::ObjectReference file;
    vimor::IsfFile& isfFile() const { return *static_cast<vimor::IsfFile*> (file.get()); }
};

inline Read read (const juce::File& native)
{
    Read result;
    qel::ToStringExecutionContext context (&result.reports);
    result.file = makeFile (native);
    vimor::FileLoadContext load (result.isfFile(), &context);
    result.content.reset (dynamic_cast<vimor::IsfFileContent*> (vimor::IsfFileFormat().loadFileContent (load)));
    return result;
}

/** A new content object made through its class. */
inline ContentPointer newContent()
{
    return ContentPointer (static_cast<vimor::IsfFileContent*> (qel::classOf<vimor::IsfFileContent>()->createObject (nullptr)));
}

/** A suite with the 2D layer plugin loaded. */
class IsfSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }
};

} // namespace isfTestSupport
