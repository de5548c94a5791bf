// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

namespace vimor
{
// Holds what a venue surface draws and how it is saved and loaded. The surface's geometry comes
// from a node generator, and its look comes from the renderer or from a shader passed in.
// renderStageHelpers picks the way to draw for the current pass through renderSurface, while
// renderWithMapping lays a given texture on the geometry. Both shader paths end in
// renderWithShader, which brackets the triangle drawing between setting and ending the shader.
// Model matrices and blending modes are pushed and popped in pairs around these calls.
void Locator::accept (ElementVisitor& visitor)
{
    visitor.visitLocator (*this);
}

//==============================================================================
void Surface::declareAttributes (qel::DeclarationContext& c)
{
    // The inner quotes are part of the text passed, unlike in attributes such as False that are
    // given bare.
    c.attribute ("secondValue", "\"geometry\"");
}

void Surface::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Surface::geometry, "OwnedPointer(NodeGenerator)", "geometry", { { "geometryType", "\"triangles\"" } });
    c.variable (&Surface::renderer, "OwnedPointer(NodeUser)", "renderer", { { "default", "=> 'PBRSurfaceNodeRenderer void" } });
    c.variable (&Surface::locators, "OwnedVector(Locator)", "locators");
}

Surface::Surface()
{
    // This covers the declared variables only. uvMapping and mappingShader are not declared in
    // declareVariables, so they get their parent by hand below.
    qel::parentDeclaredMembers (*this);
    uvMapping.setParent (this);
    mappingShader.setParent (this);
}

Surface::~Surface()
{
    // The false arguments suppress change notifications, since the surface is already being torn
    // down.
    locators.clear (false);
    renderer.set (nullptr, false);
    geometry.set (nullptr, false);
    // mapping and texture are weak pointers, so nothing is deleted here; this only cuts the links
    // that renderWithMapping left behind.
    mappingShader.mapping.set (nullptr, false);
    mappingShader.texture.set (nullptr, false);
}

void Surface::setGeometry (NodeGenerator* generator)
{
    geometry.set (generator, true);
}

void Surface::setRenderer (NodeUser* user)
{
    renderer.set (user, true);
}

Geometry* Surface::getSurfaceGeometry() const
{
    // Goes through the generator at each call and keeps no copy, so a generator replaced by
    // setGeometry takes effect at the next draw or hit test.
    auto* generator = qel::dynamicCast<NodeGenerator> (geometry.get());
    return generator != nullptr ? generator->getGeometry() : nullptr;
}

SurfaceSide::Value Surface::getSurfaceSide() const
{
    // The side is not stored in the surface. It is searched among the renderer's variables in
    // index order, and the first SurfaceSide found wins.
    if (auto* user = renderer.get())
        for (int i = 0; i < user->getNumVariables(); ++i)
            if (auto* side = qel::dynamicCast<SurfaceSide> (user->getVariable (i)))
                return (SurfaceSide::Value) side->getValue();
    return SurfaceSide::front;
}

void Surface::renderWithShader (GraphicsRenderer& target, FragmentColorShader* shader)
{
    auto* g = getSurfaceGeometry();
    juce::String message;
    // The order of the tests matters: the shader is set only once the geometry is ready, and
    // endFragmentColorShader below is reached only when setting it succeeded, so the two calls
    // stay paired.
    if (g == nullptr || ! g->prepareRender (target, GeometryProperty::triangles, false, message) || ! target.setFragmentColorShader (shader, nullptr))
        return;
    g->renderTriangles (target, getSurfaceSide());
    target.endFragmentColorShader();
}

bool Surface::renderWithMapping (GraphicsRenderer& target, Texture* texture, const glm::mat4& matrix)
{
    if (getSurfaceGeometry() == nullptr)
        return false;
    // The shader is a member reused by each call, so both links are set again before drawing. The
    // texture stays linked after the call, but weakly.
    mappingShader.mapping.set (&uvMapping, true);
    mappingShader.texture.set (texture, true);
    // matrix is applied to the geometry's points first, then the world matrix, so it acts in the
    // surface's local space.
    target.pushModelMatrix (worldMatrix.getMatrix() * matrix);
    renderWithShader (target, &mappingShader);
    target.popModelMatrix();
    // True tells that a geometry exists, not that triangles were drawn: renderWithShader may still
    // return early when the geometry is not ready or the shader is refused.
    return true;
}

void Surface::renderStageHelpers (GraphicsRenderer& target, const StageRenderingParameters& parameters)
{
    StageElement::renderStageHelpers (target, parameters);
    target.pushModelMatrix (worldMatrix.getMatrix());
    if (auto* g = getSurfaceGeometry())
        renderSurface (target, parameters, *g);
    // Popped before the locators are drawn, so that they do not inherit the surface's world matrix
    // from the renderer's stack.
    target.popModelMatrix();
    for (int i = 0; i < locators.size(); ++i)
        if (auto* locator = locators[i]; locator->activation.getValue() == qel::ActivationState::active)
            locator->renderStageHelpers (target, parameters);
}

void Surface::renderSurface (GraphicsRenderer& target, const StageRenderingParameters& parameters, Geometry& g)
{
    auto* resources = target.getStandardResources();
    // Handled before the options are tested, so a depth pass draws the surface even when
    // parameters carry no options.
    if (parameters.depthOnly)
    {
        if (resources != nullptr)
            renderWithShader (target, &resources->getWhiteColorizer());
        return;
    }
    if (parameters.options == nullptr)
        return;
    const auto mode = parameters.options->getMode();
    // Preview without a content cache draws nothing, because the other branch excludes preview.
    if (mode == StageRenderingMode::preview && parameters.contentCache != nullptr)
    {
        // Without a source picture or standard resources the textured drawing is skipped, but the
        // generator's helper is still drawn.
        if (auto* picture = getSourceTexture (*parameters.contentCache, true); picture != nullptr && resources != nullptr)
        {
            target.pushBlendingMode (BlendingMode::normal);
            renderWithShader (target, resources->getTextureShader (picture, 1.0f));
            target.popBlendingMode();
        }
        if (auto* generator = geometry.get())
            target.helper (generator);
    }
    else if (mode != StageRenderingMode::preview)
    {
        if (auto* user = renderer.get())
        {
            const Pure3dLayerInterpreter interpreter (false, true);
            user->renderNode (target, interpreter, g, 1.0);
        }
    }
}

void Surface::accept (ElementVisitor& visitor)
{
    visitor.visitSurface (*this);
}

juce::String Surface::getDefaultLabel() const
{
    auto label = StageDisplay::getDefaultLabel();
    // Only the plain label is extended; a different one is returned as it is. With a generator
    // whose friendly name is Plane, Surface becomes Surface Plane.
    if (label == "Surface")
        if (auto* generator = geometry.get())
            label << " " << generator->getFriendlyName();
    return label;
}

void Surface::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Needed because getDefaultLabel builds on the generator, so a change of geometry can change
    // the label.
    declarator.declareDependency (&geometry);
    StageDisplay::declareVariableDependencies (declarator);
}

qel::Object* Surface::getVariableByName (const juce::String& name) const
{
    // The old name leads to the same vector as locators, not to a copy. The const_cast is needed
    // because this method is const but returns a modifiable object.
    if (name == "calibrationElements")
        return const_cast<qel::OwnedVector<Locator>*> (&locators);
    return StageDisplay::getVariableByName (name);
}

bool Surface::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "side")
    {
        // The saved side goes into the variable that getSurfaceSide reads, so the renderer must
        // already be in place when this name is loaded. Without a renderer or such a variable the
        // value is dropped, yet the name counts as handled.
        if (auto* user = renderer.get())
            for (int i = 0; i < user->getNumVariables(); ++i)
                if (auto* side = qel::dynamicCast<SurfaceSide> (user->getVariable (i)))
                {
                    side->load (importer);
                    break;
                }
        return true;
    }
    if (name == "renderables")
    {
        auto* list = importer.getCurrentState();
        // Of the old list, only the first owned object of class SurfaceNodeRenderer is kept;
        // entries that are empty, of another type or of another class are passed over.
        if (list != nullptr && list->getType() == qel::State::Type::variablesType)
            for (auto& entry : list->getVariables())
            {
                const auto& item = entry.value;
                if (item == nullptr || item->getType() != qel::State::Type::ownedPointerType || item->getOwnedPointer() == nullptr)
                    continue;
                auto* cls = item->getOwnedPointer()->getClass();
                if (cls == nullptr || cls->getName() != "SurfaceNodeRenderer")
                    continue;
                // Makes the entry the importer's current state, so that the base class loads it as
                // if it had been saved under renderer. The pop must follow before the importer
                // goes on.
                importer.pushState (item);
                StageDisplay::loadVariable (importer, "renderer");
                importer.popState();
                break;
            }
        return true;
    }
    // Accepted and ignored: the value has no counterpart in this class.
    if (name == "targetIlluminance")
        return true;
    return StageDisplay::loadVariable (importer, name);
}

Geometry* Surface::getHitTestGeometry (glm::mat4& matrix)
{
    // Set even when the result is null, so the matrix alone does not tell that there is something
    // to hit.
    matrix = getPlacementMatrix();
    return getSurfaceGeometry();
}

} // namespace vimor
