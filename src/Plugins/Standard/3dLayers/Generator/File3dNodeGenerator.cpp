// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"

namespace vimor
{
namespace file3dNodeGenerator
{
// Turns a 3D scene file, or one part of it chosen by path, into a single merged mesh. Loaded
// content first yields the list of paths, then selectSubGeometry fills selected with the part's
// meshes and placed with its matrix. For drawing, getGeometry passes selected through the optional
// animation and then, unless useLocalPlacement is set, through placed. The outcome travels in
// selectionSucceeded and message to checkValidity. The constant below is the path that stands for
// the whole file.
const juce::String all ("<ALL>");

/** Appends the position indices of the meshes appendElementGeometry copies from element, in the
    same order; complete becomes false when one of them has none or counts positions otherwise. */
void collectPositionIndices (Element& element, std::vector<std::uint32_t>& indices, std::uint64_t& numPositions, bool& complete)
{
    if (auto* node = qel::dynamicCast<Node> (&element))
    {
        auto* owned = qel::dynamicCast<OwnedNodeGenerator> (node->generator.get());
        // Such a node adds no vertices to the merged mesh, so it is skipped without making the
        // list incomplete.
        if (owned == nullptr || owned->geometry.getNumVertices() == 0)
            return;
        std::uint64_t count = 0;
        const auto* mapping = owned->geometry.getVertexToPositions (count);
        // The joined list needs one index per vertex and one common numbering. A mesh with 500
        // positions followed by one with 480 fails here, since index 490 would be valid in one and
        // out of range in the other.
        if (mapping == nullptr || mapping->getNumElements() != owned->geometry.getNumVertices() || (numPositions != 0 && count != numPositions))
        {
            complete = false;
            return;
        }
        numPositions = count;
        indices.insert (indices.end(), mapping->getElements(), mapping->getElements() + mapping->getNumElements());
    }
    else if (auto* group = qel::dynamicCast<Group3d> (&element))
    {
        // Testing complete in the condition ends the walk at the first unusable mesh, also in the
        // groups further up.
        for (int i = 0; i < group->renderables.size() && complete; ++i)
            if (auto* renderable = group->renderables[i])
                collectPositionIndices (*renderable, indices, numPositions, complete);
    }
}
} // namespace file3dNodeGenerator

void File3dNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&File3dNodeGenerator::animation, "OwnedPointer(NodeGeneratorAnimation)", "animation",
                { { "displayInElementTree", "True" }, { "displayTypeSelector", "False" } });
    c.variable (&File3dNodeGenerator::file, "FileReference(Renderable)", "file");
    c.variable (&File3dNodeGenerator::subGeometryToUse, "StringWithChoices", "subGeometryToUse", { { "default", "\"<ALL>\"" } });
    c.variable (&File3dNodeGenerator::useLocalPlacement, "Boolean", "useLocalPlacement");
}

File3dNodeGenerator::File3dNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

File3dNodeGenerator::~File3dNodeGenerator()
{
    // placed may point at selected or at geometry of the animation, both owned by this object, so
    // it lets go before the members are destroyed.
    placed.geometry.set (nullptr, false);
}

//==============================================================================
bool File3dNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Options of a file reader that no longer exists.
    if (name == "fileFormatOptions")
        return true;
    return NodeGenerator::loadVariable (importer, name);
}

void File3dNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The flag marks writes this class makes to its own choice, in updateSubGeometryChoices and
    // selectSubGeometry. Without it they would start another selection in the middle of the first.
    if (child == &subGeometryToUse && ! changingOwnChoice)
    {
        message = {};
        selectionSucceeded = true;
        // Before preload there is no need to select, as preload does so itself.
        if (isPreloaded())
        {
            selectSubGeometry();
            updateSelectedBounds();
        }
    }
    else if (child == &file && isDataServiceThread())
    {
        // Looks through the file's folder, which is why the condition limits it to the data
        // service thread.
        attachPointCacheBesideFile();
    }
    FileLoaderElement::childChanged (child, origin);
}

bool File3dNodeGenerator::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &useLocalPlacement)
    {
        // Declared before the value is tested, so the dependency is known whichever way the test
        // goes. For the whole file findSubGeometry leaves the matrix at identity, and the option
        // would change nothing.
        declarator.declareDependency (const_cast<qel::StringWithChoices*> (&subGeometryToUse));
        if (subGeometryToUse.getValue() == file3dNodeGenerator::all)
            return false;
    }
    return FileLoaderElement::isVariableEditable (variable, declarator);
}

bool File3dNodeGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &getContentPointer())
        return false;
    return FileLoaderElement::isVariableVisible (variable, declarator);
}

void File3dNodeGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&subGeometryToUse);
    FileLoaderElement::declareVariableDependencies (declarator);
}

bool File3dNodeGenerator::checkValidity (qel::SuccessStatus& status)
{
    if (! FileLoaderElement::checkValidity (status))
        return false;
    // A failed selection is an error; a message left by a successful one is only a warning, though
    // both return false.
    if (! selectionSucceeded)
    {
        status.setError (message);
        return false;
    }
    if (message.isNotEmpty())
    {
        status.setWarning (message);
        return false;
    }
    return true;
}

juce::String File3dNodeGenerator::getDefaultLabel() const
{
    const auto& path = subGeometryToUse.getValue();
    if (path.isNotEmpty() && path != file3dNodeGenerator::all)
        return path;
    return FileLoaderElement::getDefaultLabel();
}

bool File3dNodeGenerator::preload()
{
    // The content comes first because the choices and the selection read it. The bounds come last
    // because selecting empties and refills the mesh they measure.
    updateContent (isSynchronousFrame());
    updateSubGeometryChoices();
    selectSubGeometry();
    updateSelectedBounds();
    return NodeGenerator::preload();
}

Geometry* File3dNodeGenerator::getGeometry (GraphicsRenderer&)
{
    Geometry* geometry = &selected;
    if (geometry->getNumPoints() == 0)
        return nullptr;
    // An animation that is switched off or returns null leaves the still mesh in use.
    if (auto* playing = animation.get(); playing != nullptr && isActivationOn (*playing))
        if (auto* animated = playing->animateGeometry (geometry))
            geometry = animated;
    // Returning before placed leaves out the placement the part has within its file.
    if (useLocalPlacement.getValue())
        return geometry;
    if (placed.geometry.get() != geometry)
        placed.geometry.set (geometry, true);
    return &placed;
}

void File3dNodeGenerator::onContentChanged()
{
    // Reset here because selectSubGeometry returns early without content and would leave the
    // previous file's result standing.
    message = {};
    selectionSucceeded = true;
    updateSubGeometryChoices();
    selectSubGeometry();
}

//==============================================================================
void File3dNodeGenerator::collectGeometryNames (qel::Object& object, const juce::String& prefix, juce::StringArray& names)
{
    const auto name = object.getFriendlyName();
    // The root gets the path for the whole file, its children their bare names, and deeper objects
    // their parent's path in front: a root holding Car with a Wheel gives <ALL>, Car and
    // Car/Wheel. findSubGeometry relies on the root's name not being part of a path.
    const auto path = prefix.isEmpty() ? file3dNodeGenerator::all : prefix == file3dNodeGenerator::all ? name
                                                                                                       : prefix + "/" + name;
    if (auto* group = qel::dynamicCast<Group3d> (&object))
    {
        // An empty group is not offered as a choice, nor is a node without a generator below.
        if (group->renderables.size() == 0)
            return;
        names.add (path);
        for (int i = 0; i < group->renderables.size(); ++i)
            if (auto* renderable = group->renderables[i])
                collectGeometryNames (*renderable, path, names);
    }
    else if (auto* node = qel::dynamicCast<Node> (&object); node != nullptr && node->generator.get() != nullptr)
    {
        names.add (path);
    }
}

void File3dNodeGenerator::updateSubGeometryChoices()
{
    auto* scene = getContent();
    if (scene == nullptr)
        return;
    juce::StringArray names;
    collectGeometryNames (*scene, {}, names);
    // The flag and the transaction are both set up before setChoices, so a change it causes is not
    // taken for a new selection.
    const juce::ScopedValueSetter<bool> own (changingOwnChoice, true);
    const qel::VolatileTransactionBuilder transaction (subGeometryToUse);
    subGeometryToUse.setChoices (names);
}

// Follows the path one name at a time and multiplies the placements from the outside in. For
// Car/Wheel the first round takes the root's matrix and finds Car, the second takes Car's and
// finds Wheel, and the end adds Wheel's own: root × Car × Wheel.
qel::Object* File3dNodeGenerator::findSubGeometry (qel::Object& root, const juce::String& path, glm::mat4& matrix)
{
    // The matrix is left as the caller set it, so the root's own placement does not enter it.
    if (path == file3dNodeGenerator::all)
        return &root;
    matrix = glm::mat4 (1.0f);
    qel::Object* current = &root;
    for (const auto& name : juce::StringArray::fromTokens (path, "/", {}))
    {
        auto* group = qel::dynamicCast<Group3d> (current);
        if (group == nullptr)
            return nullptr;
        if (auto* placement = group->getPlacement())
            matrix = matrix * placement->getMatrix();
        current = nullptr;
        // The search stops at the first match, so of several siblings with the same name only the
        // first can be reached.
        for (int i = 0; i < group->renderables.size() && current == nullptr; ++i)
            if (auto* renderable = group->renderables[i]; renderable != nullptr && renderable->getFriendlyName() == name)
                current = renderable;
        if (current == nullptr)
            return nullptr;
    }
    // The part may be a group or another kind of element, so its placement is looked up as a
    // variable by name; without one, the matrix of its parents stands.
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (current->findVariable ("placement")))
        if (auto* placement = qel::dynamicCast<Placement3d> (pointer->get()))
            matrix = matrix * placement->getMatrix();
    return current;
}

void File3dNodeGenerator::selectSubGeometry()
{
    // Emptied before the early returns, so a failed selection leaves no points and getGeometry
    // returns null, not the previous part.
    selected.clear();
    placed.localMatrix.setMatrix (glm::mat4 (1.0f));
    auto* scene = getContent();
    if (scene == nullptr)
        return;
    if (subGeometryToUse.getValue().isEmpty())
    {
        const juce::ScopedValueSetter<bool> own (changingOwnChoice, true);
        const qel::VolatileTransactionBuilder transaction (subGeometryToUse);
        subGeometryToUse.setValue (file3dNodeGenerator::all, true);
    }
    auto* sceneFile = qel::dynamicCast<Scene3dFile> (file.resolveFile (true).get());
    if (sceneFile == nullptr)
    {
        selectionSucceeded = false;
        message = "an internal error occured could not retrive the file informations (have you deleted your file ?)";
        return;
    }
    message = {};
    // The whole file's vertex count is used even for a single part; it sizes the reservation only,
    // and a negative count becomes 0.
    const auto vertices = (std::uint32_t) juce::jmax<std::int64_t> (0, sceneFile->vertices.getValue());
    selected.reserveVertexAttributes (vertices, true, true, true, true, true, true);

    glm::mat4 matrix (1.0f);
    const auto& path = subGeometryToUse.getValue();
    auto* part = qel::dynamicCast<Element> (findSubGeometry (*scene, path, matrix));
    if (part != nullptr)
    {
        // The vertices are appended under the identity. The part's matrix goes to placed at the
        // end, which lets getGeometry apply it or leave it out without rebuilding the mesh.
        appendElementGeometry (*part, selected, true, glm::mat4 (1.0f));
        // Appending several meshes keeps no position indices; every mesh of a file numbers its
        // positions alike, so the joined lists still match a point cache of the file.
        std::vector<std::uint32_t> indices;
        std::uint64_t numPositions = 0;
        bool complete = true;
        file3dNodeGenerator::collectPositionIndices (*part, indices, numPositions, complete);
        // The indices are kept only if they cover each vertex: meshes of 300 and 200 vertices must
        // give exactly 500, or an animation would move vertices by the wrong points.
        if (complete && numPositions != 0 && indices.size() == selected.getNumVertices())
            selected.setVertexToPositionIndices (indices, numPositions);
    }
    else
    {
        message = "Could not find geometry " + path;
        selectionSucceeded = false;
    }
    placed.localMatrix.setMatrix (matrix);
}

void File3dNodeGenerator::attachPointCacheBesideFile()
{
    auto* resolved = file.resolveFile (true).get();
    // An animation that is already set is never replaced by one found beside the file.
    if (resolved == nullptr || animation.get() != nullptr)
        return;
    // The extension counts only after the last folder separator.
    const auto name = resolved->getFriendlyName();
    const auto path = resolved->getNativeFile().getFullPathName();
    const int dot = path.lastIndexOfChar ('.');
    // A dot in a folder name does not count: in Show.v2/walk it lies before the last separator, so
    // the file has no extension. The comparison is case-sensitive.
    if (dot < 0 || dot < path.lastIndexOfChar ('/') || dot < path.lastIndexOfChar ('\\') || path.substring (dot + 1) != "obj")
        return;
    auto* folder = resolved->getParentFile();
    if (folder == nullptr)
        return;
    const auto find = [folder] (const juce::String& wanted) -> File* {
        for (int i = 0; i < folder->getNumChildren(); ++i)
            if (auto* sibling = folder->getChild (i); sibling != nullptr && sibling->getFriendlyName() == wanted)
                return sibling;
        return nullptr;
    };
    // For walk.obj the search tries walk.pc2 first and then walk.obj.pc2, so the first wins when
    // both exist.
    const auto stem = name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
    auto* cache = find (stem + ".pc2");
    if (cache == nullptr)
        cache = find (name + ".pc2");
    if (cache == nullptr)
        return;
    auto* cls = qel::classOf<ReferencedPC2FileNodeGeneratorAnimation>();
    auto* made = cls != nullptr ? qel::dynamicCast<ReferencedPC2FileNodeGeneratorAnimation> (cls->createObject (nullptr)) : nullptr;
    if (made == nullptr)
        return;
    // The cache file is set before the animation is stored, so the animation is never in place
    // without its file.
    made->file.setFile (cache);
    const qel::VolatileTransactionBuilder transaction (animation);
    animation.set (made, true);
}

void File3dNodeGenerator::updateSelectedBounds()
{
    // Without a graphics context the bounds stay as they are; preload measures them again after
    // its own selection.
    if (auto* context = getGraphicsContext())
        selected.updateBounds (*context);
}

} // namespace vimor
