// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The fixture tests' helpers: content maps of a chosen resolution, a handler that records what it
// is told, and an encoder that records what it is given.
#pragma once

#include "../SetupTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Plugins/Miscellaneous/Setup/Fixture/FixtureTypeBank.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

namespace fixturetest
{
using layer3dtest::Held;

/** A bank that logs each handler call: "A" addresses, "B" uv layout, "C" geometry. */
class RecordingBank : public vimor::FixtureTypeBank
{
    QEL_OBJECT (RecordingBank, vimor::FixtureTypeBank)

public:
    void invalidateDmxAddresses() override { log += "A"; }
    void invalidateUvLayout() override { log += "B"; }
    void invalidateFixtureGeometry() override { log += "C"; }
    bool isSendingThroughDmx() override { return sending; }
    std::string log;
    bool sending = false;
};

/** An Art-Net device that keeps the universes it is sent, by key, last first. */
class RecordingDevice : public vimor::ArtNetControlDevice
{
    QEL_OBJECT (RecordingDevice, vimor::ArtNetControlDevice)

public:
    void sendUniverse (int subnet, int universe, int, const std::uint8_t* data, int length) override
    {
        sent.push_back ({ subnet * 256 + universe, std::vector<std::uint8_t> (data, data + length) });
    }
    std::vector<std::pair<int, std::vector<std::uint8_t>>> sent;
};

/** One addPixels call. */
struct Filed
{
    vimor::ContentArea* area;
    std::int64_t colorSpace;
    double gamma;
    std::uint16_t key;
    std::vector<vimor::DmxPixelEntry> entries;
};

/** An encoder that keeps every call. */
class RecordingEncoder : public vimor::PixelToDmxEncoder
{
public:
    void initialize (vimor::Element*, graphics::GraphicsContext*) override {}
    void addPixels (vimor::ContentArea& area, const graphics::PixelFormat& format, const graphics::GammaValue& gamma, std::uint16_t key,
                    const std::vector<vimor::DmxPixelEntry>& entries) override
    {
        calls.push_back ({ &area, format.getColorSpace(), gamma.getValue(), key, entries });
    }
    void clear() override { calls.clear(); }
    void sendFrame (graphics::GraphicsContext*, vimor::ArtNetControlDevice&) override {}
    std::vector<Filed> calls;
};

/** Registers the test classes once. */
inline void ensureFixtureTestClasses()
{
    setupTestSupport::ensureSetupLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("FixtureTests") != nullptr)
        return;
    struct Library : qel::Library
    {
        Library()
        {
            qel::declareClass<RecordingBank> (*this, "RecordingBank", "FixtureTypeBank");
            qel::declareClass<RecordingDevice> (*this, "RecordingDevice", "ArtNetControlDevice");
        }
        ~Library() override
        {
            const auto classes = getClasses();
            for (auto it = classes.rbegin(); it != classes.rend(); ++it)
                removeClass (*it);
        }
        juce::String getName() const override { return "FixtureTests"; }
    };
    auto* library = new Library();
    top.addChildLibrary (library);
    library->initialize();
}

class FixtureSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFixtureTestClasses(); }
};

/** A content map whose root area has the given resolution. */
struct Map
{
    explicit Map (glm::ivec2 size) { map->rootArea.resolution.setResolution (size); }
    vimor::ContentArea& root() { return map->rootArea; }
    Held<vimor::ContentMap> map { "ContentMap" };
};

/** A type of class T in a recording bank, its colour content the map's root area. */
template <class T>
struct Typed
{
    Typed (const char* cls, Map& content) : type (static_cast<T*> (qel::findClassByName (cls)->createObject (nullptr)))
    {
        bank->fixtureTypes.append (type, true);
        type->colorContent.set (&content.root(), true);
        bank->log.clear();
    }
    Held<RecordingBank> bank { "RecordingBank" };
    T* type;
    T* operator->() { return type; }
};
} // namespace fixturetest
