// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"

namespace graphics
{
// Registers the OpenGL backend's classes under the names documents use, each with the name of its
// base class, and unregisters them on destruction.
GraphicsOpenGLLibrary::GraphicsOpenGLLibrary()
{
    qel::declareClass<GLBufferAdapter> (*this, "GLBufferAdapter", "Buffer");
    qel::declareClass<GLColor2dBuffer> (*this, "GLColor2dBuffer", "Color2dBuffer", { .isAbstract = true });
}

GraphicsOpenGLLibrary::~GraphicsOpenGLLibrary()
{
    // The list is copied (auto without a reference), so removeClass can change the library's own
    // list during the loop.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String GraphicsOpenGLLibrary::getName() const
{
    return "OpenGL";
}

} // namespace graphics
