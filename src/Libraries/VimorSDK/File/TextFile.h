// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
/** A text file (".txt"); its content is a String. */
class TextFile : public DataFile
{
    QEL_OBJECT (TextFile, DataFile)

public:
    /** Declares fileContent = String. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    TextFile();
    /** A file for path. */
    explicit TextFile (const juce::File& path);
};

/** An XML file; its content is an Xml document. */
class XmlFile : public DataFile
{
    QEL_OBJECT (XmlFile, DataFile)

public:
    /** Declares fileContent = Xml. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    XmlFile();
    /** A file for path. */
    explicit XmlFile (const juce::File& path);
};

/** A state file (".zelba"); its content is a State. */
class ZelbaFile : public DataFile
{
    QEL_OBJECT (ZelbaFile, DataFile)

public:
    /** Declares fileContent = State. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    ZelbaFile();
    /** A file for path. */
    explicit ZelbaFile (const juce::File& path);
};

} // namespace vimor
