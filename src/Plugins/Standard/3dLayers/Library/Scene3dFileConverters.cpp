// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Library/Scene3dFileConverters.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
// Converts a scene file into a group of nodes, a renderable that references the file, or a single
// node generator that does. The group import loads the file through a file format, asks the user
// if the scene is heavy, then has NodeGroup3dImporter rebuild the loaded content as nodes that
// draw from the file. The two reference conversions do not load the file here: they create a class
// found by name and point it at the file. This check keeps files out of the group and generator
// conversions.
bool isUnsupportedSceneFile (const qel::Object& source)
{
    auto* file = qel::dynamicCast<Scene3dFile> (const_cast<qel::Object*> (&source));
    juce::String discarded;
    return file != nullptr && ! file->checkFormatSupport (discarded);
}

// One limit passed is enough: 101 meshes with 10 triangles are heavy, while exactly 100 meshes,
// 2000000 triangles and 6000000 vertices are not.
bool isHeavyScene (const Scene3dFile& file)
{
    // The counts are compared as signed 32-bit numbers.
    return (std::int32_t) file.meshes.getValue() > 100 || (std::int32_t) file.triangles.getValue() > 2000000 || (std::int32_t) file.vertices.getValue() > 6000000;
}

juce::String getHeavySceneMessage (const Scene3dFile& file)
{
    // The counts take the same signed conversion as in isHeavyScene, so the user sees the numbers
    // that were compared.
    return "      " + file.getNativeFile().getFileName() + " is heavy: " + juce::String ((std::int32_t) file.meshes.getValue()) + " meshes, " + juce::String ((std::int32_t) file.triangles.getValue()) + " triangles and " + juce::String ((std::int32_t) file.vertices.getValue()) + " vertices." + "\n      The loading of the file may take a lot of time and the result may be unusable in realtime.\n" + "      It's highly recommanded to save your work before continue.\n" + "      Are you sure you want to load it anyway ?" + "\n\n      (Please make sure to merge the maximum of meshes with your modeler to avoid long loading times,\n       see documentation for details).";
}

namespace
{
/** Whether the user chooses "Continue loading" when asked about a heavy scene; a context that
    cannot ask answers "Cancel". */
bool confirmHeavyScene (qel::ExecutionContext& context, const Scene3dFile& file)
{
    // The answer is an index into the choices, and 1 is "Continue loading". Reordering the choices
    // means changing this number.
    return context.askChoice ("3D Mesh is heavy", getHeavySceneMessage (file), juce::StringArray ({ "Cancel", "Continue loading" })) == 1;
}
} // namespace

//==============================================================================
Element* NodeGroup3dImporter::createGroup (qel::ObjectOwnedVector*& cameras, qel::ObjectOwnedVector*& renderables)
{
    auto* group = qel::dynamicCast<Group3d> (qel::classOf<Group3d>()->createObject (nullptr));
    if (group == nullptr)
        return nullptr;
    // The caller receives the addresses of the group's own lists, so they are valid only while the
    // group lives. On failure both pointers stay as they were.
    cameras = &group->cameras;
    renderables = &group->renderables;
    return group;
}

Element* NodeGroup3dImporter::createNode (qel::ExecutionContext& context, Element& source, qel::ObjectOwnedVector& parent, const juce::String& name)
{
    auto* node = qel::dynamicCast<Node> (qel::classOf<Node>()->createObject (&parent));
    if (node == nullptr)
        return nullptr;
    // Without the file node generator's class the node stays without generator.
    if (auto* generator = qel::dynamicCast<NodeGenerator> (createFileNodeGenerator (name)))
        node->generator.set (generator, true);
    // A source that is not a node, has no renderer, or whose copied renderer is not a NodeUser
    // leaves renderer null, and the default for triangles is used.
    auto* sourceNode = qel::dynamicCast<Node> (&source);
    NodeUser* renderer = nullptr;
    if (sourceNode != nullptr && sourceNode->renderer.get() != nullptr)
        renderer = qel::dynamicCast<NodeUser> (copyThroughRemapping (context, *sourceNode->renderer.get(), &node->renderer));
    if (renderer == nullptr)
        renderer = createDefaultNodeRenderer (GeometryProperty::triangles, false);
    node->renderer.set (renderer, true);
    return node;
}

//==============================================================================
juce::String Scene3dFileToGroup3d::toString() const
{
    auto* cls = qel::classOf<Group3d>();
    return "Import as " + (cls != nullptr ? cls->getFriendlyName() : juce::String ("3D Group"));
}

bool Scene3dFileToGroup3d::convertTyped (qel::ExecutionContext& context, const Scene3dFile& constFile, qel::ObjectOwnedPointer& target) const
{
    auto& file = const_cast<Scene3dFile&> (constFile);
    // Emptying the target first means that a failure before the import does not leave an earlier
    // result in it.
    target.set (nullptr, true);

    auto* contentClass = qel::findClassByName ("OwnedPointer(Renderable)");
    std::vector<qel::ObjectConverter*> converters;
    qel::ObjectConverters::getInstance().findConvertersTo (file, contentClass, converters);
    FileFormat* format = nullptr;
    // The first converter that is a FileFormat wins. If none is, the last failed cast leaves
    // format null for the test below.
    for (auto* converter : converters)
        if ((format = qel::dynamicCast<FileFormat> (converter)) != nullptr)
            break;
    if (format == nullptr || contentClass == nullptr)
    {
        context.error ("Could not find file format to open " + file.getFriendlyName());
        return false;
    }

    // This local pointer holds the loaded content for the length of the call, while the group
    // built from it goes into target.
    qel::ObjectOwnedPointer loaded;
    loaded.setClass (contentClass);
    if (! format->convert (context, file, loaded) || loaded.get() == nullptr)
        return false;
    // The question comes after loading and before the group is built. A light scene never asks,
    // and "Cancel" returns false with the target still empty.
    if (isHeavyScene (file) && ! confirmHeavyScene (context, file))
        return false;
    auto* root = qel::dynamicCast<Element> (loaded.get());
    if (root == nullptr)
        return false;

    NodeGroup3dImporter importer;
    // The importer gets the target and the file before importGroup runs, because the nodes it
    // makes refer to that file.
    importer.generatorParent = &target;
    importer.sceneFile.set (&file, false);
    auto* imported = importer.importGroup (context, *root, &target, {});
    if (imported == nullptr)
        return false;
    target.set (imported, true);
    return target.get() != nullptr;
}

//==============================================================================
juce::String Scene3dFileToReferenceRenderable::toString() const
{
    return "Reference";
}

bool Scene3dFileToReferenceRenderable::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    // Finding the class by name avoids a dependency on its header. If it is not registered, the
    // target is left untouched.
    auto* cls = qel::findClassByName ("ReferenceRenderable");
    auto* reference = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (reference == nullptr)
        return false;
    target.set (reference, true);
    // The referencer is found by its type, not by a variable name, and the loop stops at the first
    // one so that later referencers keep their own address.
    for (int i = 0; i < reference->getNumVariables(); ++i)
        if (auto* referencer = dynamic_cast<ElementReferencer*> (reference->getVariable (i)))
        {
            referencer->address.setExternalFile (const_cast<Scene3dFile*> (&file));
            break;
        }
    return true;
}

//==============================================================================
juce::String Scene3dFileToReferencedNodeGenerator::toString() const
{
    return "Reference Geometry";
}

bool Scene3dFileToReferencedNodeGenerator::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::findClassByName ("File3dNodeGenerator");
    auto* generator = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (generator == nullptr)
        return false;
    target.set (generator, true);
    // Here the variable is found by the name "file", and the cast makes sure it is a file
    // reference before it is set.
    if (auto* reference = dynamic_cast<FileReference*> (generator->findVariable ("file")))
        reference->setFile (const_cast<Scene3dFile*> (&file));
    return true;
}

} // namespace vimor
