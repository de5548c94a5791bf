// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

namespace qel
{
class ObjectSpace;
}

namespace vimor
{
class Engine;

/** The class name of the generator behind on-screen text labels. */
inline constexpr const char* textHelperGeneratorClassName = "TextLayerGenerator";

/**
    Creates the text generator of an on-screen label of size pixels in holder (releasing the
    previous one): a "TextLayerGenerator" of 20 × size by size pixels, font size size, outlined,
    justified top left, placed in space and bound to engine. While no such class is registered the
    holder stays empty and an error is reported.
*/
void createTextHelper (qel::ObjectReference& holder, qel::ObjectSpace* space, Engine* engine, int size);

} // namespace vimor
