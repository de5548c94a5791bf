// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
class Vector3dClassGenerator;

/**
    The graphics library "Type": the graphics value types (enumerations, the pixel format, the
    frame-buffer, sampling and configuration records, vectors and matrices, vector buffers) and
    the converters from framework values to graphics vectors. Its classes are declared in a fixed
    order and removed in exactly the reverse order; every class's meta-class pointer is null
    before construction and after destruction.

    @code
    qel::getTopLevelLibrary().addChildLibrary (new graphics::GraphicsTypeLibrary());
    auto* cls = qel::findClassByName ("Vector3d(Real)");
    @endcode
*/
class GraphicsTypeLibrary : public qel::Library
{
public:
    /** Creates and declares the classes and the Vector3d generator, in order. */
    GraphicsTypeLibrary();
    /** Removes them in reverse order, clearing each class's meta-class pointer. */
    ~GraphicsTypeLibrary() override;

    /** "Type". */
    juce::String getName() const override;

    /** The generator "Vector3d", or null when the library is not loaded. */
    static Vector3dClassGenerator* getVector3dGenerator() noexcept;
};

} // namespace graphics
