// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

#include <glm/matrix.hpp>

namespace vimor
{
void GeometryAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "GeometryAttributes.kglsl");
}

void VertexToFragmentAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "VertexToFragmentAttributes.kglsl");
}

//==============================================================================
void GraphicsRendererGlobals::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "GraphicsRendererGlobals.kglsl");
}

void GraphicsRendererGlobals::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsRendererGlobals::renderingGamma, "GammaValue", "renderingGamma", { { "default", "2.2" } });
    c.variable (&GraphicsRendererGlobals::targetResolution, "PixelSize", "targetResolution");
    c.variable (&GraphicsRendererGlobals::window, "Matrix4d", "window");
    c.variable (&GraphicsRendererGlobals::projection, "Matrix4d", "projection");
    c.variable (&GraphicsRendererGlobals::view, "Matrix4d", "view");
    c.variable (&GraphicsRendererGlobals::model, "Matrix4d", "model");
    c.variable (&GraphicsRendererGlobals::insideCamera, "Boolean", "insideCamera");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseWindow, "Matrix4d", "inverseWindow");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseView, "Matrix4d", "inverseView");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseModel, "Matrix4d", "inverseModel");
    c.readOnlyVariable (&GraphicsRendererGlobals::modelView, "Matrix4d", "modelView");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseModelView, "Matrix4d", "inverseModelView");
    c.readOnlyVariable (&GraphicsRendererGlobals::projectionWindow, "Matrix4d", "projectionWindow");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseProjectionWindow, "Matrix4d", "inverseProjectionWindow");
    c.readOnlyVariable (&GraphicsRendererGlobals::modelViewProjectionWindow, "Matrix4d", "modelViewProjectionWindow");
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseModelViewProjectionWindow, "Matrix4d", "inverseModelViewProjectionWindow");
    c.variable (&GraphicsRendererGlobals::numGroups, "PositiveInteger", "numGroups");
    c.variable (&GraphicsRendererGlobals::currentGroup, "PositiveInteger", "currentGroup");
    c.variable (&GraphicsRendererGlobals::numRenderingInstances, "PositiveInteger", "numRenderingInstances");
}

GraphicsRendererGlobals::GraphicsRendererGlobals() : Object (staticMetaClass), renderingGamma (2.2)
{
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &renderingGamma, &targetResolution, &window, &projection, &view, &model,
                                                                       &insideCamera, &inverseWindow, &inverseView, &inverseModel, &modelView,
                                                                       &inverseModelView, &projectionWindow, &inverseProjectionWindow,
                                                                       &modelViewProjectionWindow, &inverseModelViewProjectionWindow, &numGroups,
                                                                       &currentGroup, &numRenderingInstances })
        variable->setParentRecursively (this);
}

void GraphicsRendererGlobals::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &window)
        windowDirty = true;
    else if (child == &projection)
        projectionDirty = true;
    else if (child == &view)
        viewDirty = true;
    else if (child == &model)
        modelDirty = true;
    Object::childChanged (child, origin);
}

void GraphicsRendererGlobals::updateDerivedMatrices()
{
    if (! (windowDirty || projectionDirty || viewDirty || modelDirty))
        return;
    if (windowDirty)
        inverseWindow.setMatrix (glm::inverse (window.getMatrix()));
    if (viewDirty)
        inverseView.setMatrix (glm::inverse (view.getMatrix()));
    if (modelDirty)
        inverseModel.setMatrix (glm::inverse (model.getMatrix()));
    if (viewDirty || modelDirty)
    {
        const auto mv = view.getMatrix() * model.getMatrix();
        modelView.setMatrix (mv);
        inverseModelView.setMatrix (glm::inverse (mv));
    }
    if (projectionDirty || windowDirty)
    {
        const auto pw = window.getMatrix() * projection.getMatrix();
        projectionWindow.setMatrix (pw);
        inverseProjectionWindow.setMatrix (glm::inverse (pw));
    }
    const auto mvpw = projectionWindow.getMatrix() * modelView.getMatrix();
    modelViewProjectionWindow.setMatrix (mvpw);
    inverseModelViewProjectionWindow.setMatrix (glm::inverse (mvpw));
    windowDirty = projectionDirty = viewDirty = modelDirty = false;
}

void GraphicsRendererGlobals::setTargetResolution (int width, int height)
{
    // Called at every draw; the resolution rarely changes.
    if (targetResolution.getDimensions() == std::make_pair (width, height))
        return;
    if (auto* w = dynamic_cast<qel::Integer*> (targetResolution.getVariableByName ("width")))
        w->setValue (width);
    if (auto* h = dynamic_cast<qel::Integer*> (targetResolution.getVariableByName ("height")))
        h->setValue (height);
}

//==============================================================================
void GraphicsRendererVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "GraphicsRendererVertexShader.kglsl");
}

void GraphicsRendererVertexShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsRendererVertexShader::geometry, "WeakPointer(Geometry)", "geometry");
    c.variable (&GraphicsRendererVertexShader::vertexModifiers, "Selection(VertexModifier)", "vertexModifiers");
}

GraphicsRendererVertexShader::GraphicsRendererVertexShader (qel::Class* cls) : VertexShader (cls)
{
    geometry.setParent (this);
    vertexModifiers.setParent (this);
    // A member made by the constructor learns its class here, as one made by the meta-class would.
    if (auto* modifierClass = qel::findClassByName ("VertexModifier"))
        vertexModifiers.setClass (qel::findTemplateClass ("Selection", modifierClass));
}

void GraphicsRendererWithGSVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "GraphicsRendererWithGSVertexShader.kglsl");
}

void GraphicsRendererWithoutGSVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "GraphicsRendererWithoutGSVertexShader.kglsl");
}

//==============================================================================
void Simple2dVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "Simple2dVertexShader.kglsl");
}

Simple2dVertexShader::Simple2dVertexShader() : VertexShader (staticMetaClass) {}

} // namespace vimor
