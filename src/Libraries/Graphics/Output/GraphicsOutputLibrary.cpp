// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Output/GraphicsOutputLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"

namespace graphics
{
// Registers the output classes on construction and unregisters them on destruction. GraphicsWindow
// names GraphicsOutput as its parent, so it is declared after it and removed before it.
GraphicsOutputLibrary::GraphicsOutputLibrary()
{
    qel::declareClass<GraphicsOutputCallback> (*this, "GraphicsOutputCallback", "Object", { .isAbstract = true });
    qel::declareClass<GraphicsOutput> (*this, "GraphicsOutput", "Object", { .isAbstract = true });
    qel::declareClass<GraphicsWindow> (*this, "GraphicsWindow", "GraphicsOutput");
}

GraphicsOutputLibrary::~GraphicsOutputLibrary()
{
    // This is a copy of the list, so removeClass can change the library's own list without
    // disturbing the iteration.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String GraphicsOutputLibrary::getName() const
{
    return "Output";
}

} // namespace graphics
