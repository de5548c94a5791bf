// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the OBJ and LED-OBJ fuzz targets check of one read: a group or a message, and meshes whose
// indices all refer to existing vertices and positions.
#pragma once

#include "../_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/FileFormat/ObjFileFormat.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace fuzzObjReaderSupport
{
// Turns each broken expectation about a parsed mesh into an abort, which libFuzzer records as a
// crash together with its input. readAndCheck sends the bytes through the given format: a null
// group must come with a message, and a returned group has each renderable's geometry passed on to
// checkMesh. The format is taken by reference to the OBJ base class, so the LED-OBJ target runs
// the same checks.
inline void check (bool condition)
{
    if (! condition)
        std::abort();
}

inline void checkMesh (const vimor::BufferArrayGeometry& mesh)
{
    const auto numVertices = mesh.getNumVertices();
    for (int i = 0; i < mesh.getPrimitives().size(); ++i)
    {
        const auto* primitive = mesh.getPrimitives().get (i);
        for (std::uint64_t k = 0; k < primitive->getNumIndices(); ++k)
            check (primitive->getIndices()[k] < numVertices);
    }
    // A mesh without a vertex-to-position table passes, as LED meshes have none; a table must hold
    // exactly one entry per vertex.
    std::uint64_t numPositions = 0;
    if (const auto* topology = mesh.getVertexToPositions (numPositions))
    {
        check (topology->getNumElements() == numVertices);
        for (std::uint64_t k = 0; k < topology->getNumElements(); ++k)
            check (topology->getElements()[k] < numPositions);
    }
}

/** Reads data with format and checks the result. */
inline void readAndCheck (const vimor::ObjFileFormat& format, const std::uint8_t* data, std::size_t size)
{
    // The fuzzer calls this many times in one process, and the static initialiser runs the library
    // setup just once.
    static const bool ready = [] {
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) ready;
    std::istringstream stream (std::string (reinterpret_cast<const char*> (data), size));
    // The codec starts with a marker so that a failed read that changes it is caught.
    juce::String codec = "before", message;
    auto* group = format.readGroup3d (stream, "fuzz.obj", codec, message);
    if (group == nullptr)
    {
        check (message.isNotEmpty() && codec == "before");
        return;
    }
    check (codec == "OBJ");
    for (int i = 0; i < group->renderables.size(); ++i)
    {
        auto* node = qel::dynamicCast<vimor::Node> (group->renderables.getElement (i));
        check (node != nullptr);
        auto* generator = qel::dynamicCast<vimor::OwnedNodeGenerator> (node->generator.get());
        check (generator != nullptr);
        checkMesh (generator->geometry);
        (void) generator->geometry.getNumTriangles();
        (void) generator->geometry.getBoundingBox();
    }
    // Taking and dropping one reference frees a group that nothing else holds, so memory does not
    // grow from run to run.
    group->addReference();
    group->releaseReference();
}
} // namespace fuzzObjReaderSupport
