// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sprite renderer's default image, written by the build into the standard pack: found where
// the engine looks for its packs, at the path the renderer names by default, and read by the
// engine's image reader as a soft white disc on transparency.
#include "../../../2dLayers/FileFormat/ImageFileTestSupport.h"
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Startup/ProgramDirectories.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

namespace standardPackParticleDotTest
{
using maskTestSupport3d::MaskSuite;

TEST_F (MaskSuite, TheDefaultSpriteImageShipsAsASoftWhiteDisc)
{
    auto held = maskTestSupport3d::make ("SpritePointsNodeRenderer");
    auto* renderer = held.as<vimor::SpritePointsNodeRenderer>();
    ASSERT_NE (renderer, nullptr);
    ASSERT_EQ (renderer->maps.size(), 1);
    auto* image = dynamic_cast<vimor::ReferencedImageLayerGenerator*> (renderer->maps[0]);
    ASSERT_NE (image, nullptr);
    const juce::String path = image->file.path.getValue();
    EXPECT_EQ (path, "Standard Pack/Texture/Particle/Dot White b.png");

    const auto packs = qel::findProgramResource ("packs");
    ASSERT_EQ (packs.getFileName(), "packs") << "no packs folder beside or above " << qel::findProgramResource ({}).getFullPathName();
    const auto file = packs.getChildFile (path);
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    imageFileTestSupport::ensureReaderClasses();
    qel::ObjectOwnedPointer target;
    juce::String reports;
    auto* picture = imageFileTestSupport::load (imageFileTestSupport::formatOfClass ("FreeImagePixelFileFormat"), file, target, reports);
    ASSERT_NE (picture, nullptr) << reports;
    ASSERT_EQ (picture->getWidth(), 128);
    ASSERT_EQ (picture->getHeight(), 128);
    const auto& format = picture->getPixelFormat();
    ASSERT_EQ (format.getNumPixelComponents(), 4u);

    // Along the middle row: white everywhere, the alpha rising to the centre and 0 at the edge.
    const auto* pixels = static_cast<const std::uint8_t*> (picture->lockForReading());
    ASSERT_NE (pixels, nullptr);
    const auto* row = pixels + (std::ptrdiff_t) 64 * picture->getLineStride();
    int previous = -1;
    for (int x = 0; x < 64; ++x)
    {
        const auto* p = row + 4 * x;
        const int alpha = p[3];
        EXPECT_GE (alpha, previous) << x;
        previous = alpha;
        if (alpha > 0)
        {
            EXPECT_EQ (std::min ({ p[0], p[1], p[2] }), 255) << x;
        }
    }
    EXPECT_EQ (row[3], 0) << "transparent at the edge";
    EXPECT_GT (previous, 250) << "opaque at the centre";
    const auto* quarter = row + 4 * 32;
    EXPECT_GT (quarter[3], 40);
    EXPECT_LT (quarter[3], 200) << "a soft falloff, not a hard disc";
    picture->unlockForReading (pixels);
}

} // namespace standardPackParticleDotTest
