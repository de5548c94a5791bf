// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D layer plugin's library "FileFormat": the readers of 3D file kinds and the contents they
    produce (ObjFileFormat, LedObjFileFormat, SvgContent, SvgFileFormat, CubeMapColor2dBuffers,
    CubeMapFileFormat, PC2FileContent, PC2File, PC2FileFormat). Destruction removes them last first.
*/
class _3dLayersFileFormatLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    _3dLayersFileFormatLibrary();
    /** "FileFormat". */
    juce::String getName() const override;
};

/** A new file format library; null when it cannot be allocated. */
qel::Library* create3dLayersFileFormatLibrary();

} // namespace vimor
