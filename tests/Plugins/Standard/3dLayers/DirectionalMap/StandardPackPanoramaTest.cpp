// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sky panorama the build writes into the standard pack: found where the engine looks for its
// packs, at the path the equirectangular generator names by default, and read by the engine's
// image reader as a high-dynamic-range equirectangular picture, sky above and ground below.
#include "../../2dLayers/FileFormat/ImageFileTestSupport.h"
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Startup/ProgramDirectories.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"

#include <glm/glm.hpp>

namespace standardPackPanoramaTest
{
class StandardPackPanorama : public maskTestSupport3d::MaskSuite
{
};

TEST_F (StandardPackPanorama, TheDefaultPanoramaShipsAsAnHdrSkyOverGround)
{
    auto generator = maskTestSupport3d::make ("EquirectangularDirectionalMapGenerator");
    auto* layerBased = generator.as<vimor::LayerBasedDirectionalMapGenerator>();
    ASSERT_NE (layerBased, nullptr);
    auto* image = dynamic_cast<vimor::ReferencedImageLayerGenerator*> (layerBased->generator.get());
    ASSERT_NE (image, nullptr);
    const juce::String path = image->file.path.getValue();
    EXPECT_EQ (path, "Standard Pack/Texture/EnvMaps/cape_hill_2k.hdr");

    const auto packs = qel::findProgramResource ("packs");
    ASSERT_EQ (packs.getFileName(), "packs") << "no packs folder beside or above " << qel::findProgramResource ({}).getFullPathName();
    const auto file = packs.getChildFile (path);
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    imageFileTestSupport::ensureReaderClasses();
    qel::ObjectOwnedPointer target;
    juce::String reports;
    auto* picture = imageFileTestSupport::load (imageFileTestSupport::formatOfClass ("FreeImagePixelFileFormat"), file, target, reports);
    ASSERT_NE (picture, nullptr) << reports;
    ASSERT_EQ (picture->getWidth(), 2048);
    ASSERT_EQ (picture->getHeight(), 1024);
    const auto& format = picture->getPixelFormat();
    ASSERT_EQ (format.getComponentType(), (std::int64_t) qel::BufferComponentType::float32);
    ASSERT_EQ (format.getNumPixelComponents(), 3u);

    // Mean colour of each row, counted from the top (the reader keeps the bottom row first).
    const auto* pixels = static_cast<const std::uint8_t*> (picture->lockForReading());
    ASSERT_NE (pixels, nullptr);
    std::vector<glm::vec3> rows (1024, glm::vec3 (0.0f));
    float brightest = 0.0f;
    int brightestRow = -1;
    for (int y = 0; y < 1024; ++y)
    {
        const auto* line = reinterpret_cast<const float*> (pixels + (std::ptrdiff_t) (1023 - y) * picture->getLineStride());
        for (int x = 0; x < 2048; ++x)
        {
            const glm::vec3 c (line[x * 3], line[x * 3 + 1], line[x * 3 + 2]);
            rows[(size_t) y] += c / 2048.0f;
            if (c.g > brightest)
            {
                brightest = c.g;
                brightestRow = y;
            }
        }
    }
    picture->unlockForReading (pixels);

    const glm::vec3 zenith = rows.front(), horizonSky = rows[500], horizonGround = rows[524], nadir = rows.back();
    EXPECT_GT (zenith.b, zenith.r) << "a blue sky overhead";
    EXPECT_GT (horizonSky.g, zenith.g) << "paler towards the horizon";
    EXPECT_LT (horizonGround.g, 0.5f * horizonSky.g) << "the ground darker than the sky";
    EXPECT_LT (nadir.g, horizonGround.g);
    EXPECT_GT (nadir.r, nadir.b) << "earth-coloured ground";
    // The sun, 40 degrees up: far beyond what 8 bits hold.
    EXPECT_GT (brightest, 100.0f);
    EXPECT_NEAR (brightestRow, 1024 * 50 / 180, 3);
}

} // namespace standardPackPanoramaTest
