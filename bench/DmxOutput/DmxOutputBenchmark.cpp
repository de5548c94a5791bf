// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The DMX output of a frame: the fixture encoder's sendFrame writing 100 universes of 170 rgb
// pixels each (half at exponent 1, half through a gamma group at 2.2 / 1.8) from a 136 × 136
// content picture already read back, and sending each as an ArtDmx packet through an Art-Net
// output to a local socket that is never read; against a hand-written loop that fills the same
// universes from a copy of the same picture with the same formulas, builds the same packets and
// sends them to the same address through a socket of its own. The two run interleaved after a
// common warm-up (PairedRatio.h); the median ratio of process CPU time and its quartiles are
// printed. The set-up fails the program (exit 1, the reason printed) unless the universes of both
// sides are equal byte for byte.
//
// Also printed: the read-back of a 1920 × 1080 map as the encoder starts one (prepare and an
// asynchronous encode), plus the lock of the planes it hands back, per frame (median, quartiles).
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/DisplayColorProperties.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace dmxOutputBench
{
constexpr int numUniverses = 100, pixelsPerUniverse = 170, side = 136;
constexpr double fixtureGamma = 1.8;
/** Measured pairs (--pairs=N to change). */
int pairs = 41;

/** The encoder, its content map's picture given by the bench. */
class PictureEncoder : public vimor::SoftwarePixelToDmxEncoder
{
public:
    vimor::Texture* picture = nullptr;

protected:
    vimor::Texture* getContentMapTexture (vimor::ContentMap&, graphics::GraphicsContext*) override { return picture; }
};

/** Keeps the universes it is sent, by key. */
class CapturingDevice : public vimor::ArtNetControlDevice
{
public:
    void sendUniverse (int subnet, int universe, int, const std::uint8_t* data, int length) override { sent[subnet * 256 + universe].assign (data, data + length); }
    std::map<int, std::vector<std::uint8_t>> sent;
};

void loadClasses()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
}

/** A texture over an RGBA8 picture the caller keeps. */
struct Picture
{
    Picture (graphics::GraphicsContext& context, int width, int height)
        : image (graphics::PixelFormat (graphics::PixelColorSpace::rgba, 0, 0, qel::BufferComponentType::uint8, 0), width, height)
    {
        auto* bytes = static_cast<std::uint8_t*> (image.lockForWriting());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                auto* p = bytes + (size_t) y * (size_t) image.getLineStride() + (size_t) x * 4;
                p[0] = (std::uint8_t) (x * 7 + y);
                p[1] = (std::uint8_t) (y * 5 + 3 * x);
                p[2] = (std::uint8_t) (x ^ y);
                p[3] = 255;
            }
        copy.assign (bytes, bytes + (size_t) image.getLineStride() * (size_t) height);
        image.unlockForWriting (bytes);
        buffer = context.createColorPixel2dBuffer ({ &image }, false);
        texture.setPixelBuffer (buffer.get());
    }
    ~Picture() { texture.setPixelBuffer (nullptr); }

    graphics::OwnedColor2dBuffer image;
    std::vector<std::uint8_t> copy;
    std::shared_ptr<graphics::Pixel2dBuffer> buffer;
    vimor::Sampler2dTexture texture;
};

/** One universe of the hand-written loop: its entries at exponent 1, then those of the table. */
struct HandUniverse
{
    std::vector<vimor::DmxPixelEntry> plain, mapped;
};

struct Scene
{
    Scene()
    {
        loadClasses();
        if (! gpu.create (true))
            return;
        picture = std::make_unique<Picture> (*gpu.context, side, side);
        map = static_cast<vimor::ContentMap*> (qel::findClassByName ("ContentMap")->createObject (nullptr));
        map->addReference();
        map->rootArea.resolution.setResolution ({ side, side });

        // Pixels in reading order over the picture; each universe's first half at the read-back's
        // gamma, its second half at the fixture gamma.
        encoder.initialize (nullptr, gpu.context.get());
        const auto rgb = vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgb);
        int pixel = 0;
        hand.resize (numUniverses);
        for (int u = 0; u < numUniverses; ++u)
        {
            std::vector<vimor::DmxPixelEntry> plain, mapped;
            for (int i = 0; i < pixelsPerUniverse; ++i, ++pixel)
            {
                const vimor::DmxPixelEntry entry { pixel % side, pixel / side, (std::uint32_t) (3 * i) };
                (i < pixelsPerUniverse / 2 ? plain : mapped).push_back (entry);
            }
            encoder.addPixels (map->rootArea, rgb, graphics::GammaValue (vimor::dmxReadbackGamma), (std::uint16_t) u, plain);
            encoder.addPixels (map->rootArea, rgb, graphics::GammaValue (fixtureGamma), (std::uint16_t) u, mapped);
            hand[(size_t) u] = { plain, mapped };
        }
        const double exponent = vimor::dmxReadbackGamma / fixtureGamma;
        for (int v = 0; v < 256; ++v)
        {
            const double p = std::pow (v * 0.00390625, exponent) * 256.0;
            table[(size_t) v] = (std::uint8_t) (p >= 255.0 ? 255.0 : (p > 0.0 ? p : 0.0));
        }

        // Read-backs started over three frames, then none: every later frame writes from the
        // planes already downloaded.
        encoder.picture = &picture->texture;
        CapturingDevice engineSide;
        for (int i = 0; i < 3; ++i)
            encoder.sendFrame (gpu.context.get(), engineSide);
        encoder.picture = nullptr;
        engineSide.sent.clear();
        encoder.sendFrame (gpu.context.get(), engineSide);
        CapturingDevice handSide;
        fillUniverses ([&] (int key, const std::uint8_t* data) { handSide.sendUniverse (key >> 8, key & 255, 0, data, 512); });
        if (engineSide.sent.size() != (size_t) numUniverses || engineSide.sent != handSide.sent)
        {
            std::fprintf (stderr, "The encoder's %d universes differ from the hand-written loop's\n", (int) engineSide.sent.size());
            for (auto& [key, bytes] : handSide.sent)
                for (size_t c = 0; c < 512; ++c)
                    if (engineSide.sent[key][c] != bytes[c])
                    {
                        std::fprintf (stderr, "first at universe %d channel %d: %d, not %d\n", key, (int) c, (int) engineSide.sent[key][c], (int) bytes[c]);
                        return;
                    }
            return;
        }
        int lit = 0;
        for (auto& [key, bytes] : handSide.sent)
            lit += (int) std::count_if (bytes.begin(), bytes.end(), [] (std::uint8_t b) { return b != 0; });
        if (lit < numUniverses * 400)
        {
            std::fprintf (stderr, "The universes are mostly zero (%d bytes lit)\n", lit);
            return;
        }

        // Both sides send to a socket of the bench that is never read.
        if (! sink.bindToPort (0, "127.0.0.1"))
        {
            std::fprintf (stderr, "No local socket\n");
            return;
        }
        identifier = static_cast<vimor::ArtNetOutputDeviceIdentifier*> (qel::findClassByName ("ArtNetOutputDeviceIdentifier")->createObject (nullptr));
        identifier->addReference();
        identifier->address.host.setValue ("127.0.0.1", false);
        identifier->address.port.setValue (sink.getBoundPort(), false);
        factory = static_cast<vimor::ArtNetOutputDeviceFactory*> (qel::findClassByName ("ArtNetOutputDeviceFactory")->createObject (nullptr));
        factory->addReference();
        device = static_cast<vimor::ArtNetOutputDevice*> (factory->createDevice (identifier));
        device->addReference();
        if (! device->initialize())
        {
            std::fprintf (stderr, "The Art-Net output does not open: %s\n", device->status.getMessage().toRawUTF8());
            return;
        }
        ready = true;
    }

    ~Scene()
    {
        if (device != nullptr)
        {
            device->deinitialize();
            device->releaseReference();
        }
        if (factory != nullptr)
            factory->releaseReference();
        if (identifier != nullptr)
            identifier->releaseReference();
        encoder.clear();
        picture.reset();
        if (map != nullptr)
            map->releaseReference();
    }

    /** Writes every universe from the picture's copy, handing each to send. */
    template <typename Send>
    void fillUniverses (Send&& send)
    {
        const auto* data = picture->copy.data();
        const auto stride = (std::ptrdiff_t) picture->image.getLineStride();
        for (int u = 0; u < numUniverses; ++u)
        {
            std::memset (universe, 0, sizeof (universe));
            for (const auto& e : hand[(size_t) u].plain)
            {
                const auto* p = data + e.y * stride + e.x * 4;
                std::memcpy (universe + e.channel, p, 3);
            }
            for (const auto& e : hand[(size_t) u].mapped)
            {
                const auto* p = data + e.y * stride + e.x * 4;
                auto* out = universe + e.channel;
                out[0] = table[p[0]];
                out[1] = table[p[1]];
                out[2] = table[p[2]];
            }
            send (u, universe);
        }
    }

    /** The encoder's frame: every universe written and sent. */
    void engineFrame() { encoder.sendFrame (gpu.context.get(), *device); }

    /** The same universes and packets by hand. */
    void handFrame()
    {
        fillUniverses ([&] (int key, const std::uint8_t* data) {
            auto& sequence = sequences[(size_t) key];
            sequence = (std::uint8_t) (sequence == 255 ? 1 : sequence + 1);
            std::memcpy (packet, "Art-Net\0\0\x50\0\x0e", 12);
            packet[12] = sequence;
            packet[13] = 0;
            packet[14] = (std::uint8_t) (key & 255);
            packet[15] = (std::uint8_t) (key >> 8);
            packet[16] = 2;
            packet[17] = 0;
            std::memcpy (packet + 18, data, 512);
            benchmark::DoNotOptimize (handSocket.write ("127.0.0.1", sink.getBoundPort(), packet, (int) sizeof (packet)));
        });
    }

    headlessGLBench::HeadlessContext gpu;
    std::unique_ptr<Picture> picture;
    vimor::ContentMap* map = nullptr;
    PictureEncoder encoder;
    std::vector<HandUniverse> hand;
    std::array<std::uint8_t, 256> table {};
    std::uint8_t universe[512] {};
    std::uint8_t packet[530] {};
    std::array<std::uint8_t, numUniverses> sequences {};
    juce::DatagramSocket sink { false };
    juce::DatagramSocket handSocket { false };
    vimor::ArtNetOutputDeviceIdentifier* identifier = nullptr;
    vimor::ArtNetOutputDeviceFactory* factory = nullptr;
    vimor::ArtNetOutputDevice* device = nullptr;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_SendFrameAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "sendFrame of 100 universes / the same packets by hand");
}
BENCHMARK (BM_SendFrameAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

void BM_ReadbackOf1920x1080Map (benchmark::State& state)
{
    auto& scene = pairedRatio::sceneOf (sceneInstance);
    Picture large (*scene.gpu.context, 1920, 1080);
    vimor::DoubleBufferedPixelEncoder readback;
    readback.setSources (nullptr, scene.gpu.context.get());
    const auto rgba = vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgba);
    std::vector<double> times;
    long long checksum = 0;
    for (auto _ : state)
        for (int i = 0; i < 4 + pairs; ++i)
        {
            const auto start = pairedRatio::processSeconds();
            readback.prepare (rgba, 1920, 1080, graphics::GammaValue (vimor::dmxReadbackGamma));
            const auto planes = readback.encode (&large.texture, graphics::GammaValue (vimor::dmxReadbackGamma), false);
            if (! planes.empty() && planes.front() != nullptr)
                if (const auto* bytes = static_cast<const std::uint8_t*> (planes.front()->lockForReading()))
                {
                    checksum += bytes[(size_t) planes.front()->getLineStride() * 540 + 960 * 4];
                    planes.front()->unlockForReading (bytes);
                }
            if (i >= 4)
                times.push_back (pairedRatio::processSeconds() - start);
        }
    readback.reset();
    benchmark::DoNotOptimize (checksum);
    const double median = pairedRatio::quantile (times, 0.5), q1 = pairedRatio::quantile (times, 0.25), q3 = pairedRatio::quantile (times, 0.75);
    state.counters["readback_us"] = median * 1e6;
    std::printf ("read-back of a 1920x1080 map (prepare, asynchronous encode, lock): %.1f us per frame (median; quartiles %.1f-%.1f) over %d frames; load %.2f\n",
                 median * 1e6, q1 * 1e6, q3 * 1e6, (int) times.size(), pairedRatio::loadAverage());
}
BENCHMARK (BM_ReadbackOf1920x1080Map)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace dmxOutputBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, dmxOutputBench::pairs);
    return pairedRatio::runMain (argc, argv, dmxOutputBench::sceneInstance);
}
