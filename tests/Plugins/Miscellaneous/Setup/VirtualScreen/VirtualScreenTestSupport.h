// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A set-up for the virtual screen tests: content maps with areas, LED screens and surfaces on its
// stage, and a generator standing for the 2D plugin's parent-input generator.
#pragma once

#include "../SetupTestSupport.h"
#include "../../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"

#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/MappingVirtualScreen.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SceneVirtualScreen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace virtualscreentest
{
/** Shows the parent input the screen publishes, as the 2D plugin's generator does; counts the
    requests. */
class ParentInputTestGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (ParentInputTestGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    ParentInputTestGenerator() = default;
    vimor::Texture* getRawTexture() override
    {
        ++requests;
        seenResolution = vimor::RenderContextGlobalsScope::getCurrent().parentInputResolution;
        return vimor::RenderContextGlobalsScope::getCurrent().parentInputTexture;
    }
    int requests = 0;
    glm::vec2 seenResolution { 0.0f, 0.0f };
};

/** Registers the test classes once, after the plug-in and the stage test kinds. */
inline void ensureVirtualScreenTestClasses()
{
    setupTestSupport::ensureSetupLibrary();
    stagetest::ensureStageTestClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("VirtualScreenTests") != nullptr)
        return;
    struct Library : qel::Library
    {
        Library() { qel::declareClass<ParentInputTestGenerator> (*this, "ParentInputTestGenerator", "ConfigurableResolutionLayerGenerator"); }
        ~Library() override
        {
            const auto classes = getClasses();
            for (auto it = classes.rbegin(); it != classes.rend(); ++it)
                removeClass (*it);
        }
        juce::String getName() const override { return "VirtualScreenTests"; }
    };
    auto* library = new Library();
    top.addChildLibrary (library);
    library->initialize();
}

/** A new object of the class named name, as T. */
template <class T>
T* make (const char* name)
{
    return dynamic_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
}

/** A layer of generator drawn into target. */
inline vimor::Layer* makeLayer (vimor::LayerGenerator* generator, vimor::SceneTarget* target)
{
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (target);
    return layer;
}

/** A set-up owning what the tests add to it. */
struct TestSetup
{
    /** A content map of width × height pixels. */
    vimor::ContentMap& addMap (int width, int height)
    {
        auto* map = new vimor::ContentMap();
        map->rasterizer.resolution.setSize (width, height, true);
        setup->contentMaps.append (map, false);
        return *map;
    }

    /** An area of map at offset (in the unit square, y down) of size scale. */
    vimor::ContentArea& addArea (vimor::ContentMap& map, glm::vec2 scale, glm::vec2 offset)
    {
        auto* area = pipelinetest::makeArea ("Area", scale, offset);
        map.rootArea.areas.append (area, false);
        map.updateAreas();
        return *area;
    }

    /** A planar LED screen of leds pixels and size metres showing area, placed by matrix. */
    vimor::PlanarLedScreen& addLedScreen (vimor::ContentArea* area, glm::ivec2 leds, glm::vec2 size, const glm::mat4& matrix)
    {
        auto* screen = make<vimor::PlanarLedScreen> ("PlanarLedScreen");
        screen->resolution.setResolution (leds);
        screen->size.setSize (size.x, size.y);
        screen->source.set (area, false);
        stagetest::placeAt (*screen, glm::vec3 (0.0f));
        screen->getPlacement()->setMatrix (matrix);
        setup->stage.elements.append (screen, false);
        vimor::FrameInformation frame;
        screen->postUpdate (frame);
        vimor::updateStageWorldMatrices (setup->stage);
        return *screen;
    }

    /** A mapping virtual screen of the set-up. */
    vimor::MappingVirtualScreen& addMappingScreen()
    {
        auto* screen = make<vimor::MappingVirtualScreen> ("MappingVirtualScreen");
        setup->virtualScreens.append (screen, false);
        return *screen;
    }

    vimortest::Held holder { new vimor::Setup() };
    vimor::Setup* setup = holder.as<vimor::Setup>();
};

} // namespace virtualscreentest
