// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"

namespace vimor
{
// Links a stage display with its content area in two directions: it fetches the area's picture for
// showing on the stage, and it draws the display's shape into the area's rectangle of the content
// map. The source is held weakly, so both paths test for a missing area first. The caller lends
// the colorizer, which gets the world matrix and locator before it is bound. Derived displays
// steer the drawing by overriding the geometry and side methods.
void StageDisplay::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"source\"");
}

void StageDisplay::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageDisplay::source, "WeakPointer(ContentArea)", "source", { { "excludeFromPresets", "True" }, { "textWhenEmpty", "\"< Disconnected >\"" } });
}

StageDisplay::StageDisplay() : locator (new ColorStoredPixelLocator()), alphaTest (new AlphaTestFragmentModifier())
{
    qel::parentDeclaredMembers (*this);
    // The members are raw pointers, so the display takes one reference to each object here and
    // gives it back in the destructor.
    locator->addReference();
    alphaTest->addReference();
    alphaTest->threshold.setValue (0.01, false);
}

StageDisplay::~StageDisplay()
{
    alphaTest->releaseReference();
    locator->releaseReference();
}

Texture* StageDisplay::getSourceTexture (VideoRasterizerCache& cache, bool pixelized)
{
    auto* area = getSourceArea();
    return area != nullptr ? area->getContentTexture (cache, pixelized) : nullptr;
}

Texture* StageDisplay::getDisplayedTexture (VideoRasterizerCache* cache)
{
    if (auto* picture = cache != nullptr ? getSourceTexture (*cache, true) : nullptr)
    {
        // Looks through nested decorators for the pixelized texture: with a decorator around a
        // decorator around a pixelized texture, the third step finds it. A texture that is neither
        // kind ends the walk. The outermost picture is still what gets returned, so its
        // decorations stay.
        for (Texture* t = picture; t != nullptr;)
        {
            if (auto* pixelized = qel::dynamicCast<PixelizedTexture> (t))
            {
                pixelized->displayPixelEdges.setValue (false);
                break;
            }
            auto* decorator = qel::dynamicCast<DecoratorTexture> (t);
            t = decorator != nullptr ? decorator->texture.get() : nullptr;
        }
        return picture;
    }
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? &resources->getWhiteTexture() : nullptr;
}

void StageDisplay::renderOnContentMap (GraphicsRenderer& renderer, StageDisplayColorizer& colorizer)
{
    auto* area = getSourceArea();
    if (area == nullptr)
        return;
    colorizer.displayMatrix.setMatrix (worldMatrix.getMatrix());
    PixelLocator* chosen = locator;
    // The test is on the exact class name, so a class derived from that one keeps the
    // colour-stored locator, as does a screen whose layout update yields null.
    if (getClass()->getName() == "SurfaceLedScreen")
        if (auto* screen = qel::dynamicCast<LedScreen> (this))
            if (auto* own = screen->updatePixelLayout())
                chosen = own;
    colorizer.pixelLocator.set (chosen, false);

    // Pushed before the shader is bound, so the refusal branch has to pop it too; that branch does
    // not end the shader, which never took effect.
    renderer.pushWindowMatrix (area->placementTransform.getHomogeneousMatrix());
    if (! renderer.setFragmentColorShader (&colorizer, nullptr))
    {
        renderer.popWindowMatrix();
        return;
    }
    auto* geometry = getDisplayGeometry();
    if (geometry != nullptr && geometry->hasProperty (GeometryProperty::triangles))
    {
        // The vertex modifier puts vertices at their texture coordinates: a triangle with
        // coordinates (0, 0), (1, 0) and (0, 1) covers half of the area's square. The same null
        // test guards push and pop, which keeps them paired.
        auto* resources = renderer.getStandardResources();
        if (resources != nullptr)
            renderer.pushVertexModifier (&resources->getRenderToUVVertexModifier());
        renderer.pushModelMatrix (worldMatrix.getMatrix());
        geometry->renderTriangles (renderer, getDisplaySide());
        renderer.popModelMatrix();
        if (resources != nullptr)
            renderer.popVertexModifier();
    }
    else
    {
        // Without triangles to draw, the square covers the whole area and the alpha test thins it
        // out: a fragment with alpha 0.005 is dropped, one with 0.5 stays.
        renderer.pushFragmentModifier (alphaTest);
        renderer.renderUnitQuad();
        renderer.popFragmentModifier();
    }
    renderer.endFragmentColorShader();
    renderer.popWindowMatrix();
}

Geometry* StageDisplay::getDisplayGeometry()
{
    return nullptr;
}

SurfaceSide::Value StageDisplay::getDisplaySide()
{
    return SurfaceSide::front;
}

} // namespace vimor
