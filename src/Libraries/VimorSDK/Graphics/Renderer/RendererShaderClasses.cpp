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

namespace
{
// Groups of derived matrices, computed together.
enum : std::uint32_t
{
    inverseWindowGroup = 1,
    inverseViewGroup = 2,
    inverseModelGroup = 4,
    modelViewGroup = 8,
    projectionWindowGroup = 16,
    modelViewProjectionWindowGroup = 32,
    allDerivedGroups = 63
};

// The group of each derived matrix, in declaration order.
constexpr std::uint32_t groupOfDerived[9] = { inverseWindowGroup, inverseViewGroup, inverseModelGroup, modelViewGroup, modelViewGroup, projectionWindowGroup,
                                              projectionWindowGroup, modelViewProjectionWindowGroup, modelViewProjectionWindowGroup };
constexpr const char* derivedNames[9] = { "inverseWindow", "inverseView", "inverseModel", "modelView", "inverseModelView", "projectionWindow",
                                          "inverseProjectionWindow", "modelViewProjectionWindow", "inverseModelViewProjectionWindow" };
} // namespace

void GraphicsRendererGlobals::updateDerivedMatrices()
{
    updateDerived (allDerivedGroups);
}

void GraphicsRendererGlobals::prepareUsedVariables (const std::vector<int>& variableIndices, bool allVariables)
{
    if (allVariables)
        return updateDerived (allDerivedGroups);
    if (derivedIndices[0] < 0)
        for (int i = 0; i < 9; ++i)
            derivedIndices[i] = findVariableIndexByName (derivedNames[i]);
    std::uint32_t wanted = 0;
    for (const auto index : variableIndices)
        for (int i = 0; i < 9; ++i)
            if (derivedIndices[i] == index)
                wanted |= groupOfDerived[i];
    updateDerived (wanted);
}

void GraphicsRendererGlobals::updateDerived (std::uint32_t wanted)
{
    if (windowDirty)
        staleDerived |= inverseWindowGroup | projectionWindowGroup | modelViewProjectionWindowGroup;
    if (projectionDirty)
        staleDerived |= projectionWindowGroup | modelViewProjectionWindowGroup;
    if (viewDirty)
        staleDerived |= inverseViewGroup | modelViewGroup | modelViewProjectionWindowGroup;
    if (modelDirty)
        staleDerived |= inverseModelGroup | modelViewGroup | modelViewProjectionWindowGroup;
    windowDirty = projectionDirty = viewDirty = modelDirty = false;

    // The full product is made of the two partial ones.
    if ((wanted & modelViewProjectionWindowGroup) != 0)
        wanted |= modelViewGroup | projectionWindowGroup;
    const auto due = staleDerived & wanted;
    if (due == 0)
        return;
    if ((due & inverseWindowGroup) != 0)
        inverseWindow.setMatrix (glm::inverse (window.getMatrix()));
    if ((due & inverseViewGroup) != 0)
        inverseView.setMatrix (glm::inverse (view.getMatrix()));
    if ((due & inverseModelGroup) != 0)
        inverseModel.setMatrix (glm::inverse (model.getMatrix()));
    if ((due & modelViewGroup) != 0)
    {
        const auto mv = view.getMatrix() * model.getMatrix();
        modelView.setMatrix (mv);
        inverseModelView.setMatrix (glm::inverse (mv));
    }
    if ((due & projectionWindowGroup) != 0)
    {
        const auto pw = window.getMatrix() * projection.getMatrix();
        projectionWindow.setMatrix (pw);
        inverseProjectionWindow.setMatrix (glm::inverse (pw));
    }
    if ((due & modelViewProjectionWindowGroup) != 0)
    {
        const auto mvpw = projectionWindow.getMatrix() * modelView.getMatrix();
        modelViewProjectionWindow.setMatrix (mvpw);
        inverseModelViewProjectionWindow.setMatrix (glm::inverse (mvpw));
    }
    staleDerived &= ~due;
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
