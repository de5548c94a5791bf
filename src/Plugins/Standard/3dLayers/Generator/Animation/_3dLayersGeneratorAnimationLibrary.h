// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The generator component's library "Animation": the abstract NodeGeneratorAnimation, the
    point-cache vertex modifier and animated geometry, the animation playing a ".pc2" file and the
    converter making one from a PC2 file. Destruction removes them last first.
*/
class _3dLayersGeneratorAnimationLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    _3dLayersGeneratorAnimationLibrary();
    /** "Animation". */
    juce::String getName() const override;
};

/** A new animation library; null when it cannot be allocated. */
qel::Library* create3dLayersGeneratorAnimationLibrary();

} // namespace vimor
