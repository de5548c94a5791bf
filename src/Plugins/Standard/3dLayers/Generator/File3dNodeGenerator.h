// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/NodeGeneratorAnimation.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    A generator showing a 3D scene file, whole ("<ALL>") or one of its parts chosen by a path of
    friendly names joined by "/", placed where the file places that part unless useLocalPlacement
    is on. The scene stays the file's shared content; the generator draws a private copy of the
    selected part's mesh, deformed by its animation when it has an active one. An ".obj" file
    with a point cache beside it (model.pc2, else model.obj.pc2) gets that cache as animation
    the first time the file is set, unless an animation is already there.

    Validity: the file loader's messages, then "Could not find geometry " + path (error) when the
    selected part does not exist.
*/
class File3dNodeGenerator : public FileLoaderElement<NodeGenerator, Renderable>
{
    /** Declares animation, file, subGeometryToUse and useLocalPlacement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (File3dNodeGenerator, NodeGenerator);
    /** The whole scene, placed as the file places it. */
    File3dNodeGenerator();
    /** Lets go of the selected mesh before the members go. */
    ~File3dNodeGenerator() override;

    //==============================================================================
    /** The stored "fileFormatOptions" is accepted and ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** A new subGeometryToUse clears the last selection's message and, once preloaded, selects
        again; on the data service's thread a new ".obj" file gets the point cache beside it.
        Then the file loader's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** useLocalPlacement only while a part is selected (not "<ALL>"). */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Never the content pointer. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** subGeometryToUse, then the file loader's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The file loader's checks; then the last selection's message: an error when it failed, a
        warning otherwise. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The selected path, else the file's name, else the element's label. */
    juce::String getDefaultLabel() const override;
    /** Loads the content, fills the choices, selects, then the generator's preload. */
    bool preload() override;
    /** The selected mesh, animated by an active animation, moved by its placement in the file
        unless useLocalPlacement; null when it has no points. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** Clears the message, refills the choices and selects again. */
    void onContentChanged() override;

    //==============================================================================
    /** Appends to names the path of object (under prefix) and, for a group, of what it holds,
        depth first: a group with renderables and a node with a generator are offered. */
    static void collectGeometryNames (qel::Object& object, const juce::String& prefix, juce::StringArray& names);
    /** Makes the choices of subGeometryToUse the paths of the loaded scene; nothing without one. */
    void updateSubGeometryChoices();
    /** The object at path below root, with matrix set to its placement in root's space (left as
        it is for "<ALL>", which is root itself); null when a name is not found. */
    static qel::Object* findSubGeometry (qel::Object& root, const juce::String& path, glm::mat4& matrix);
    /** Copies the selected part's mesh and notes its placement, or the reason it failed. */
    void selectSubGeometry();
    /** When the file is an ".obj" file, no animation is set and a point cache lies beside it,
        sets a new animation playing that cache (outside the history). */
    void attachPointCacheBesideFile();

    /** The selected part's mesh, in that part's own coordinates. */
    BufferArrayGeometry& getSelectedGeometry() noexcept { return selected; }
    /** The selected part's placement in the file. */
    glm::mat4 getSelectedMatrix() const { return placed.localMatrix.getMatrix(); }
    /** Whether the last selection found its part. */
    bool hasSelectionSucceeded() const noexcept { return selectionSucceeded; }
    /** The warning or error of the last selection; empty when it went well. */
    const juce::String& getSelectionMessage() const noexcept { return message; }

    /** An animation deforming the selected mesh; empty by default. */
    qel::OwnedPointer<NodeGeneratorAnimation> animation;
    /** "<ALL>" or the path of the part to show. */
    qel::StringWithChoices subGeometryToUse { "<ALL>" };
    /** Whether the part is shown without the placement the file gives it. */
    qel::Boolean useLocalPlacement { false };

private:
    void updateSelectedBounds();

    OwnedBufferArrayGeometry selected;
    HomogeneousTransformGeometry placed;
    bool selectionSucceeded = true;
    juce::String message;
    bool changingOwnChoice = false;
};

} // namespace vimor
