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
    "Generator" after any added later), then every class and template, last first.
*/
class _2dLayersShapeLibrary : public qel::Library
{
public:
    /** Declares the classes in order, then adds the child libraries. */
    _2dLayersShapeLibrary();
    /** Removes the child libraries, then the classes and templates, each last first. */
    ~_2dLayersShapeLibrary() override;
    /** "Shape". */
    juce::String getName() const override;

    /** The names of the child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Generator", "Modifier", "Renderer" };
};

/** A new shape library; null when it cannot be allocated. */
qel::Library* create2dLayersShapeLibrary();

} // namespace vimor
