// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The image readers on 3840 × 2160 pictures: the FreeImage reader against FreeImage_Load on the
// same PNG (the reader first takes the file into memory and decodes through callbacks), and the
// DDS reader on a DXT5 file, which keeps the blocks as they are. Then, on a headless EGL context,
// the preload of the plugin's owned image generator holding each picture: the reader's decode,
// the copy into the owned image, the texture's upload with its mip chain (made by OpenGL) and the
// wait for the GPU, against the reading alone; the DXT5 picture also without mip-mapping.
#include "../Support/RenderingServiceBenchSupport.h"
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/FileFormat/DdsPixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <cstdio>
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

//==============================================================================
using benchSupport::RenderingService;

class PreloadBenchClasses : public qel::Library
{
public:
    PreloadBenchClasses()
    {
        qel::declareClass<RenderingService> (*this, "ImageReadBenchRenderingService", "Service");
    }
    juce::String getName() const override { return "ImageReadBenchClasses"; }
};

/** The engine's class system with the 2D layer plugin, a current offscreen context, the rendering
    service on the bench's thread and an engine the generators bind to. */
struct Gpu
{
    Gpu()
    {
        setUp();
        auto& top = qel::getTopLevelLibrary();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new graphics::GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::create2dLayersPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new PreloadBenchClasses());
        if (! gpu.create (false))
            return;
        context = gpu.context.get();
        service = std::make_unique<RenderingService>();
        program.service = service.get();
        service->recordThreadId();
        service->graphicsContext.set (context, false);
        engine.reset (elementBench::make<vimor::Engine>());
        ready = true;
    }

    headlessGLBench::HeadlessContext gpu;
    graphics::GLGraphicsContext* context = nullptr;
    elementBench::BenchProgram program;
    std::unique_ptr<RenderingService> service;
    std::unique_ptr<vimor::Engine> engine;
    bool ready = false;
};

Gpu& gpu()
{
    static Gpu* instance = new Gpu(); // lives to the end of the process, as the class system does
    return *instance;
}

/** Reads the file into an owned image of the plugin's "Owned Image" generator, preloads the
    generator and fills its texture as the first draw does; unloads it and drops the image again. */
void preload (benchmark::State& state, const vimor::PixelFileFormat& reader, const juce::File& file, bool mipMapping = true)
{
    auto& g = gpu();
    if (! g.ready)
    {
        state.SkipWithError ("no GPU context");
        return;
    }
    std::unique_ptr<vimor::OwnedImageLayerGenerator> generator (
        static_cast<vimor::OwnedImageLayerGenerator*> (qel::findClassByName ("OwnedImageLayerGenerator")->createObject (nullptr)));
    generator->bindToEngine (g.engine.get());
    generator->mipMapping.setValue (mipMapping);
    for (auto _ : state)
    {
        juce::FileInputStream stream (file);
        juce::String message;
        std::unique_ptr<graphics::Color2dBuffer> picture (reader.loadColor2dBuffer (stream, message));
        if (picture == nullptr)
        {
            state.SkipWithError (message.toRawUTF8());
            break;
        }
        auto* image = new graphics::OwnedColor2dBuffer();
        image->convertFrom (*picture);
        picture.reset();
        generator->setImage (image);
        // The texture is filled when it is first used: ask for its name as the first draw does.
        auto* buffer = generator->preload() && generator->getExternalTexture() != nullptr
                           ? dynamic_cast<graphics::GLPixel2dBuffer*> (generator->texture.sampler.pixelBuffer.get())
                           : nullptr;
        if (buffer == nullptr || buffer->getTextureIdFor (g.context->getFunctions()) == 0)
        {
            state.SkipWithError ("nothing uploaded");
            break;
        }
        g.context->finish();
        generator->unload();
        generator->setImage (nullptr);
    }
}

void BM_PngGeneratorPreload (benchmark::State& state)
{
    vimor::FreeImagePixelFileFormat reader;
    preload (state, reader, getPng());
}

void BM_Dxt5GeneratorPreload (benchmark::State& state)
{
    vimor::DdsPixelFileFormat reader;
    preload (state, reader, getDds());
}

// Without the chain that OpenGL generates from the compressed level 0.
void BM_Dxt5GeneratorPreloadWithoutMipMapping (benchmark::State& state)
{
    vimor::DdsPixelFileFormat reader;
    preload (state, reader, getDds(), false);
}
} // namespace

BENCHMARK (BM_PngThroughFreeImageReader)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PngThroughFreeImageLoad)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Dxt5ThroughDdsReader)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PngGeneratorPreload)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Dxt5GeneratorPreload)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Dxt5GeneratorPreloadWithoutMipMapping)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    getFolder().deleteRecursively();
    return 0;
}
