// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Group3dImporter.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectDuplication.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"

namespace vimor
{
namespace group3dImporter
{
// Uses the current service's generator when the calling thread has one, and falls back to JUCE's
// system generator otherwise, so an importer can also be constructed outside a service.
std::uint64_t nextRandomKey()
{
    if (auto* service = qel::getCurrentService())
        return service->getRandomGenerator().nextUInt64();
    return (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
}

qel::ObjectOwnedVector* vectorOf (qel::Object& object, const char* name)
{
    return dynamic_cast<qel::ObjectOwnedVector*> (object.findVariable (name));
}

qel::ObjectOwnedPointer* pointerOf (qel::Object& object, const char* name)
{
    return dynamic_cast<qel::ObjectOwnedPointer*> (object.findVariable (name));
}

/** Copies label and colour label of source into target, value by value. */
void copyLabels (Element& source, Element& target)
{
    target.label.setValue (source.label.getValue(), true);
    source.colorLabel.copyTo (target.colorLabel);
}

bool isAnimationBank (const qel::Object* tool)
{
    return namedClasses::isOfClass (tool, "AnimationBank");
}
} // namespace group3dImporter

// The key is drawn once and stays with the importer. All its copies share this remapping, which is
// how a reference copied in one call can match an object copied in another.
Group3dImporter::Group3dImporter() : remapping (group3dImporter::nextRandomKey()) {}

Group3dImporter::~Group3dImporter() = default;

// The single path by which this class duplicates objects. An override of copyCamera, copyLight or
// copyNullRenderable that duplicates in some other way bypasses the shared remapping, and
// references to that object are then not redirected to its copy.
qel::Object* Group3dImporter::copyThroughRemapping (qel::ExecutionContext& context, const qel::Object& object, qel::Object* parent)
{
    return qel::duplicateObject (remapping, context, object, parent);
}

qel::Object* Group3dImporter::copyCamera (qel::ExecutionContext& context, Element& camera, qel::Object* parent)
{
    return copyThroughRemapping (context, camera, parent);
}

qel::Object* Group3dImporter::copyLight (qel::ExecutionContext& context, Element& light, qel::Object* parent)
{
    return copyThroughRemapping (context, light, parent);
}

qel::Object* Group3dImporter::copyNullRenderable (qel::ExecutionContext& context, Element& renderable, qel::Object* parent)
{
    return copyThroughRemapping (context, renderable, parent);
}

// Works in a fixed order: the group with its labels and placement, tools other than animation
// banks, renderables, cameras, the main animation, and last the animation banks. It calls itself
// for nested groups, so each of these runs the whole sequence, its own banks included, before its
// parent continues.
Element* Group3dImporter::importGroup (qel::ExecutionContext& context, Element& source, qel::Object* parent, const juce::String& namePrefix)
{
    using namespace group3dImporter;
    qel::ObjectOwnedVector* cameras = nullptr;
    qel::ObjectOwnedVector* renderables = nullptr;
    // createGroup may leave either vector null; each use below checks for that and skips the
    // elements meant for it.
    auto* result = createGroup (cameras, renderables);
    if (result == nullptr)
        return nullptr;
    result->setParent (parent);
    copyLabels (source, *result);

    // Replaces the target's placement only when the source has one; otherwise the target keeps
    // what createGroup or createNode gave it. The copy is made with the target's pointer as
    // parent, as that pointer is about to hold it.
    const auto copyPlacement = [&] (Element& from, Element& to) {
        auto* sourcePlacement = pointerOf (from, "placement");
        auto* targetPlacement = pointerOf (to, "placement");
        if (sourcePlacement != nullptr && sourcePlacement->get() != nullptr && targetPlacement != nullptr)
            targetPlacement->set (copyThroughRemapping (context, *sourcePlacement->get(), targetPlacement), true);
    };
    copyPlacement (source, *result);

    auto* sourceTools = vectorOf (source, "tools");
    auto* resultTools = vectorOf (*result, "tools");
    // Called twice with opposite flags. A tool matches exactly one of the two passes, so each is
    // copied once, and the order within a pass is that of the source.
    const auto copyTools = [&] (bool banks) {
        if (sourceTools == nullptr || resultTools == nullptr)
            return;
        for (auto* tool : sourceTools->getElements())
            if (tool != nullptr && isAnimationBank (tool) == banks)
                if (auto* copy = copyThroughRemapping (context, *tool, resultTools))
                    resultTools->append (copy, true);
    };
    copyTools (false);

    if (auto* sourceRenderables = vectorOf (source, "renderables"); sourceRenderables != nullptr && renderables != nullptr)
    {
        // A copy of the list: importing may not change the source, but stay safe against it.
        const auto elements = sourceRenderables->getElements();
        for (auto* object : elements)
        {
            // The cast also filters out null entries and objects that aren't elements.
            auto* renderable = dynamic_cast<Element*> (object);
            if (renderable == nullptr)
                continue;
            // Builds the path that identifies a node in the file. With an empty prefix, a nested
            // group "Car" is named "Car" and its node "Wheel" becomes "Car/Wheel"; the friendly
            // name of the outermost group is not part of it.
            const auto name = namePrefix.isEmpty() ? renderable->getFriendlyName() : namePrefix + "/" + renderable->getFriendlyName();
            qel::Object* made = nullptr;
            if (namedClasses::isOfClass (renderable, "Group3d"))
                made = importGroup (context, *renderable, renderables, name);
            else if (namedClasses::isOfClass (renderable, "Node"))
            {
                // createNode only has to build the node and what it draws, since placement and
                // labels are copied over here. A null result drops the node without stopping the
                // import.
                if (auto* node = createNode (context, *renderable, *renderables, name))
                {
                    copyPlacement (*renderable, *node);
                    copyLabels (*renderable, *node);
                    renderables->append (node, true);
                }
                // The node has been appended already, so the shared append below must be skipped.
                continue;
            }
            else if (namedClasses::isOfClass (renderable, "Light"))
                made = copyLight (context, *renderable, result);
            else if (namedClasses::isOfClass (renderable, "NullRenderable"))
                made = copyNullRenderable (context, *renderable, result);
            // Still null for a renderable of a class not handled above and for a failed copy; both
            // are left out of the result.
            if (made != nullptr)
                renderables->append (made, true);
        }
    }

    if (auto* sourceCameras = vectorOf (source, "cameras"))
        for (auto* object : sourceCameras->getElements())
            if (auto* camera = dynamic_cast<Element*> (object))
                if (auto* copy = copyCamera (context, *camera, result))
                {
                    // An override of copyCamera may return something other than a camera, for
                    // example a group that wraps it. The class of the copy, not of the source,
                    // therefore decides which vector receives it.
                    auto* destination = namedClasses::isOfClass (copy, "Camera") ? cameras : renderables;
                    if (destination != nullptr)
                        destination->append (copy, true);
                }

    auto* sourceAnimation = pointerOf (source, "mainAnimation");
    auto* resultAnimation = pointerOf (*result, "mainAnimation");
    if (sourceAnimation != nullptr && sourceAnimation->get() != nullptr && resultAnimation != nullptr)
        resultAnimation->set (copyThroughRemapping (context, *sourceAnimation->get(), resultAnimation), true);

    // Animation banks come last: every object they animate has its copy by now.
    copyTools (true);
    // The group has its parent set but has not been put into a container. The recursive call above
    // appends it to renderables; an outside caller has to store it itself.
    return result;
}

// Class and variables are found by name, and each variable is set only if it exists with the
// expected type. With an empty sceneFile the generator is still returned, but its file reference
// stays unset.
qel::Object* Group3dImporter::createFileNodeGenerator (const juce::String& subGeometryName)
{
    auto* cls = qel::findClassByName ("File3dNodeGenerator");
    auto* generator = cls != nullptr ? cls->createObject (generatorParent) : nullptr;
    if (generator == nullptr)
        return nullptr;
    if (auto* subGeometry = dynamic_cast<qel::StringObject*> (generator->findVariable ("subGeometryToUse")))
        subGeometry->setValue (subGeometryName, true);
    if (auto* local = dynamic_cast<qel::Boolean*> (generator->findVariable ("useLocalPlacement")))
        local->setValue (true, true);
    if (auto* reference = dynamic_cast<FileReference*> (generator->findVariable ("file")))
        if (auto* file = dynamic_cast<File*> (sceneFile.get()))
            reference->setFile (file);
    return generator;
}

//==============================================================================
juce::File findTextureFile (const juce::File& baseDirectory, const juce::String& texturePath)
{
    // Tries the candidates in order, and the first that exists wins. For the base "/data/car.obj"
    // and "a.png" these are "/data/car.obj/a.png", "/data/a.png", "/data/tex/a.png" and
    // "/data/car/a.png".
    const auto search = [&baseDirectory] (const juce::String& relative) -> juce::File {
        const auto parent = baseDirectory.getParentDirectory();
        for (const auto& candidate : { baseDirectory.getChildFile (relative), parent.getChildFile (relative), parent.getChildFile ("tex").getChildFile (relative),
                                       parent.getChildFile (baseDirectory.getFileNameWithoutExtension()).getChildFile (relative) })
            if (candidate.exists())
                return candidate;
        return {};
    };
    const auto normalised = texturePath.replaceCharacter ('\\', '/');
    // The test for a colon in second place recognises a Windows drive path such as "C:/work/a.png"
    // on other platforms too, where JUCE doesn't regard it as absolute. The length test keeps the
    // index in range.
    if (! juce::File::isAbsolutePath (normalised) && ! (normalised.length() >= 2 && normalised[1] == ':'))
        return search (normalised);
    // An absolute path often comes from another machine, so its last parts are looked for near the
    // 3D file first: "C:/work/tex/a.png" is searched as "a.png" and then as "tex/a.png".
    const auto fileName = normalised.fromLastOccurrenceOf ("/", false, false);
    if (auto found = search (fileName); found != juce::File())
        return found;
    const auto folder = normalised.upToLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("/", false, false);
    if (auto found = search (folder + "/" + fileName); found != juce::File())
        return found;
    // This path is returned without checking that it exists. A drive path on a platform where it
    // isn't absolute gives an empty file, as juce::File expects an absolute path.
    return juce::File::isAbsolutePath (normalised) ? juce::File (normalised) : juce::File();
}

void relinkTexture (Element& element, const juce::File& baseDirectory, const juce::String& texturePath)
{
    auto path = texturePath;
    // Without its leading slashes, "/textures/a.png" becomes "textures/a.png" and takes the
    // relative search of findTextureFile, which tries the whole remaining path and not just its
    // last parts.
    while (path.startsWithChar ('/'))
        path = path.substring (1);
    const auto found = findTextureFile (baseDirectory, path);
    // Leaves the element's existing reference untouched when nothing is found, so a failed search
    // doesn't erase its path.
    if (found == juce::File())
        return;
    if (auto* reference = findFileReference (element))
        reference->setNativePath (found);
}

} // namespace vimor
