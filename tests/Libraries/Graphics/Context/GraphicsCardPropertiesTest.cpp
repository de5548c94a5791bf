// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace graphicsCardPropertiesTest
{
using GraphicsCardProperties = graphicstest::GraphicsTest;

// Five texts fill four lines because the render name and its version share one. Unset texts leave
// their labels in place with nothing after them.
TEST_F (GraphicsCardProperties, PrintFourLabelledLinesWithoutTheMemory)
{
    graphics::GraphicsCardProperties properties;
    EXPECT_EQ (properties.toString(), "Graphics Card name: \nOpenGL vendor: \nOpenGL render:  version: \nOpenGL shading language version: \n");

    properties.cardName.setValue ("llvmpipe", true);
    properties.vendorName.setValue ("Mesa", true);
    properties.renderName.setValue ("llvmpipe (LLVM 15.0.6, 256 bits)", true);
    properties.renderVersion.setValue ("4.5 (Core Profile) Mesa 22.3.6", true);
    properties.shadingLanguageVersion.setValue ("4.50", true);
    // Neither 1024 nor 4096 appears in the expected text below, which shows that the memory
    // numbers are left out even when they are set.
    properties.videoRamUsage.set (1024, 4096);
    EXPECT_EQ (properties.toString(), "Graphics Card name: llvmpipe\n"
                                      "OpenGL vendor: Mesa\n"
                                      "OpenGL render: llvmpipe (LLVM 15.0.6, 256 bits) version: 4.5 (Core Profile) Mesa 22.3.6\n"
                                      "OpenGL shading language version: 4.50\n");

    auto* cls = qel::findClassByName ("GraphicsCardProperties");
    const char* names[] = { "cardName", "vendorName", "renderName", "renderVersion", "shadingLanguageVersion", "videoRamUsage" };
    // The order of the variables is part of the check: index i must give the same name as
    // names[i], and each variable must have this object as its parent.
    ASSERT_EQ (cls->getNumVariableSignatures(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (cls->getVariableSignature (i)->name, names[i]);
        EXPECT_EQ (properties.getVariable (i)->getParent(), &properties);
    }
    // The memory usage is missing from the text but is still a variable like the others, at the
    // last index.
    EXPECT_EQ (properties.getVariable (5), &properties.videoRamUsage);
}

} // namespace graphicsCardPropertiesTest
