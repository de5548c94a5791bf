// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Ties the renderer's shader classes to their source texts and keeps a draw's uniform record up to
// date. A change to window, projection, view or model reaches childChanged, which raises a dirty
// flag. prepareUsedVariables turns the variable indices a program reads into bits, and
// updateDerived computes the matrices that are both wanted and stale. The flags move into
// staleDerived, so a matrix skipped now is still known to be stale later. Declaration order, enum
// bits and derivedNames must agree, since an index becomes a bit by its offset.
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

// Order matters: prepareUsedVariables finds nine derived matrices by their distance from
// inverseWindow, and their names here must match derivedNames. They are read-only because
// updateDerived overwrites them from the inputs.
void GraphicsRendererGlobals::declareVariables (qel::DeclarationContext& c)
{
    // The default repeats the 2.2 the constructor gives the member; change the two together.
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
    c.readOnlyVariable (&GraphicsRendererGlobals::inverseViewProjectionWindow, "Matrix4d", "inverseViewProjectionWindow");
}

GraphicsRendererGlobals::GraphicsRendererGlobals() : Object (staticMetaClass), renderingGamma (2.2)
{
    // Members built with the object get their parent here, so a variable added to the class needs
    // an entry in this list too.
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &renderingGamma, &targetResolution, &window, &projection, &view, &model,
                                                                       &insideCamera, &inverseWindow, &inverseView, &inverseModel, &modelView,
                                                                       &inverseModelView, &projectionWindow, &inverseProjectionWindow,
                                                                       &modelViewProjectionWindow, &inverseModelViewProjectionWindow, &numGroups,
                                                                       &currentGroup, &numRenderingInstances, &inverseViewProjectionWindow })
        variable->setParentRecursively (this);
}

// Compares child, the direct member, not origin. A derived matrix matches no branch, so
// updateDerived can store its results without raising a flag.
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
// One bit per derived matrix, in declaration order.
enum : std::uint32_t
{
    // Bit i goes with derivedNames[i] and derivedIndices[i]: modelViewBit is 1 << 3 = 8, and
    // derivedNames[3] is "modelView".
    inverseWindowBit = 1u << 0,
    inverseViewBit = 1u << 1,
    inverseModelBit = 1u << 2,
    modelViewBit = 1u << 3,
    inverseModelViewBit = 1u << 4,
    projectionWindowBit = 1u << 5,
    inverseProjectionWindowBit = 1u << 6,
    modelViewProjectionWindowBit = 1u << 7,
    inverseModelViewProjectionWindowBit = 1u << 8,
    inverseViewProjectionWindowBit = 1u << 9,
    // The ten low bits, 1024 - 1 = 1023; a further matrix needs a larger shift.
    allDerivedBits = (1u << 10) - 1
};

// The derived matrices each input feeds.
constexpr std::uint32_t fedByWindow = inverseWindowBit | projectionWindowBit | inverseProjectionWindowBit | modelViewProjectionWindowBit | inverseModelViewProjectionWindowBit | inverseViewProjectionWindowBit;
constexpr std::uint32_t fedByProjection = projectionWindowBit | inverseProjectionWindowBit | modelViewProjectionWindowBit | inverseModelViewProjectionWindowBit | inverseViewProjectionWindowBit;
constexpr std::uint32_t fedByView = inverseViewBit | modelViewBit | inverseModelViewBit | modelViewProjectionWindowBit | inverseModelViewProjectionWindowBit | inverseViewProjectionWindowBit;
// A new model leaves inverseView and inverseViewProjectionWindow valid, so drawing many objects
// from one camera does not recompute the way back to the world.
constexpr std::uint32_t fedByModel = inverseModelBit | modelViewBit | inverseModelViewBit | modelViewProjectionWindowBit | inverseModelViewProjectionWindowBit;

constexpr int numDerived = 10;
constexpr const char* derivedNames[numDerived] = { "inverseWindow", "inverseView", "inverseModel", "modelView", "inverseModelView", "projectionWindow",
                                                   "inverseProjectionWindow", "modelViewProjectionWindow", "inverseModelViewProjectionWindow",
                                                   "inverseViewProjectionWindow" };
} // namespace

void GraphicsRendererGlobals::updateDerivedMatrices()
{
    updateDerived (allDerivedBits);
}

// Indices of inputs and plain values select no bit. Even an empty list reaches updateDerived,
// which then only carries the dirty flags over into staleDerived.
void GraphicsRendererGlobals::prepareUsedVariables (const std::vector<int>& variableIndices, bool allVariables)
{
    if (allVariables)
        return updateDerived (allDerivedBits);
    // A negative first entry means the names were not looked up yet; the result is kept for later
    // calls.
    if (derivedIndices[0] < 0)
    {
        for (int i = 0; i < numDerived; ++i)
            derivedIndices[i] = findVariableIndexByName (derivedNames[i]);
        // The first nine derived matrices are declared one after the other, so an index finds its
        // matrix by its offset from the first; the scan is for a class that would declare them
        // otherwise. The last one, declared at the end, is compared alone.
        derivedConsecutive = true;
        for (int i = 1; i < 9; ++i)
            derivedConsecutive = derivedConsecutive && derivedIndices[i] == derivedIndices[0] + i;
    }
    std::uint32_t wanted = 0;
    for (const auto index : variableIndices)
    {
        if (index == derivedIndices[9])
            wanted |= inverseViewProjectionWindowBit;
        else if (derivedConsecutive)
        {
            // With inverseWindow at index 7, index 10 gives offset 3 and so modelViewBit. The
            // upper bound matters: numGroups, at 16, gives offset 9, which would otherwise select
            // inverseViewProjectionWindowBit.
            if (const auto offset = index - derivedIndices[0]; offset >= 0 && offset < 9)
                wanted |= 1u << offset;
        }
        else
        {
            for (int i = 0; i < 9; ++i)
                if (derivedIndices[i] == index)
                    wanted |= 1u << i;
        }
    }
    updateDerived (wanted);
}

void GraphicsRendererGlobals::updateDerived (std::uint32_t wanted)
{
    // The bits are added, not assigned, so that those left over from earlier calls survive.
    if (windowDirty)
        staleDerived |= fedByWindow;
    if (projectionDirty)
        staleDerived |= fedByProjection;
    if (viewDirty)
        staleDerived |= fedByView;
    if (modelDirty)
        staleDerived |= fedByModel;
    // Cleared even when nothing is wanted; from here staleDerived alone remembers what is out of
    // date, so a false flag does not mean that the derived matrices are current.
    windowDirty = projectionDirty = viewDirty = modelDirty = false;

    // Window to world is made of the two stored inverses a program would otherwise chain per
    // pixel. The full product and its inverse take the two partial products, stored only when a
    // program reads them: one it does not read is made here and left stale, so that the window
    // changing at every draw writes one matrix, not two.
    if ((wanted & inverseViewProjectionWindowBit) != 0)
        wanted |= inverseViewBit | inverseProjectionWindowBit;
    // If only the model changed and only inverseView is wanted, the two share no bit and nothing
    // is computed.
    const auto due = staleDerived & wanted;
    if (due == 0)
        return;
    // glm::inverse divides by the determinant without checking it, so the inputs must be
    // invertible.
    if ((due & inverseWindowBit) != 0)
        inverseWindow.setMatrix (glm::inverse (window.getMatrix()));
    if ((due & inverseViewBit) != 0)
        inverseView.setMatrix (glm::inverse (view.getMatrix()));
    if ((due & inverseModelBit) != 0)
        inverseModel.setMatrix (glm::inverse (model.getMatrix()));
    // Each inverse is that of the product its matrix takes, whether or not that one is due too.
    const bool fullProductDue = (due & (modelViewProjectionWindowBit | inverseModelViewProjectionWindowBit)) != 0;
    // Returns left x right, storing the product or its inverse only where that bit is due. After a
    // window change with only modelViewProjectionWindow wanted, view x model comes from the stored
    // modelView, while window x projection is multiplied afresh and stays marked stale.
    const auto partialProduct = [&] (std::uint32_t productBit, std::uint32_t inverseBit, graphics::Matrix4d& stored, graphics::Matrix4d& storedInverse,
                                     const graphics::Matrix4d& left, const graphics::Matrix4d& right) {
        // When no full product is due the returned value goes unused, so a stale one may be
        // returned here. Otherwise the stored product is taken only if it is current.
        if ((due & (productBit | inverseBit)) == 0 && ! (fullProductDue && (staleDerived & productBit) != 0))
            return stored.getMatrix();
        const auto product = left.getMatrix() * right.getMatrix();
        if ((due & productBit) != 0)
            stored.setMatrix (product);
        if ((due & inverseBit) != 0)
            storedInverse.setMatrix (glm::inverse (product));
        return product;
    };
    const auto mv = partialProduct (modelViewBit, inverseModelViewBit, modelView, inverseModelView, view, model);
    const auto pw = partialProduct (projectionWindowBit, inverseProjectionWindowBit, projectionWindow, inverseProjectionWindow, window, projection);
    if (fullProductDue)
    {
        // Column vectors are transformed from right to left: model, view, projection, then window.
        const auto mvpw = pw * mv;
        if ((due & modelViewProjectionWindowBit) != 0)
            modelViewProjectionWindow.setMatrix (mvpw);
        if ((due & inverseModelViewProjectionWindowBit) != 0)
            inverseModelViewProjectionWindow.setMatrix (glm::inverse (mvpw));
    }
    // The inverse of a product reverses its factors, so inverseView stands on the left. Both
    // factors are current by now, because their bits were added to wanted.
    if ((due & inverseViewProjectionWindowBit) != 0)
        inverseViewProjectionWindow.setMatrix (inverseView.getMatrix() * inverseProjectionWindow.getMatrix());
    // Only what was computed is cleared; a stale matrix that was not wanted keeps its bit for a
    // later call.
    staleDerived &= ~due;
}

void GraphicsRendererGlobals::setTargetResolution (int width, int height)
{
    // Called at every draw; the resolution rarely changes.
    if (targetResolution.getDimensions() == std::make_pair (width, height))
        return;
    // Each component is found by name, and one that does not cast to Integer is skipped.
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

// The concrete stages pass their own meta-class. VertexModifier has to be registered before a
// stage is made, or vertexModifiers is given no class here.
GraphicsRendererVertexShader::GraphicsRendererVertexShader (qel::Class* cls) : VertexShader (cls)
{
    qel::parentDeclaredMembers (*this);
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

void GraphicsRendererWithoutGSVertexShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsRendererWithoutGSVertexShader::insideCamera, "Boolean", "insideCamera", { { "inlinedAsGlobal", "\"globals.insideCamera\"" } });
}

GraphicsRendererWithoutGSVertexShader::GraphicsRendererWithoutGSVertexShader() : GraphicsRendererVertexShader (staticMetaClass)
{
    // The base constructor has already done this for geometry and vertexModifiers; this call
    // follows for insideCamera. The variant in front of a geometry stage adds no variable and
    // needs no call.
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void Simple2dVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "Simple2dVertexShader.kglsl");
}

Simple2dVertexShader::Simple2dVertexShader() : VertexShader (staticMetaClass) {}

} // namespace vimor
