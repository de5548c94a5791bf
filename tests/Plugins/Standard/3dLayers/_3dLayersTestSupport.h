// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK's scene classes with the tests' flat renderer and triangles generator, and the 3D layer
// plugin's root library added once.
#pragma once

#include "../../../Libraries/VimorSDK/Layer/3d/SceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersLibrary.h"

namespace _3dLayersTestSupport
{
/** Registers the base class "TrianglesRenderedGeometry" for the plugin's triangle copies while no
    component of the plugin does. */
class TrianglesRenderedGeometryBaseLibrary : public qel::Library
{
public:
    TrianglesRenderedGeometryBaseLibrary() { qel::declareClass<vimor::TrianglesRenderedGeometry> (*this, "TrianglesRenderedGeometry", "RenderedGeometry", { .isAbstract = true }); }
    ~TrianglesRenderedGeometryBaseLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TrianglesRenderedGeometryBase"; }
};

/** Adds the SDK's scene classes and the plugin's root library "3dLayers" unless they are there. */
inline qel::Library& ensure3dLayersLibrary()
{
    scenetest::ensureSceneLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (auto* existing = top.findChildLibrary ("3dLayers"))
        return *existing;
    auto* plugin = vimor::create3dLayersLibrary();
    // Before the plugin's classes initialise: they find their bases by name then.
    if (qel::findClassByName ("TrianglesRenderedGeometry") == nullptr)
        top.addChildLibrary (new TrianglesRenderedGeometryBaseLibrary());
    plugin->initialize();
    top.addChildLibrary (plugin);
    return *plugin;
}

/** The names of the child libraries of library, in order. */
inline juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

/** A suite whose classes need the plugin: it is added before the first test. */
class PluginSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensure3dLayersLibrary(); }
};
} // namespace _3dLayersTestSupport
