// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"

#include "Libraries/Graphics/Buffer/GraphicsBufferLibrary.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/Graphics/Output/GraphicsOutputLibrary.h"
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"

namespace graphics
{
// Assembles the graphics layer as a tree of libraries: the constructor attaches the children and
// the destructor detaches them by name. A new child needs an entry in both lists, at mirrored
// positions.
GraphicsLibrary::GraphicsLibrary()
{
    addChildLibrary (new GraphicsTypeLibrary());
    addChildLibrary (new GraphicsBufferLibrary());
    addChildLibrary (new GraphicsContextLibrary());
    addChildLibrary (new GraphicsOutputLibrary());
    addChildLibrary (new GraphicsOpenGLLibrary());
}

GraphicsLibrary::~GraphicsLibrary()
{
    // Each string must equal the child's own getName(), as "OpenGL" does for
    // GraphicsOpenGLLibrary.
    for (const char* name : { "OpenGL", "Output", "Context", "Buffer", "Type" })
        removeChildLibrary (name);
}

juce::String GraphicsLibrary::getName() const
{
    return "Graphics";
}

} // namespace graphics
