// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/ReferenceRenderables.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"

namespace vimor
{
namespace
{
/** The target as resolved by the address, when it is a T. */
template <class T>
T* getResolvedTarget (ElementReferencer& referencer)
{
    // Draws elements that live elsewhere, reached through a referencer, as if they stood in the
    // reference's place. Rendering acquires the target, draws it and releases it again, and the
    // acquisition is what stops a reference cycle. Depth queries take no acquisition: they look at
    // the target the address has already resolved and test its type. A scene can also be drawn as
    // a flat picture, with its own blending mode and opacity.
    return dynamic_cast<T*> (referencer.address.target.get());
}
} // namespace

void ReferenceRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceRenderable::referencer, "Referencer(Renderable)", "referencer");
}

ReferenceRenderable::ReferenceRenderable()
{
    qel::parentDeclaredMembers (*this);
}

void ReferenceRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // A successful acquire must be paired with the release below. A null result holds nothing of
    // its own, so that path must not release.
    auto* referenced = referencer.acquire (referencer.shared.getValue());
    if (referenced == nullptr)
        return; // no target, or a cycle: the outer acquisition stays
    drawRenderableProfiled (interpreter, renderer, *referenced);
    referencer.releaseReferencedElement();
}

bool ReferenceRenderable::writesDepth()
{
    auto* target = getResolvedTarget<Renderable> (referencer);
    // An unresolved target, or one of another type, comes out of the cast as null and counts as
    // not writing depth.
    return target != nullptr && target->writesDepth();
}

//==============================================================================
void ReferenceScene::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceScene::referencer, "Referencer(Scene)", "referencer");
    c.variable (&ReferenceScene::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&ReferenceScene::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" }, { "enablePassThrough", "True" } });
}

ReferenceScene::ReferenceScene()
{
    qel::parentDeclaredMembers (*this);
    // The constructor's value differs from the "normal" declared as default above, so an instance
    // that never gets its declared defaults draws straight through.
    blendingMode.setValue (BlendingMode::passThrough);
}

void ReferenceScene::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    auto* scene = referencer.acquire (referencer.shared.getValue());
    if (scene == nullptr)
        return;
    const auto mode = (BlendingMode::Value) blendingMode.getValue();
    if (mode == BlendingMode::passThrough)
    {
        // The scene draws itself into the current pass here, so opacity has no effect in this
        // mode.
        drawRenderableProfiled (interpreter, renderer, *scene);
    }
    else if (auto* rasterizer = dynamic_cast<VideoRasterizer*> (interpreter.getVideoRasterizer()); rasterizer != nullptr && scene->getOwnCache() != nullptr)
    {
        // The scene's own cache renders the picture for this pass's rasterizer. Without a
        // rasterizer or a cache nothing is drawn, but control still reaches the release at the
        // end.
        auto& outputs = scene->getOwnCache()->renderRasterizer (*rasterizer, true).getOutputs();
        if (! outputs.empty() && outputs.front() != nullptr)
        {
            // The chosen mode, as a composited layer would lay its picture.
            renderer.pushBlendingMode (mode);
            // Opacity applies to the finished picture as a whole, not to the scene's layers one by
            // one. The push and pop around it keep the mode from reaching later draws.
            renderer.renderTexture (outputs.front().get(), (float) opacity.getValue());
            renderer.popBlendingMode();
        }
    }
    referencer.releaseReferencedElement();
}

bool ReferenceScene::writesDepth()
{
    auto* target = getResolvedTarget<Scene> (referencer);
    return target != nullptr && target->writesDepth();
}

bool ReferenceScene::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &opacity)
        return Renderable::isVariableEditable (variable, declarator);
    // Declared before the result is worked out, so the dependency is known whatever the answer is
    // and a change of blendingMode can bring a new one. The const_cast is there because this
    // method is const.
    declarator.declareDependency (const_cast<BlendingMode*> (&blendingMode));
    return Renderable::isVariableEditable (variable, declarator) && blendingMode.getValue() != BlendingMode::passThrough;
}

} // namespace vimor
