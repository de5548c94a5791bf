// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/VimorSDKLayer2dLibrary.h"
#include "Libraries/VimorSDK/Layer/3d/VimorSDKLayer3dLibrary.h"
#include "Libraries/VimorSDK/Layer/GroupRenderable.h"
#include "Libraries/VimorSDK/Layer/ModifiableRenderable.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Layer/SceneDocument.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace vimor
{
// Builds the "Layer" node of the class registry: it declares the layer classes by name, each with
// the name of its base, then adds the 2d and 3d child libraries. Teardown runs the other way,
// children first and then the classes from last to first. The constructor repeats the class
// removal when adding a child throws, because C++ does not run the destructor of an object whose
// constructor failed.
VimorSDKLayerLibrary::VimorSDKLayerLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<SceneTargetWeakPointer> (*this, "SceneTargetWeakPointer", "WeakPointer(Element)");
    qel::declareClass<Renderable> (*this, "Renderable", "AnnotatedElement", abstract);
    qel::declareClass<RayTracedTexture> (*this, "RayTracedTexture", "Texture", abstract);
    // Bases are given as text: this row names ModifiableRenderable, which is declared three rows
    // further down, so a base may follow the class that uses it.
    qel::declareClass<RayTracedRenderable> (*this, "RayTracedRenderable", "ModifiableRenderable", abstract);
    qel::declareClass<DepthReadRayTracedRenderable> (*this, "DepthReadRayTracedRenderable", "RayTracedRenderable", abstract);
    qel::declareClass<RenderableVectorScene> (*this, "RenderableVectorScene", "Renderable");
    qel::declareClass<ModifiableRenderable> (*this, "ModifiableRenderable", "Renderable", abstract);
    qel::declareClass<RenderableModifiableRenderable> (*this, "RenderableModifiableRenderable", "ModifiableRenderable", abstract);
    qel::declareClass<GroupRenderable> (*this, "GroupRenderable", "Renderable");
    qel::declareClass<SceneBaker> (*this, "SceneBaker", "ElementBaker", abstract);
    qel::declareClass<Scene> (*this, "Scene", "RenderableModifiableRenderable");
    qel::declareClass<SceneImportMapping> (*this, "SceneImportMapping", "Object");
    qel::declareClass<SceneDocumentImportOptions> (*this, "SceneDocumentImportOptions", "DocumentImportOptions");
    qel::declareClass<SceneTargetInformation> (*this, "SceneTargetInformation", "Object");
    qel::declareClass<SceneDocument> (*this, "SceneDocument", "Document(Scene)");
    try
    {
        addChildLibrary (new VimorSDKLayer2dLibrary());
        addChildLibrary (new VimorSDKLayer3dLibrary());
    }
    catch (...)
    {
        // A copy of the list, so that removeClass can change the library's own list during the
        // loop.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
        throw;
    }
}

VimorSDKLayerLibrary::~VimorSDKLayerLibrary()
{
    // The children were added after the classes, so they go before them.
    removeChildLibrary ("3d");
    removeChildLibrary ("2d");
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

// VimorSDKLibrary::removeComponents removes this library by name, so the text must equal the
// "Layer" entry in its getComponentNames.
juce::String VimorSDKLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
