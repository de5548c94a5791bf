// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The image readers on 3840 × 2160 pictures: the FreeImage reader against FreeImage_Load on the
// same PNG (the reader first takes the file into memory and decodes through callbacks), and the
// DDS reader on a DXT5 file, which keeps the blocks as they are.
#include "../Support/BenchClassSystem.h"

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Plugins/Standard/2dLayers/FileFormat/DdsPixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int width = 3840, height = 2160;

const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-image-read-bench-" + juce::Uuid().toString());
        f.createDirectory();
        return f;
    }();
    return folder;
}

/** A 32-bit PNG with smooth gradients and some noise, as photos compress. */
const juce::File& getPng()
{
    static const juce::File file = [] {
        auto f = getFolder().getChildFile ("picture.png");
        FIBITMAP* bitmap = FreeImage_Allocate (width, height, 32);
        juce::Random random (1);
        for (int y = 0; y < height; ++y)
        {
            auto* line = FreeImage_GetScanLine (bitmap, y);
            for (int x = 0; x < width; ++x)
            {
                line[x * 4 + 0] = (BYTE) ((x * 255) / width + random.nextInt (8));
                line[x * 4 + 1] = (BYTE) ((y * 255) / height + random.nextInt (8));
                line[x * 4 + 2] = (BYTE) (((x + y) * 255) / (width + height));
                line[x * 4 + 3] = 255;
            }
        }
        FreeImage_Save (FIF_PNG, bitmap, f.getFullPathName().toRawUTF8(), PNG_DEFAULT);
        FreeImage_Unload (bitmap);
        return f;
    }();
    return file;
}

/** A DXT5 file with one mip level of random blocks. */
const juce::File& getDds()
{
    static const juce::File file = [] {
        auto f = getFolder().getChildFile ("picture.dds");
        const size_t blocks = (size_t) (width / 4) * (size_t) (height / 4) * 16;
        juce::MemoryBlock bytes (128 + blocks, true);
        auto* header = static_cast<char*> (bytes.getData());
        std::memcpy (header, "DDS ", 4);
        const auto put = [header] (int offset, std::uint32_t value) {
            const auto little = juce::ByteOrder::swapIfBigEndian (value);
            std::memcpy (header + offset, &little, 4);
        };
        put (4, 124);
        put (8, 0x1007);
        put (12, height);
        put (16, width);
        std::memcpy (header + 84, "DXT5", 4);
        juce::Random random (2);
        for (size_t i = 128; i < bytes.getSize(); ++i)
            header[i] = (char) random.nextInt (256);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }();
    return file;
}

void setUp()
{
    static const bool done = [] {
        benchSupport::initializeClassSystemWithAtomicLibrary();
        FreeImage_Initialise (TRUE);
        getPng();
        getDds();
        return true;
    }();
    (void) done;
}

void readThroughReader (benchmark::State& state, const vimor::PixelFileFormat& reader, const juce::File& file)
{
    for (auto _ : state)
    {
        juce::FileInputStream stream (file);
        juce::String message;
        std::unique_ptr<graphics::Color2dBuffer> picture (reader.loadColor2dBuffer (stream, message));
        if (picture == nullptr)
            state.SkipWithError (message.toRawUTF8());
        benchmark::DoNotOptimize (picture.get());
    }
}

void BM_PngThroughFreeImageReader (benchmark::State& state)
{
    setUp();
    vimor::FreeImagePixelFileFormat reader;
    readThroughReader (state, reader, getPng());
}

void BM_PngThroughFreeImageLoad (benchmark::State& state)
{
    setUp();
    for (auto _ : state)
    {
        FIBITMAP* bitmap = FreeImage_Load (FIF_PNG, getPng().getFullPathName().toRawUTF8(), 0);
        benchmark::DoNotOptimize (bitmap);
        FreeImage_Unload (bitmap);
    }
}

void BM_Dxt5ThroughDdsReader (benchmark::State& state)
{
    setUp();
    vimor::DdsPixelFileFormat reader;
    readThroughReader (state, reader, getDds());
}
} // namespace

BENCHMARK (BM_PngThroughFreeImageReader)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PngThroughFreeImageLoad)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Dxt5ThroughDdsReader)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    getFolder().deleteRecursively();
    return 0;
}
