// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the engine's GL suites share: the file tree, the element classes and the OpenGL library.
#pragma once

#include "../Element/ElementTestSupport.h"
#include "../File/FileTestSupport.h"

#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Platform/EGLRenderingContext.h"

#include <string>

namespace engineTestSupport
{
/** A file-tree suite that also loads the element classes and the OpenGL library. */
class EngineSuite : public fileTestSupport::FileSuite
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::FileSuite::SetUpTestSuite();
        elementTestSupport::ensureElementClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("OpenGL") == nullptr)
            top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
    }

    /** Whether a headless EGL display can be opened here. */
    static bool hasEGL()
    {
        std::string error;
        return platform::EGLHeadlessDisplay::get (error) != nullptr;
    }
};

} // namespace engineTestSupport
