// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 2D layer plugin's library "Isf": the ISF shader-file classes, declared in order (IsfEvent,
    IsfVector2d, IsfCanvas2dPosition, IsfPixelsCanvas2dPosition, IsfShaderType, IsfFileContent,
    IsfFile, IsfFileFormat, IsfVertexShader, IsfFragmentShader, IsfRenderer).
    Destruction removes them last first.
*/
class _2dLayersIsfLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    _2dLayersIsfLibrary();
    /** "Isf". */
    juce::String getName() const override;
};

/** A new ISF library; null when it cannot be allocated. */
qel::Library* create2dLayersIsfLibrary();

} // namespace vimor
