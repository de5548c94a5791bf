// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/Group3dFileFormat.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <iosfwd>

namespace tinyobj
{
struct attrib_t;
struct index_t;
struct shape_t;
} // namespace tinyobj

namespace vimor
{
class BufferArrayGeometry;
class Group3d;

/**
    Reads ".obj" files into a 3D group holding one node per shape of the file, each drawing a mesh
    owned by its generator. Faces of more than three corners are cut into triangles that cover
    them exactly, concave ones included (ObjPolygonTriangulator); materials are not read. Every vertex
    records the index of its position in the file, so that point caches can move it.

    @code
    vimor::FileLoadContext load (sceneFile, &context);
    auto* group = objFormat.loadFileContent (load);   // the file's codec becomes "OBJ"
    @endcode
*/
class ObjFileFormat : public Group3dFileFormat
{
    QEL_OBJECT (ObjFileFormat, Group3dFileFormat)

public:
    /** "obj". */
    const char* const* getFileExtensions() const override;
    /** True. */
    bool canLoad (FileLoadContext& context) const override;
    /** The native file read with readGroup3d; "Failed to open " and the file name when it cannot
        be opened. */
    Element* importGroup3d (FileLoadContext& context, juce::String& codec, juce::String& message) const override;

    /** Parses OBJ text from stream into a new group labelled label; codec becomes "OBJ". Null,
        with the parser's warnings and errors in message, when the text does not parse, or with
        "Too many vertices: " and the count when a shape's triangles have more corners than a
        mesh may hold. Faces of 256 corners or more make the parser read the text a second
        time, so stream must be able to go back to where it stood on entry. */
    Group3d* readGroup3d (std::istream& stream, const juce::String& label, juce::String& codec, juce::String& message) const;

    /** Fills the empty geometry with shape: one vertex per face corner (never shared), its
        position, normal and texture coordinate taken from attributes (where an index is missing
        or outside its list: (0, 0, 0), (0, 1, 0) and (0.5, 0.5)), then the primitives
        "Triangles", "Lines" and "Points" of the faces of 3, 2 and 1 corners, and each vertex's
        position index in the file. */
    virtual void buildShapeGeometry (const tinyobj::attrib_t& attributes, const tinyobj::shape_t& shape, BufferArrayGeometry& geometry) const;

    /** One face corner's attributes. */
    struct Corner
    {
        glm::vec3 position { 0.0f, 0.0f, 0.0f };
        glm::vec3 normal { 0.0f, 1.0f, 0.0f };
        glm::vec2 texCoord { 0.5f, 0.5f };
        /** Whether the position index lies within the position list. */
        bool hasPosition = false;
    };
    /** The attributes index refers to; the defaults where an index is missing or outside its list. */
    static Corner readCorner (const tinyobj::attrib_t& attributes, const tinyobj::index_t& index);
};

} // namespace vimor
