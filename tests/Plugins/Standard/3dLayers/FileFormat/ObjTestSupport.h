// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Reading OBJ and LED-OBJ files the way the data service does, and reaching the meshes read.
#pragma once

#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/FileFormat/LedObjFileFormat.h"

#include <memory>

namespace objTestSupport
{
/** A file of the reader fixtures (also the seeds of the reader fuzz targets). */
inline juce::File fixture (const juce::String& relativePath)
{
    return juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("FileFormat").getChildFile (relativePath);
}

/** A scene file read by a format: the file, its content and what was reported. */
struct ReadScene
{
    std::unique_ptr<vimor::Scene3dFile> file;
    qel::ObjectReference content;
    juce::String reports;

    vimor::Group3d* group() const { return qel::dynamicCast<vimor::Group3d> (content.get()); }
    int numNodes() const { return group() != nullptr ? group()->renderables.size() : 0; }
    vimor::Node* node (int index) const { return qel::dynamicCast<vimor::Node> (group()->renderables.getElement (index)); }
    /** The mesh of node index. */
    vimor::BufferArrayGeometry& mesh (int index) const { return qel::dynamicCast<vimor::OwnedNodeGenerator> (node (index)->generator.get())->geometry; }
};

/** path read by format as the data service reads a scene file. */
inline ReadScene read (const vimor::FileFormat& format, const juce::File& path)
{
    ReadScene scene;
    scene.file = std::make_unique<vimor::Scene3dFile> (path);
    qel::ToStringExecutionContext context (&scene.reports);
    vimor::FileLoadContext load (*scene.file, &context);
    scene.content = qel::ObjectReference (format.loadFileContent (load));
    return scene;
}

/** The number of positions the vertices of mesh refer to (0 when they refer to none). */
inline std::uint64_t numPositions (const vimor::BufferArrayGeometry& mesh)
{
    std::uint64_t count = 0;
    mesh.getVertexToPositions (count);
    return count;
}

/** The primitive of that name, or null. */
inline vimor::GeometryPrimitive* findPrimitive (const vimor::BufferArrayGeometry& mesh, const juce::String& name)
{
    for (int i = 0; i < mesh.getPrimitives().size(); ++i)
        if (auto* primitive = mesh.getPrimitives().get (i); primitive->getName() == name)
            return primitive;
    return nullptr;
}
} // namespace objTestSupport
