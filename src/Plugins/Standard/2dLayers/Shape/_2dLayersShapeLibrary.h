// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The shape component "Shape" of the 2D layer plugin: declares the shape core, the shape lists,
    the modifier, generator and renderer bases, the shape layer and its converter, with the
    templates "ShaderBasedShapeGenerator" and "ShaderBasedShapeRenderer" right after the classes
    of their names; then creates the child libraries "Generator", "Modifier" and "Renderer".
    Destruction removes the child libraries last added first (so "Renderer", "Modifier",
    "Generator" after any added later), then every class, then every template, last first.
*/
class _2dLayersShapeLibrary : public qel::Library
{
public:
    /** Declares the classes in order, then adds the child libraries. */
    _2dLayersShapeLibrary();
    /** "Shape". */
    juce::String getName() const override;
};

/** A new shape library; null when it cannot be allocated. */
qel::Library* create2dLayersShapeLibrary();

} // namespace vimor
