// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK's pipeline and composition test classes, stand-ins for the file generator of the 3D
// file formats, and the 3D layer plugin (whose renderer stage surfaces draw with) and the set-up
// plugin's root libraries added once.
#pragma once

#include "../../../Libraries/VimorSDK/Project/Pipeline/PipelineTestSupport.h"

#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

namespace setupTestSupport
{
/** Stands for the 3D file formats' generator: a file reference and no geometry. */
class File3dNodeGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (File3dNodeGenerator, vimor::NodeGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&File3dNodeGenerator::file, "FileReference", "file"); }
    File3dNodeGenerator() { file.setParent (this); }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return nullptr; }
    using vimor::NodeGenerator::getGeometry;
    vimor::FileReference file;
};

/** A class derived from the file generator: converted like any other generator. */
class DerivedFile3dNodeGenerator : public File3dNodeGenerator
{
    QEL_OBJECT (DerivedFile3dNodeGenerator, File3dNodeGenerator)
};

class SetupTestLibrary : public qel::Library
{
public:
    SetupTestLibrary()
    {
        qel::declareClass<File3dNodeGenerator> (*this, "File3dNodeGenerator", "NodeGenerator");
        qel::declareClass<DerivedFile3dNodeGenerator> (*this, "DerivedFile3dNodeGenerator", "File3dNodeGenerator");
    }
    ~SetupTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SetupTests"; }
};

/** The pipeline libraries and test classes, the plugin "3dLayers", then the plugin "Setup",
    unless they are there. The 3D plugin comes first, as in the player: test classes declared
    later under its class names stand in for them. */
inline qel::Library& ensureSetupLibrary()
{
    pipelinetest::ensurePipelineLibraries();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("3dLayers") == nullptr)
    {
        // The file library came before the layer library that declares Group3d, unlike in the
        // player: the base of the 3D formats is found again, or the plugin's readers derived from
        // it are never offered for a file.
        if (auto* formats = qel::findClassByName ("Group3dFileFormat"); formats != nullptr && formats->getInitializedBaseClass() == nullptr)
        {
            formats->deinitialize();
            formats->initialize();
        }
        auto* plugin = vimor::create3dLayersLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
    }
    if (top.findChildLibrary ("SetupTests") == nullptr)
    {
        auto* tests = new SetupTestLibrary();
        top.addChildLibrary (tests);
        tests->initialize();
    }
    if (auto* existing = top.findChildLibrary ("Setup"))
        return *existing;
    auto* plugin = vimor::createSetupPluginLibrary();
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
class SetupSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureSetupLibrary(); }
};
} // namespace setupTestSupport
