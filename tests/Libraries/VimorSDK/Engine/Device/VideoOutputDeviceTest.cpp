// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

namespace videoOutputDeviceTest
{
using namespace deviceTestSupport;

/** An output that keeps nothing. */
class DiscardingOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (DiscardingOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
};

/** Collects the objects an editability answer depends on. */
struct Dependencies : qel::VariableDependenciesDeclarator
{
    // Appends without removing duplicates, so the list keeps the order in which the objects were
    // declared.
    void declareDependency (qel::Object* object) override { objects.push_back (object); }
    std::vector<qel::Object*> objects;
};

using VideoOutputFit = elementTestSupport::ElementSuite;

TEST_F (VideoOutputFit, ContentIsScaledAndPlacedByTheFitMode)
{
    using M = vimor::FitMode;
    const struct
    {
        M::Value mode;
        // w and h are the content's size, W and H the output's, x and y the position from 0 to 1.
        // The scales and offsets are fractions of the output. Pixel perfect: 1920 / 1280 = 1.5,
        // and the offset is (1 - 1.5) × 0.5 = -0.25, cropping both sides equally. A square of 1000
        // in 2000 × 1000 takes half the width. Content without a width cannot be fitted and gets
        // scale 1 and offset 0.
        double w, h, W, H, x, y, sx, sy, tx, ty;
    } cases[] = {
        { M::fitInside, 1920, 1080, 1280, 720, 0.5, 0.5, 1.0, 1.0, 0.0, 0.0 },
        { M::fitOutside, 1920, 1080, 1280, 720, 0.5, 0.5, 1.0, 1.0, 0.0, 0.0 },
        { M::pixelPerfect, 1920, 1080, 1280, 720, 0.5, 0.5, 1.5, 1.5, -0.25, -0.25 },
        { M::stretch, 1920, 1080, 1280, 720, 0.5, 0.5, 1.0, 1.0, 0.0, 0.0 },
        { M::fitInside, 1000, 1000, 2000, 1000, 0.0, 0.5, 0.5, 1.0, 0.0, 0.0 },
        { M::fitInside, 0, 1000, 2000, 1000, 0.0, 0.5, 1.0, 1.0, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        const auto fit = vimor::VideoOutputDevice::computeFit (c.mode, c.w, c.h, c.W, c.H, c.x, c.y);
        EXPECT_DOUBLE_EQ (fit.scaleX, c.sx) << c.mode << " " << c.w;
        EXPECT_DOUBLE_EQ (fit.scaleY, c.sy) << c.mode << " " << c.w;
        EXPECT_DOUBLE_EQ (fit.offsetX, c.tx) << c.mode << " " << c.w;
        EXPECT_DOUBLE_EQ (fit.offsetY, c.ty) << c.mode << " " << c.w;
    }
}

TEST_F (VideoOutputFit, TheDevicesDefaultsAndThePositionsEditability)
{
    DiscardingOutput output;
    EXPECT_EQ (output.fitMode.getValue(), vimor::FitMode::pixelPerfect);
    // Only the content's size is passed; mode, position and output size are the device's defaults.
    // A scale of 1.5 for 1920 means a default width of 1280, and -0.25 means a centred position.
    const auto fit = output.computeContentFit (1920, 1080);
    EXPECT_DOUBLE_EQ (fit.scaleX, 1.5);
    EXPECT_DOUBLE_EQ (fit.offsetY, -0.25);

    Dependencies dependencies;
    EXPECT_TRUE (output.isVariableEditable (&output.fitPosition, dependencies));
    output.fitMode.setValue (vimor::FitMode::stretch);
    // Stretched content fills the output, which leaves nothing to position.
    EXPECT_FALSE (output.isVariableEditable (&output.fitPosition, dependencies));
    // Both calls append to the same list, so front() is the first object declared over the two. It
    // tells the caller that the answer has to be asked again when the mode changes.
    EXPECT_EQ (dependencies.objects.front(), &output.fitMode);
}

TEST_F (VideoOutputFit, TheSignalMonitorPicksThePictureOfItsMode)
{
    using Mode = vimor::VideoSignalMode;
    using Source = vimor::VideoSignalMonitor::Source;
    vimor::VideoSignalMonitor monitor;
    const struct
    {
        Mode::Value mode;
        // Matters for the test pattern only: black, white and content are chosen whatever its
        // value.
        bool testPatternAvailable;
        Source expected;
    } cases[] = {
        { Mode::content, true, Source::content }, { Mode::black, true, Source::black }, { Mode::white, false, Source::white }, { Mode::testPattern, true, Source::testPattern }, { Mode::testPattern, false, Source::white }, // no generator shows white
    };
    for (const auto& c : cases)
    {
        monitor.signalMode.setValue (c.mode);
        EXPECT_EQ (monitor.selectSourceKind (c.testPatternAvailable), c.expected) << (int) c.mode;
    }
}

} // namespace videoOutputDeviceTest
