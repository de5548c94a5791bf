// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/ObjFileFormat.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/FileFormat/ObjPolygonTriangulator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include <tiny_obj_loader.h>

#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace vimor
{
namespace objFileFormat
{
/** Whether the element offset of entry index (stride values each) lies within a list of size. */
bool isWithin (int index, std::size_t stride, std::size_t offset, std::size_t size)
{
    return index >= 0 && (std::size_t) index * stride + offset < size;
}

juce::String fromStd (const std::string& text)
{
    if (juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()))
        return juce::String::fromUTF8 (text.data(), (int) text.size());
    // Text that is not UTF-8 is read as Latin-1: a string holding invalid UTF-8 is walked past its end.
    juce::String latin1;
    latin1.preallocateBytes (2 * text.size());
    for (const auto c : text)
        latin1 += (juce::juce_wchar) (unsigned char) c;
    return latin1;
}

/** The corner count of every face of shapes, in file order. The parser keeps a face's count in
    one byte: when a shape's counts fall short of its corners, faces of 256 corners or more were
    cut down, and their counts come from a second pass over the text with the parser's callback
    reader. False when the stream cannot be read again or the two passes disagree. */
bool readFaceSizes (std::istream& stream, std::istream::pos_type start, const std::vector<tinyobj::shape_t>& shapes, std::vector<std::size_t>& sizes)
{
    bool complete = true;
    for (const auto& shape : shapes)
    {
        std::size_t total = 0;
        for (const auto n : shape.mesh.num_face_vertices)
        {
            sizes.push_back (n);
            total += n;
        }
        complete = complete && total == shape.mesh.indices.size();
    }
    if (complete)
        return true;

    stream.clear();
    if (start == std::istream::pos_type (-1) || ! stream.seekg (start))
        return false;
    std::vector<std::size_t> read;
    tinyobj::callback_t callbacks;
    callbacks.index_cb = [] (void* data, tinyobj::index_t*, int count) {
        // The parser drops faces of fewer than three corners.
        if (count >= 3)
            static_cast<std::vector<std::size_t>*> (data)->push_back ((std::size_t) count);
    };
    std::string warnings, errors;
    if (! tinyobj::LoadObjWithCallback (stream, callbacks, &read, nullptr, &warnings, &errors) || read.size() != sizes.size())
        return false;
    std::size_t face = 0;
    for (const auto& shape : shapes)
    {
        std::size_t total = 0;
        for (std::size_t f = 0; f < shape.mesh.num_face_vertices.size(); ++f, ++face)
        {
            if (read[face] % 256 != sizes[face])
                return false;
            total += read[face];
        }
        if (total != shape.mesh.indices.size())
            return false;
    }
    sizes = std::move (read);
    return true;
}

/** Point elements become faces of one corner, which the shape builders read as points, and a
    file of bare vertices (a point cloud) becomes one shape with every vertex as a point: the
    parser itself keeps points apart and makes no shape of bare vertices. */
void addPointsAsFaces (const tinyobj::attrib_t& attributes, std::vector<tinyobj::shape_t>& shapes)
{
    if (shapes.empty() && attributes.vertices.size() >= 3)
    {
        tinyobj::shape_t cloud;
        const auto numVertices = attributes.vertices.size() / 3;
        cloud.points.indices.reserve (numVertices);
        for (std::size_t i = 0; i < numVertices; ++i)
            cloud.points.indices.push_back ({ .vertex_index = (int) i, .normal_index = -1, .texcoord_index = -1 });
        shapes.push_back (std::move (cloud));
    }
    for (auto& shape : shapes)
    {
        auto& mesh = shape.mesh;
        const auto numPoints = shape.points.indices.size();
        mesh.indices.insert (mesh.indices.end(), shape.points.indices.begin(), shape.points.indices.end());
        mesh.num_face_vertices.insert (mesh.num_face_vertices.end(), numPoints, (unsigned char) 1);
        shape.points.indices.clear();
    }
}
} // namespace objFileFormat

const char* const* ObjFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "obj", nullptr };
    return extensions;
}

bool ObjFileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

Element* ObjFileFormat::importGroup3d (FileLoadContext& context, juce::String& codec, juce::String& message) const
{
    std::ifstream stream (context.nativeFile.getFullPathName().toStdString(), std::ios::binary);
    if (! stream.is_open())
    {
        message = "Failed to open " + context.fileName;
        return nullptr;
    }
    return readGroup3d (stream, context.fileName, codec, message);
}

Group3d* ObjFileFormat::readGroup3d (std::istream& stream, const juce::String& label, juce::String& codec, juce::String& message) const
{
    const auto start = stream.tellg();
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warnings, errors;
    // Faces are read whole and cut here: the parser's own cut covers concave faces wrongly and
    // takes quadratic time on large faces.
    if (! tinyobj::LoadObj (&attributes, &shapes, &materials, &warnings, &errors, &stream, nullptr, false, true))
    {
        message = objFileFormat::fromStd (warnings) + objFileFormat::fromStd (errors);
        return nullptr;
    }
    std::vector<std::size_t> faceSizes;
    if (! objFileFormat::readFaceSizes (stream, start, shapes, faceSizes))
    {
        message = "Cannot read the faces of more than 255 corners";
        return nullptr;
    }

    std::vector<tinyobj::shape_t> triangulated (shapes.size());
    {
        ObjPolygonTriangulator triangulator;
        std::size_t face = 0;
        for (std::size_t s = 0; s < shapes.size(); ++s)
        {
            auto& shape = shapes[s];
            auto& target = triangulated[s];
            target.name = std::move (shape.name);
            const auto* corners = shape.mesh.indices.data();
            for (std::size_t f = 0; f < shape.mesh.num_face_vertices.size(); ++f, ++face)
            {
                const auto size = faceSizes[face];
                triangulator.triangulate (attributes, corners, size, target.mesh.indices);
                corners += size;
            }
            target.mesh.num_face_vertices.assign (target.mesh.indices.size() / 3, (unsigned char) 3);
            target.points = std::move (shape.points);
            shape = {};
        }
    }
    shapes = std::move (triangulated);
    objFileFormat::addPointsAsFaces (attributes, shapes);
    // A mesh holds one vertex per corner: a shape beyond the mesh bound is refused as a whole.
    for (const auto& shape : shapes)
        if (shape.mesh.indices.size() > maxMeshVertices)
        {
            message = "Too many vertices: " + juce::String ((juce::int64) shape.mesh.indices.size());
            return nullptr;
        }

    auto* group = qel::dynamicCast<Group3d> (qel::classOf<Group3d>()->createObject (nullptr));
    if (group == nullptr)
    {
        message = "Cannot create a 3D group";
        return nullptr;
    }
    codec = "OBJ";
    group->label.setValue (label, true);
    for (const auto& shape : shapes)
    {
        auto* generator = qel::dynamicCast<OwnedNodeGenerator> (qel::classOf<OwnedNodeGenerator>()->createObject (nullptr));
        if (generator == nullptr)
            continue;
        buildShapeGeometry (attributes, shape, generator->geometry);
        auto* node = createNode (generator, nullptr);
        if (node == nullptr)
        {
            delete generator;
            continue;
        }
        node->label.setValue (group->renderables.makeUniqueName (objFileFormat::fromStd (shape.name)), true);
        group->renderables.append (node, true);
    }
    return group;
}

ObjFileFormat::Corner ObjFileFormat::readCorner (const tinyobj::attrib_t& attributes, const tinyobj::index_t& index)
{
    using objFileFormat::isWithin;
    Corner corner;
    if (isWithin (index.vertex_index, 3, 2, attributes.vertices.size()))
    {
        const auto* p = attributes.vertices.data() + 3 * (std::size_t) index.vertex_index;
        corner.position = { p[0], p[1], p[2] };
        corner.hasPosition = true;
    }
    if (isWithin (index.texcoord_index, 2, 1, attributes.texcoords.size()))
    {
        const auto* t = attributes.texcoords.data() + 2 * (std::size_t) index.texcoord_index;
        corner.texCoord = { t[0], t[1] };
    }
    if (isWithin (index.normal_index, 3, 2, attributes.normals.size()))
    {
        const auto* n = attributes.normals.data() + 3 * (std::size_t) index.normal_index;
        corner.normal = { n[0], n[1], n[2] };
    }
    return corner;
}

void ObjFileFormat::buildShapeGeometry (const tinyobj::attrib_t& attributes, const tinyobj::shape_t& shape, BufferArrayGeometry& geometry) const
{
    const auto& indices = shape.mesh.indices;
    const auto& faces = shape.mesh.num_face_vertices;
    const auto numCorners = (std::uint32_t) indices.size();

    // Faces of 3, 2 and 1 corners, counting only faces whose corners all exist.
    std::uint64_t counts[4] = {};
    std::uint64_t offset = 0;
    for (const auto n : faces)
    {
        if (offset + n > numCorners)
            break;
        if (n >= 1 && n <= 3)
            ++counts[n];
        offset += n;
    }

    const auto range = geometry.appendVertices (numCorners);
    if (numCorners != 0 && range.positions == nullptr)
        throw std::bad_alloc();
    std::vector<std::uint32_t> positionIndices (numCorners);
    for (std::uint32_t i = 0; i < numCorners; ++i)
    {
        const auto corner = readCorner (attributes, indices[i]);
        range.positions[i] = corner.position;
        range.normals[i] = corner.normal;
        range.texCoords[i] = corner.texCoord;
        // A corner without position is tied to the first position, so that lookups stay in range.
        positionIndices[i] = corner.hasPosition ? (std::uint32_t) indices[i].vertex_index : 0u;
    }

    const auto addFaces = [&] (const char* name, graphics::PrimitiveType::Value type, unsigned int size) {
        if (counts[size] == 0)
            return;
        geometry.addPrimitive (name, type, (std::uint32_t) (counts[size] * size));
        if (auto* out = geometry.appendIndices (counts[size] * size))
        {
            std::uint64_t first = 0;
            for (const auto n : faces)
            {
                if (first + n > numCorners)
                    break;
                if (n == size)
                    for (unsigned int k = 0; k < size; ++k)
                        *out++ = (std::uint32_t) (first + k);
                first += n;
            }
        }
        geometry.endLineStrip();
    };
    addFaces ("Triangles", graphics::PrimitiveType::triangles, 3);
    addFaces ("Lines", graphics::PrimitiveType::lines, 2);
    addFaces ("Points", graphics::PrimitiveType::points, 1);

    geometry.setVertexToPositionIndices (positionIndices, attributes.vertices.size() / 3);
}

} // namespace vimor
