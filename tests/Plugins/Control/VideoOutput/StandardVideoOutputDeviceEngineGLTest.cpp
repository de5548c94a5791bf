// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The rendering engine's own window callback showing a real composition through the standard video
// output, in a real window of an X server of the suite's own, read back from the server.
#include "EngineWindowGLTestSupport.h"

namespace standardVideoOutputDeviceEngineGLTest
{
using engineWindowGLTest::EngineWindowGLTest;

TEST_F (EngineWindowGLTest, TheDiffusedCompositionFillsTheWindowAndNothingDiffusedLeavesItBlack)
{
    addOutput();
    paint (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (frame(), 0x000000) << "nothing diffused";
    renderingEngine->currentlyDiffusedLayerGenerator.set (compo, false);
    EXPECT_EQ (frame(), 0xff0000);
    renderingEngine->currentlyDiffusedLayerGenerator.set (nullptr, false);
    EXPECT_EQ (frame(), 0x000000);
}

TEST_F (EngineWindowGLTest, AWindowWithOutputDisabledIsLeftUntouched)
{
    addOutput();
    renderingEngine->currentlyDiffusedLayerGenerator.set (compo, false);
    renderingEngine->configuration.graphicsWindows.get (0)->enableOutput.setValue (false, true);
    paint (0.0f, 0.0f, 1.0f);
    const auto pixel = frame(); // the window may also be hidden, and then reads nothing
    EXPECT_TRUE (pixel == 0x0000ff || pixel == -1) << std::hex << pixel;
}

TEST_F (EngineWindowGLTest, AMutedDeviceGetsNothing)
{
    auto* output = addOutput();
    renderingEngine->currentlyDiffusedLayerGenerator.set (compo, false);
    output->mute.setValue (true, true);
    EXPECT_EQ (frame(), 0x000000);
    output->mute.setValue (false, true);
    EXPECT_EQ (frame(), 0xff0000);
}

} // namespace standardVideoOutputDeviceEngineGLTest
