// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/VimorSDKLayer2dLibrary.h"
#include "Libraries/VimorSDK/Layer/3d/VimorSDKLayer3dLibrary.h"
#include "Libraries/VimorSDK/Layer/GroupRenderable.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace vimor
{
VimorSDKLayerLibrary::VimorSDKLayerLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<SceneTargetWeakPointer> (*this, "SceneTargetWeakPointer", "WeakPointer(Element)");
    qel::declareClass<Renderable> (*this, "Renderable", "AnnotatedElement", abstract);
    // later: RayTracedTexture, RayTracedRenderable, DepthReadRayTracedRenderable
    qel::declareClass<RenderableVectorScene> (*this, "RenderableVectorScene", "Renderable");
    // later: ModifiableRenderable, RenderableModifiableRenderable
    qel::declareClass<GroupRenderable> (*this, "GroupRenderable", "Renderable");
    // later: SceneBaker, Scene, SceneImportMapping, SceneDocumentImportOptions, SceneTargetInformation,
    // SceneDocument
    try
    {
        addChildLibrary (new VimorSDKLayer2dLibrary());
        addChildLibrary (new VimorSDKLayer3dLibrary());
    }
    catch (...)
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
        throw;
    }
}

VimorSDKLayerLibrary::~VimorSDKLayerLibrary()
{
    removeChildLibrary ("3d");
    removeChildLibrary ("2d");
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKLayerLibrary::getName() const
{
    return "Layer";
}

} // namespace vimor
