// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"

#include <juce_core/juce_core.h>

namespace qel
{
class ExecutionContext;
class Object;
class ObjectOwnedVector;
} // namespace qel

namespace vimor
{
class Element;
class Scene3dFile;

/**
    Rebuilds a 3D group loaded from a scene file as a group of the same shape whose nodes each draw
    one named sub-geometry of the file, so that the result keeps referring to the file. Groups,
    nodes, lights, null renderables and cameras are the 3D scene model's classes, found by name
    (Group3d, Node, Light, NullRenderable, Camera); other renderables are dropped.

    Every copy goes through one identifier remapping, so references between copied objects (an
    animation bank's targets) point to the copies. An importer lives for one import.

    @code
    MyImporter importer;                      // implements createGroup and createNode
    importer.generatorParent = layer;
    importer.sceneFile.set (file, false);
    Element* group = importer.importGroup (context, loaded, layer, {});
    @endcode
*/
class Group3dImporter
{
public:
    /** An importer whose remapping is seeded by the calling service's generator. */
    Group3dImporter();
    virtual ~Group3dImporter();

    /** A new group; cameras and renderables receive the vectors its cameras and renderables go to. */
    virtual Element* createGroup (qel::ObjectOwnedVector*& cameras, qel::ObjectOwnedVector*& renderables) = 0;
    /** A copy of camera through the remapping, made with parent. */
    virtual qel::Object* copyCamera (qel::ExecutionContext& context, Element& camera, qel::Object* parent);
    /** A copy of light through the remapping, made with parent. */
    virtual qel::Object* copyLight (qel::ExecutionContext& context, Element& light, qel::Object* parent);
    /** A copy of a null renderable through the remapping, made with parent. */
    virtual qel::Object* copyNullRenderable (qel::ExecutionContext& context, Element& renderable, qel::Object* parent);
    /** The node that stands for node in parent, named name (its path in the file); null to drop it. */
    virtual Element* createNode (qel::ExecutionContext& context, Element& node, qel::ObjectOwnedVector& parent, const juce::String& name) = 0;

    /** The rebuilt group of source under parent; nodes are named namePrefix + "/" + their
        friendly name (the name alone with an empty prefix). Null when createGroup makes none. */
    Element* importGroup (qel::ExecutionContext& context, Element& source, qel::Object* parent, const juce::String& namePrefix);
    /** A new "File3dNodeGenerator" under generatorParent drawing the named sub-geometry of
        sceneFile in its local placement; null when the class is not registered. */
    qel::Object* createFileNodeGenerator (const juce::String& subGeometryName);

    /** The parent of the file node generators; may be null. */
    qel::Object* generatorParent = nullptr;
    /** The scene file being imported; empty at construction. */
    qel::ObjectWeakPointer sceneFile;

protected:
    /** A copy of object through the remapping, made with parent; null when it cannot be copied. */
    qel::Object* copyThroughRemapping (qel::ExecutionContext& context, const qel::Object& object, qel::Object* parent);

    qel::UidRemapper remapping;
};

/** The native file a texture path of a 3D file means, given the directory of the 3D file: for a
    relative path the first existing of base/rel, base/../rel, base/../tex/rel and
    base/../<base name without extension>/rel; for an absolute path the same search with its file
    name, then with its folder and file name, else the path itself. Empty when nothing is found. */
juce::File findTextureFile (const juce::File& baseDirectory, const juce::String& texturePath);
/** Points element's first file reference at the texture the path means (leading "/" removed);
    nothing when it is not found. */
void relinkTexture (Element& element, const juce::File& baseDirectory, const juce::String& texturePath);

} // namespace vimor
