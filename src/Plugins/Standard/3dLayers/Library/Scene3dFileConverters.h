// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/Group3dImporter.h"

namespace vimor
{
class Scene3dFile;

/** Whether a scene file is kept out of the offered conversions: a scene file whose format-support
    check fails (the formats read through the generic importer, ".blend" among them). */
bool isUnsupportedSceneFile (const qel::Object& source);

/** Whether a scene file's recorded counts make it heavy: more than 100 meshes, 2000000 triangles
    or 6000000 vertices. */
bool isHeavyScene (const Scene3dFile& file);
/** The text of the warning shown before a heavy scene is imported. */
juce::String getHeavySceneMessage (const Scene3dFile& file);

/** The importer of scene files: groups become 3D groups; each mesh node becomes a node drawing its
    part of the file through a file node generator, with a copy of its renderer or a default one. */
class NodeGroup3dImporter : public Group3dImporter
{
public:
    /** A new Group3d without parent. */
    Element* createGroup (qel::ObjectOwnedVector*& cameras, qel::ObjectOwnedVector*& renderables) override;
    /** A node under parent whose generator selects name in the scene file. */
    Element* createNode (qel::ExecutionContext& context, Element& node, qel::ObjectOwnedVector& parent, const juce::String& name) override;
};

/** "Import as 3D Group": a scene file read once and rebuilt as a group whose nodes keep
    referring to the file. Asks before going on with a heavy scene. */
class Scene3dFileToGroup3d : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToGroup3d, qel::ObjectConverter)

public:
    /** "Import as " + the friendly name of Group3d. */
    juce::String toString() const override;
    /** Whether source is an unsupported scene file. */
    bool isSecretFor (const qel::Object& source) const { return isUnsupportedSceneFile (source); }
    /** Empties target, then stores the imported group; false (with "Could not find file format to
        open " + the file's name when no format reads it) when nothing was imported. */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

/** "Reference": a scene file becomes a reference renderable pointing at it. */
class Scene3dFileToReferenceRenderable : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToReferenceRenderable, qel::ObjectConverter)

public:
    /** "Reference". */
    juce::String toString() const override;
    /** Never. */
    bool isSecretFor (const qel::Object&) const { return false; }
    /** A new "ReferenceRenderable" addressing file externally; false without that class. */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

/** "Reference Geometry": a scene file becomes one file node generator referencing it. */
class Scene3dFileToReferencedNodeGenerator : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToReferencedNodeGenerator, qel::ObjectConverter)

public:
    /** "Reference Geometry". */
    juce::String toString() const override;
    /** Whether source is an unsupported scene file. */
    bool isSecretFor (const qel::Object& source) const { return isUnsupportedSceneFile (source); }
    /** A new "File3dNodeGenerator" whose file is file; false without that class. */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
