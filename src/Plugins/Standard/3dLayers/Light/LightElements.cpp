// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;

// Levels and intensities pass through here where they must stay a fraction: 1.8 becomes 1.0 and
// -0.2 becomes 0.0.
double clamp01 (double value)
{
    return std::clamp (value, 0.0, 1.0);
}

/** The renderer's uniform colour from the label colour (white when unset); false when refused. */
bool setHelperColour (GraphicsRenderer& renderer, const Element& element)
{
    // Black counts as "no label", so an element labelled black gets white helpers, which stay
    // visible on a dark background.
    const auto& label = element.colorLabel;
    const glm::vec4 colour = label.isBlack() ? glm::vec4 (1.0f) : glm::vec4 ((float) label.getRed(), (float) label.getGreen(), (float) label.getBlue(), 1.0f);
    // The callers end the fragment colour shader just when this returned true; ending it after a
    // refusal would unbalance the renderer's state.
    return renderer.setUniformColorShader (colour, nullptr);
}

/** The class's helper mesh drawn in lines with shader. */
void renderClassHelperMesh (GraphicsRenderer& renderer, qel::Class* cls, FragmentColorShader* shader)
{
    // Missing resources and a class without a mesh both give null here, and then nothing is drawn.
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (cls) : nullptr)
        mesh->renderWithShader (renderer, shader, nullptr, GeometryProperty::lines, SurfaceSide::both);
}

// Hit tests get no renderer, so the resources come from the shared instance instead of from a
// renderer as in renderClassHelperMesh. The result is null when there is no instance or no mesh
// for the class.
Geometry* getClassHelperMesh (qel::Class* cls)
{
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (cls) : nullptr;
}

/** A ray meets the icon's triangles, else the icon's box placed by the matrix: the icons are line
    meshes, which the geometry's ray test never meets. */
bool hitTestIcon (GeometryBasedHitTestable& light, const Ray3d& ray, glm::vec3& hit)
{
    // The qualified names switch off virtual dispatch. A plain light.hitTestRay would land in the
    // light's own override, which calls this function again, and the recursion would never end.
    // The box is tried just when the triangles were missed.
    return light.GeometryBasedHitTestable::hitTestRay (ray, hit) || light.HitTestable::hitTestRay (ray, hit);
}

/** The "end" of the function's "interval" variable, or fallback. */
double findIntervalEnd (Function* function, double fallback)
{
    // No function gives the fallback, and so does an "interval" that is not an Interval. A falloff
    // over 0 to 10 gives 10.
    if (function == nullptr)
        return fallback;
    auto* interval = qel::dynamicCast<Interval> (function->findVariable ("interval"));
    return interval != nullptr ? interval->getEnd() : fallback;
}

/** The depth map of a shadowing light for this request: rendered when its shadow is on and
    something changed, the shared empty map when shadows are off or nothing could be rendered. */
DepthMap* produceDepthMap (StandardLightDepthRenderer& renderer, StandardLight& light, const ShadowParameters& shadow)
{
    // An intensity of 0 skips the depth pass altogether, so a light without shadows does not pay
    // for one.
    if (shadow.intensity.getValue() > 0.0)
    {
        glm::ivec2 size = shadow.getDepthMapSize();
        // No larger than the GPU can hold.
        auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (renderer.getGraphicsContext());
        // The limit stays 0 when the context is not an OpenGL one, and the size is then left as it
        // is. Otherwise each side is cut by itself: 8192 x 2048 under a limit of 4096 becomes 4096
        // x 2048, which changes the aspect ratio of the map.
        if (const int limit = gl != nullptr ? gl->getFunctions().getMaxTextureSize() : 0; limit > 0)
            size = glm::min (size, glm::ivec2 (limit));
        if (auto* map = renderer.getDepthMap (&light, glm::vec2 ((float) size.x, (float) size.y)))
            return map;
        // No warning is given while the depth renderer is still at work or when there is no OpenGL
        // context; the light then quietly uses the empty map.
        if (gl != nullptr && ! renderer.isRendering())
            light.status.setWarning ("The shadow depth map could not be made: the light shades without shadows");
    }
    // The result is never null, so the light shaders can bind it without a test of their own.
    return &EmptyDepthMap::getShared();
}
} // namespace

//==============================================================================
void AmbientLight::declareVariables (qel::DeclarationContext& c)
{
    // No variable is added here; just the defaults of two inherited ones change, to a dim grey of
    // 0.1 per channel.
    c.variableAttribute ("diffuse", "default", "{color={red=0.1,green=0.1,blue=0.1}}");
    c.variableAttribute ("volumetric", "default", "{color={red=0.1,green=0.1,blue=0.1}}");
}

AmbientLight::AmbientLight() = default;

// Ambient light needs no placement, so the shader is refreshed with the identity matrix and handed
// out whether or not one is set. The result is null when there is no shader object.
LightShader* AmbientLight::getLightShader()
{
    auto* s = shader.get();
    if (s != nullptr)
        updateLightShader (*s, glm::mat4 (1.0f));
    return s;
}

bool AmbientLight::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The comparison is by address, so it matches this light's own two members and not variables
    // of the same name elsewhere. The base class decides about the rest.
    if (variable == &placement || variable == &specular)
        return false;
    return StandardLight::isVariableVisible (variable, declarator);
}

//==============================================================================
void AttenuatedLight::declareVariables (qel::DeclarationContext& c)
{
    // The function takes a distance in metres and gives the share of light left there.
    c.variable (&AttenuatedLight::attenuation, "OwnedPointer(Function({input=PositiveMeters,output=Percentage}))", "attenuation",
                { { "default", "=> 'FalloffFunction(PositiveMeters) void" } });
}

AttenuatedLight::AttenuatedLight()
{
    // The base class constructors run before this class's members exist, so they cannot cover
    // them. For that reason each light class here that adds variables repeats this call in its own
    // constructor.
    qel::parentDeclaredMembers (*this);
}

Function* AttenuatedLight::getAttenuation() const
{
    return attenuation.get();
}

// The reach is the upper end of the distances the falloff function accepts: one defined over 0 to
// 10 m gives 10. A missing function, or one that reports no bounds, gives 0.
double AttenuatedLight::getInfluenceRadius()
{
    double lower = 0.0, upper = 0.0;
    if (auto* function = getAttenuation(); function != nullptr && function->getInputBounds (lower, upper))
        return upper;
    return 0.0;
}

// Besides the declared variables this accepts two other spellings and hands them to the falloff
// function already in place: a structure under "attenuation" is read as its "distance", and
// "attenuationPower" as its "exponent". An "attenuation" of another kind goes to the base class as
// usual.
bool AttenuatedLight::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The kind of the value tells the two meanings of "attenuation" apart: a plain set of
    // variables is the structure, while other kinds describe the function object itself.
    const bool structure = name == "attenuation" && importer.getCurrentKind() == qel::State::Type::variablesType;
    if (structure || name == "attenuationPower")
    {
        auto* function = getAttenuation();
        // The falloff's class is generated per input type: "FalloffFunction(PositiveMeters)".
        const auto className = function != nullptr ? function->getClass()->getName() : juce::String();
        // Other function classes need not have a distance or an exponent, so the value is refused
        // for them. With no function the name is empty and fails both tests, which also keeps the
        // call below from using a null pointer.
        if (className != "FalloffFunction" && ! className.startsWith ("FalloffFunction("))
            return false;
        return function->loadVariable (importer, structure ? "distance" : "exponent");
    }
    return StandardLight::loadVariable (importer, name);
}

// The point, spot, rectangular and projector lights call this each time their shader is requested,
// so an edited falloff reaches the shader at the next request.
void AttenuatedLight::fillAttenuation (AttenuatedLightShader& target)
{
    target.attenuation.set (getAttenuation(), true);
    target.influenceRadius.setValue (getInfluenceRadius());
}

//==============================================================================
void AreaLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AreaLight::renderLightMesh, "Boolean", "renderLightMesh", { { "default", "True" } });
    c.variable (&AreaLight::areaNoise, "Percentage", "areaNoise", { { "advanced", "True" } });
    c.variable (&AreaLight::areaNumSamples, "StrictlyPositiveInteger", "areaNumSamples", { { "default", "1" }, { "advanced", "True" } });
}

AreaLight::AreaLight()
{
    qel::parentDeclaredMembers (*this);
}

// The noise is clamped here, while the sample count goes through unchanged, since its declared
// type already demands at least 1.
void AreaLight::fillArea (AreaLightShader& target)
{
    target.areaNoise.setValue (clamp01 (areaNoise.getValue()));
    target.areaNumSamples.setValue (areaNumSamples.getValue());
}

//==============================================================================
void PointLight::declareVariables (qel::DeclarationContext& c)
{
    // The default map is uniform white, so a new point light shines equally in all directions.
    c.variable (&PointLight::directionalMap, "OwnedPointer(DirectionalMapGenerator)", "directionalMap",
                { { "default", "=> 'UniformDirectionalMapGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}" }, { "displayInElementTree", "True" } });
    c.variable (&PointLight::radius, "PositiveMeters", "radius", {});
}

PointLight::PointLight()
{
    qel::parentDeclaredMembers (*this);
}

// This is the reach counted from the centre of the sphere: a falloff that ends at 10 m around a
// sphere of 0.5 m gives 10.5 m.
double PointLight::getInfluenceRadius()
{
    return AreaLight::getInfluenceRadius() + radius.getValue();
}

// The map and the shader are both checked before anything is written. Null means that the light
// adds nothing at this request; GroupLight and ReferenceLight rely on that meaning.
LightShader* PointLight::getLightShader()
{
    auto* generator = directionalMap.get();
    auto* map = generator != nullptr ? generator->getDirectionalMap() : nullptr;
    auto* s = shader.get();
    if (map == nullptr || s == nullptr)
        return nullptr;
    fillAttenuation (*s);
    updateLightShader (*s, glm::mat4 (1.0f));
    fillArea (*s);
    s->radius.setValue (radius.getValue());
    s->map.set (map, true);
    return s;
}

void PointLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    Light::render (renderer, interpreter);
    auto* generator = directionalMap.get();
    // With the mesh switched off the generator is not asked for its map, and the null map ends the
    // method below.
    auto* map = renderLightMesh.getValue() && generator != nullptr ? generator->getDirectionalMap() : nullptr;
    auto* sphere = sphereShader.get();
    auto* resources = renderer.getStandardResources();
    if (map == nullptr || sphere == nullptr || resources == nullptr)
        return;
    auto* placed = getPlacement();
    const glm::mat4 m = getPlacementMatrix();
    sphere->map.set (map, true);
    // The inverse takes view space back to the light's own frame, so the map on the sphere turns
    // with the light. It must be computed before the placement is pushed further down: afterwards
    // getModelMatrix would already contain m and the placement would count twice.
    sphere->viewToLocalMatrix.setMatrix (glm::inverse (renderer.getViewMatrix() * renderer.getModelMatrix() * m));
    // Just the lower end is limited, so a level of 3 makes the sphere three times as intense; the
    // rectangle and projector pictures stop at 1.
    sphere->intensity.setValue (std::max (diffuse.level.getValue(), 0.0));

    renderer.enterCamera();
    renderer.pushDepthState (true, true);
    // When the shader is refused the sphere is skipped, but the depth state and camera are still
    // restored below. Each push in this method has its pop in reverse order.
    if (renderer.setFragmentColorShader (sphere, nullptr))
    {
        if (placed != nullptr)
            renderer.pushModelMatrix (m);
        const float r = (float) radius.getValue();
        // The scale is pushed after the placement and so applies to the sphere first, before it is
        // moved. A radius of 0 shrinks it to a point and nothing shows.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (r)));
        auto& geometry = resources->getSphere();
        juce::String message;
        // When the preparation fails the sphere is left out and the message is dropped; the
        // matrices pushed above are popped in either case. Front sides alone are drawn, so the
        // sphere does not show from inside.
        if (geometry.prepareRender (renderer, GeometryProperty::triangles, false, message))
            geometry.renderTriangles (renderer, SurfaceSide::front);
        renderer.popModelMatrix();
        if (placed != nullptr)
            renderer.popModelMatrix();
        renderer.endFragmentColorShader();
    }
    renderer.popDepthState();
    renderer.exitCamera();
}

void PointLight::renderHelpers (GraphicsRenderer& renderer, bool full)
{
    if (! full)
        return;
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    if (setHelperColour (renderer, *this))
    {
        // The circles mark the full reach, sphere radius included, and not the size of the sphere
        // that is drawn. One lies in each of the three axis planes.
        const float r = (float) getInfluenceRadius();
        const glm::vec3 origin (0.0f), x (r, 0.0f, 0.0f), y (0.0f, r, 0.0f), z (0.0f, 0.0f, r);
        renderer.renderPoint (origin, 15.0f);
        renderer.renderArc (origin, x, y, 0.0f, twoPi);
        renderer.renderArc (origin, x, z, 0.0f, twoPi);
        renderer.renderArc (origin, y, z, 0.0f, twoPi);
        renderer.endFragmentColorShader();
    }
    if (placed != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void SpotLight::declareVariables (qel::DeclarationContext& c)
{
    // The input is the angle away from the light's axis. The default falls off between 0 and 25
    // degrees, so the whole cone opens by 50 degrees.
    c.variable (&SpotLight::radialAttenuation, "OwnedPointer(Function({input=PositiveAngle,output=Percentage}))", "radialAttenuation",
                { { "default", "=> 'FalloffFunction(PositiveAngle) {exponent = 0.5, interval = {center=\"12.5 deg\",size=\"25 deg\",begin=0.0,end=\"25 deg\"}}" } });
    c.variable (&SpotLight::color, "Color", "color", { { "default", "{red=1., green=1., blue=1.}" } });
    c.variable (&SpotLight::backgroundColor, "Color", "backgroundColor", {});
    // Edits inside the placement count as changes of the light.
    c.variableAttribute ("placement", "propagateChildrenChanges", "True");
}

SpotLight::SpotLight()
{
    qel::parentDeclaredMembers (*this);
}

// The spot's look lives in a map built from the two colours and the radial falloff. These are
// copied into the map before it is given to the shader, while the fall-off with distance goes to
// the shader directly.
LightShader* SpotLight::getLightShader()
{
    auto* s = shader.get();
    if (s == nullptr)
        return nullptr;
    if (auto* map = spotMap.get())
    {
        // Alpha is fixed at 1 for both colours, so the alpha of the light's own variables has no
        // effect.
        map->backgroundColor.setRGBA (backgroundColor.getRed(), backgroundColor.getGreen(), backgroundColor.getBlue(), 1.0);
        map->color.setRGBA (color.getRed(), color.getGreen(), color.getBlue(), 1.0);
        map->radialAttenuation.set (radialAttenuation.get(), true);
    }
    s->map.set (spotMap.get(), true);
    fillAttenuation (*s);
    updateLightShader (*s, glm::mat4 (1.0f));
    return s;
}

// The cone has its tip at the light and opens along the negative z axis. Its length is the end of
// the distance falloff and its half-angle the end of the radial one, in radians: 10 m and 25
// degrees (0.436) give an end radius of tan(0.436) * 10, about 4.66 m. Without intervals it falls
// back to 1 m and 0.69 radians.
void SpotLight::computeHelperCone (Cylinder& cone) const
{
    auto* self = const_cast<SpotLight*> (this);
    const double d = findIntervalEnd (self->getAttenuation(), 1.0);
    const double e = findIntervalEnd (radialAttenuation.get(), 0.69);
    cone.center1.setValue (0.0, 0.0, 0.0);
    cone.radius1.setValue (0.0);
    cone.center2.setValue (0.0, 0.0, -d);
    // Past 90 degrees the tangent turns negative, for instance -5.67 at 100 degrees, and the
    // radius is then held at 0.
    cone.radius2.setValue (std::max (std::tan (e) * d, 0.0));
}

void SpotLight::renderHelpers (GraphicsRenderer& renderer, bool full)
{
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    // The icon is drawn in both modes so that the light can be found and picked; the cone is added
    // just for full helpers.
    if (auto* resources = renderer.getStandardResources())
        renderClassHelperMesh (renderer, getClass(), &resources->getWhiteColorizer());
    if (full && setHelperColour (renderer, *this))
    {
        Cylinder cone;
        computeHelperCone (cone);
        cone.render (renderer);
        renderer.endFragmentColorShader();
    }
    if (placed != nullptr)
        renderer.popModelMatrix();
}

// The matrix is filled in even when no mesh is found, so that the box test can still be placed.
Geometry* SpotLight::getHitTestGeometry (glm::mat4& matrix)
{
    matrix = getPlacementMatrix();
    return getClassHelperMesh (getClass());
}

bool SpotLight::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    return hitTestIcon (*this, ray, hit);
}

//==============================================================================
void RectangularLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RectangularLight::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'UniformLayerGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}" }, { "displayInElementTree", "True" } });
    c.variable (&RectangularLight::size, "Size2d(PositiveMeters)", "size", { { "default", "{width=1.0, height=1.0}" } });
    c.variable (&RectangularLight::side, "SurfaceSide", "side", { { "default", "\"front\"" } });
    c.variable (&RectangularLight::verticalViewingAngle, "Interval(Angle)", "verticalViewingAngle",
                { { "default", "{begin=\"-30 deg\", end=\"30 deg\", center = 0.0, size = \"60 deg\"}" } });
    c.variable (&RectangularLight::horizontalViewingAngle, "Interval(Angle)", "horizontalViewingAngle",
                { { "default", "{begin=\"-30 deg\", end=\"30 deg\", center = 0.0, size = \"60 deg\"}" } });
}

RectangularLight::RectangularLight()
{
    qel::parentDeclaredMembers (*this);
    // The members get the same parametric classes that the declarations above name, looked up at
    // run time. When a name is not found, the member keeps the class it was built with.
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        size.setClass (sizeClass);
    if (auto* angleClass = qel::findClassByName ("Interval(Angle)"))
    {
        verticalViewingAngle.setClass (angleClass);
        horizontalViewingAngle.setClass (angleClass);
    }
}

// This leads from canvas coordinates, with the origin in the top left corner and y pointing down,
// to the light's frame, with the origin in the middle and y pointing up. For a 2 x 1 light, (0, 0)
// goes to (-1, 0.5) and (2, 1) to (1, -0.5).
glm::mat4 RectangularLight::getCanvasMatrix() const
{
    const float w = (float) size.getWidth(), h = (float) size.getHeight();
    // glm takes columns, so the last vector is the translation. One axis alone is negated, which
    // makes this a mirroring and reverses the winding of triangles drawn through it.
    return { glm::vec4 (1.0f, 0.0f, 0.0f, 0.0f), glm::vec4 (0.0f, -1.0f, 0.0f, 0.0f), glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f), glm::vec4 (-w / 2.0f, h / 2.0f, 0.0f, 1.0f) };
}

Canvas* RectangularLight::getProjectedCanvas()
{
    return generator.get();
}

void RectangularLight::preUpdate (FrameInformation& frame)
{
    // The resolution choice named "Generator Resolution" is refreshed from the generator at each
    // update, ahead of the base class's own work.
    if (auto* s = shader.get())
        s->shadowParameters.resolution.inheritFromCanvas ("Generator Resolution", generator.get());
    AreaLight::preUpdate (frame);
}

LightShader* RectangularLight::getLightShader()
{
    auto* layer = generator.get();
    auto* texture = layer != nullptr ? layer->getTexture() : nullptr;
    auto* s = shader.get();
    if (texture == nullptr || s == nullptr)
        return nullptr;
    fillAttenuation (*s);
    // The canvas matrix takes the place of the identity that the other lights pass, because this
    // shader works in the rectangle's canvas coordinates.
    updateLightShader (*s, getCanvasMatrix());
    fillArea (*s);
    size.copyTo (s->size);
    s->texture.set (texture, true);
    side.copyTo (s->side);
    // The shader wants the middle and the half-width instead of both ends: -10 to 50 degrees
    // becomes 20 and 30, and the default of -30 to 30 becomes 0 and 30.
    s->horizontalViewingAngle.setValue (horizontalViewingAngle.getCenter(), horizontalViewingAngle.getSize() / 2.0);
    s->verticalViewingAngle.setValue (verticalViewingAngle.getCenter(), verticalViewingAngle.getSize() / 2.0);
    return s;
}

void RectangularLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    Light::render (renderer, interpreter);
    auto* layer = renderLightMesh.getValue() ? generator.get() : nullptr;
    auto* texture = layer != nullptr ? layer->getTexture() : nullptr;
    auto* resources = renderer.getStandardResources();
    if (texture == nullptr || resources == nullptr)
        return;
    auto* placed = getPlacement();
    renderer.enterCamera();
    renderer.pushDepthState (true, true);
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    // The scale acts first and stretches the unit square to the light's size; the canvas matrix
    // then centres and flips it. On a 2 x 1 light the corner (1, 1) becomes (2, 1) and ends at (1,
    // -0.5).
    renderer.pushModelMatrix (getCanvasMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) size.getWidth(), (float) size.getHeight(), 1.0f)));
    auto* textureShader = resources->getTextureShader (texture, (float) clamp01 (diffuse.level.getValue()));
    if (renderer.setFragmentColorShader (textureShader, nullptr))
    {
        auto& quad = resources->getGrid1();
        juce::String message;
        // The quad is drawn for the side chosen on the light, so the visible face follows the same
        // setting that the shader receives.
        if (quad.prepareRender (renderer, GeometryProperty::triangles, false, message))
            quad.renderTriangles (renderer, (SurfaceSide::Value) side.getValue());
        renderer.endFragmentColorShader();
    }
    renderer.popModelMatrix();
    if (placed != nullptr)
        renderer.popModelMatrix();
    renderer.popDepthState();
    renderer.exitCamera();
}

void RectangularLight::renderHelpers (GraphicsRenderer& renderer, bool full)
{
    if (! full)
        return;
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    if (setHelperColour (renderer, *this))
    {
        // These are the same matrices as in render, so the outline falls exactly on the edge of
        // the lit rectangle. A change to one needs the same change in the other.
        renderer.pushModelMatrix (getCanvasMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) size.getWidth(), (float) size.getHeight(), 1.0f)));
        const glm::vec3 a (0.0f, 0.0f, 0.0f), b (1.0f, 0.0f, 0.0f), c (1.0f, 1.0f, 0.0f), d (0.0f, 1.0f, 0.0f);
        renderer.renderLine (a, b);
        renderer.renderLine (b, c);
        renderer.renderLine (c, d);
        renderer.renderLine (d, a);
        renderer.renderLine (a, c);
        renderer.renderLine (b, d);
        // This line starts in the middle of the rectangle and runs along z. The z scale is 1, so
        // it is one unit long whatever the size of the light.
        renderer.renderLine ({ 0.5f, 0.5f, 0.0f }, { 0.5f, 0.5f, 1.0f });
        renderer.popModelMatrix();
        renderer.endFragmentColorShader();
    }
    if (placed != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void ProjectorLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ProjectorLight::shadowParameters, "ShadowParameters", "shadowParameters", {});
    // The default frustum reaches from 0.01 to 10 m; postUpdate replaces both distances when they
    // are set to automatic.
    c.variable (&ProjectorLight::frustum, "OwnedPointer(Frustum)", "frustum",
                { { "default", "=> 'FieldOfViewPerspectiveFrustum {near=0.01, far=10.0, customAspectRatio = { enabled = True} }" } });
    c.variable (&ProjectorLight::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'UniformLayerGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}" }, { "displayInElementTree", "True" } });
    c.variable (&ProjectorLight::renderProjectorMatrix, "Boolean", "renderProjectorMatrix", {});
    // Edits inside the attenuation function count as changes of the light.
    c.variableAttribute ("attenuation", "propagateChildrenChanges", "True");
}

ProjectorLight::ProjectorLight()
{
    qel::parentDeclaredMembers (*this);
}

// Read from right to left, the frustum projects a point in the light's frame and the inverse
// window matrix then adapts the result. Both the shader's lookups and the picture in render use
// this matrix, so they agree on where the image falls. Without a frustum it is the identity.
glm::mat4 ProjectorLight::getLightMatrix()
{
    auto* f = frustum.get();
    return f != nullptr ? ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * f->getProjectionMatrix() : glm::mat4 (1.0f);
}

double ProjectorLight::getInfluenceRadius()
{
    // The frustum ends the light at its far plane, so that distance is used even when the falloff
    // function reaches further. The function counts just when there is no frustum.
    if (auto* f = frustum.get())
        return f->clippingDistances.getFar();
    return AttenuatedLight::getInfluenceRadius();
}

Canvas* ProjectorLight::getProjectedCanvas()
{
    return generator.get();
}

void ProjectorLight::preUpdate (FrameInformation& frame)
{
    shadowParameters.resolution.inheritFromCanvas ("Generator Resolution", generator.get());
    AttenuatedLight::preUpdate (frame);
}

// Automatic clipping distances follow the falloff function: a reach of 25 m gives far 25 and near
// 0.025. A reach of 0.5 m would give a near of 0.0005, which is raised to 0.001, since a near
// plane too close to zero ruins depth precision.
void ProjectorLight::postUpdate (FrameInformation& frame)
{
    auto* f = frustum.get();
    auto* function = getAttenuation();
    double lower = 0.0, upper = 0.0;
    if (f != nullptr && function != nullptr && f->clippingDistances.automatic.getValue() && function->getInputBounds (lower, upper))
    {
        // A function without an end reports the largest double, which no projection can use, so
        // 100 takes its place.
        const double far = upper == std::numeric_limits<double>::max() ? 100.0 : upper;
        const double near = std::max (far / 1000.0, 0.001);
        // The transaction covers the rest of this block, so it has to exist before the distances
        // are changed. The new values are derived from the falloff and are no edit by the user.
        qel::VolatileTransactionBuilder unrecorded (*this);
        f->clippingDistances.setBeginEnd (near, far);
    }
    AttenuatedLight::postUpdate (frame);
}

bool ProjectorLight::preload()
{
    // The depth renderer needs the graphics context, so it is set up here and not in the
    // constructor. The unload method releases it again before the base class unloads.
    depthRenderer.initialize (getGraphicsContext(), this, getDisplayName (-1) + " Depth", false);
    AttenuatedLight::preload();
    return true;
}

void ProjectorLight::unload()
{
    depthRenderer.release();
    AttenuatedLight::unload();
}

DepthMap* ProjectorLight::updateDepthMap()
{
    return produceDepthMap (depthRenderer, *this, shadowParameters);
}

// The texture and the shader are tested first, so that no depth map is rendered for a light that
// cannot shade. The depth map may thus be redrawn as part of a shader request.
LightShader* ProjectorLight::getLightShader()
{
    auto* layer = generator.get();
    auto* texture = layer != nullptr ? layer->getTexture() : nullptr;
    auto* s = shader.get();
    if (texture == nullptr || s == nullptr)
        return nullptr;
    s->colorTexture.set (texture, true);
    s->depthMap.set (updateDepthMap(), true);
    auto* f = frustum.get();
    // The near plane has to come from the same frustum as the matrix below, because the stored
    // depths depend on both. Without a frustum it is 0.
    s->nearPlane.setValue (f != nullptr ? f->clippingDistances.getNear() : 0.0);
    fillAttenuation (*s);
    updateLightShader (*s, glm::mat4 (1.0f));
    s->frustumMatrix.setMatrix (getLightMatrix());
    shadowParameters.copyTo (s->shadowParameters);
    return s;
}

void ProjectorLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    Light::render (renderer, interpreter);
    auto* layer = renderProjectorMatrix.getValue() ? generator.get() : nullptr;
    auto* texture = layer != nullptr ? layer->getTexture() : nullptr;
    if (texture == nullptr)
        return;
    auto* placed = getPlacement();
    auto* f = frustum.get();
    renderer.enterCamera();
    renderer.pushDepthState (true, true);
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    // The inverse projection carries the picture from projected space back to the light's frame,
    // where it appears inside the frustum. It is skipped without a frustum, and its pop below is
    // skipped under the same condition.
    if (f != nullptr)
        renderer.pushModelMatrix (glm::inverse (getLightMatrix()));
    // Pushed last, this acts first: the picture is moved to depth -1 in projected space before the
    // inverse projection places it in the scene.
    renderer.pushModelMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.0f, -1.0f)));
    renderer.renderTexture (texture, (float) clamp01 (diffuse.level.getValue()));
    renderer.popModelMatrix();
    if (f != nullptr)
        renderer.popModelMatrix();
    if (placed != nullptr)
        renderer.popModelMatrix();
    renderer.popDepthState();
    renderer.exitCamera();
}

void ProjectorLight::renderHelpers (GraphicsRenderer& renderer, bool full)
{
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    if (auto* resources = renderer.getStandardResources())
        renderClassHelperMesh (renderer, getClass(), &resources->getWhiteColorizer());
    // The frustum outline needs no colour set here; its helper drawing is called directly, unlike
    // the cone of the spot light.
    if (full)
        if (auto* f = frustum.get())
            f->renderMappingHelpers (renderer);
    if (placed != nullptr)
        renderer.popModelMatrix();
}

Geometry* ProjectorLight::getHitTestGeometry (glm::mat4& matrix)
{
    matrix = getPlacementMatrix();
    return getClassHelperMesh (getClass());
}

bool ProjectorLight::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    return hitTestIcon (*this, ray, hit);
}

// As a canvas the light has no size of its own; getResolution and getAspectRatio answer with a
// fixed 1024 x 1024 square, independent of the generator.
glm::vec2 ProjectorLight::getSize() const
{
    return { 0.0f, 0.0f };
}

glm::vec2 ProjectorLight::getResolution() const
{
    return { 1024.0f, 1024.0f };
}

float ProjectorLight::getAspectRatio() const
{
    return 1.0f;
}

// The argument is ignored: any object that asks gets the light itself as its canvas, and
// getCanvasOfDescendant answers in the same way.
Canvas* ProjectorLight::getCanvasOf (qel::Object*)
{
    return this;
}

Canvas* ProjectorLight::getCanvasOfDescendant (qel::Object*)
{
    return this;
}

//==============================================================================
void DirectionalLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalLight::shadowParameters, "ShadowParameters", "shadowParameters", { { "default", "{ resolution = {width=2048, height=2048, preset=\"custom\"}}" } });
    c.variable (&DirectionalLight::sceneBoundingBox, "DirectionalLightBoundingBox", "sceneBoundingBox", { { "advanced", "True" } });
}

DirectionalLight::DirectionalLight()
{
    qel::parentDeclaredMembers (*this);
    // This repeats the default declared for shadowParameters above, so the two must be changed
    // together.
    shadowParameters.resolution.setSize (2048, 2048, false);
}

glm::mat4 DirectionalLight::getLightMatrix()
{
    // The centre of the scene box is moved to the origin before projecting, because the box's
    // frustum is built around the origin. With a centre of (0, 0, -5), the point (0, 0, -5) lands
    // on (0, 0, 0).
    const glm::mat4 toCentre = glm::translate (glm::mat4 (1.0f), -sceneBoundingBox.center.getVector());
    return ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * sceneBoundingBox.frustum.getProjectionMatrix() * toCentre;
}

// The direction of this light comes from its placement alone, so a light without one is reported
// as an error here and gives no shader in getLightShader.
bool DirectionalLight::checkValidity (qel::SuccessStatus& result)
{
    if (getPlacement() == nullptr)
    {
        result.setError ("Light has no placement");
        return false;
    }
    return StandardLight::checkValidity (result);
}

// Two names beyond the declared variables are accepted: "direction" is converted into a placement,
// and "frustum" is passed on to the scene bounding box that holds it.
bool DirectionalLight::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "direction")
    {
        Direction3d direction;
        if (! importer.importObject (direction))
            return false;
        const float phi = (float) direction.phi.getValue(), theta = (float) direction.theta.getValue();
        // The angles are taken as radians around the x and y axes, with no roll around the light's
        // own axis: phi tilts the light and theta turns it.
        const glm::quat rotation (glm::vec3 (phi, theta, 0.0f));
        auto* placementClass = qel::findClassByName ("PositionOrientation3dPlacement");
        auto* newPlacement = placementClass != nullptr ? qel::dynamicCast<Placement3d> (placementClass->createObject (nullptr)) : nullptr;
        if (newPlacement == nullptr)
            return false;
        // The matrix is a pure rotation, so the new placement sits at the origin. It replaces the
        // old one just after every step has succeeded; a failed import returns earlier and leaves
        // the placement as it was.
        newPlacement->setMatrix (glm::mat4_cast (rotation));
        placement.set (newPlacement, true);
        return true;
    }
    if (name == "frustum")
        return sceneBoundingBox.loadVariable (importer, "frustum");
    return StandardLight::loadVariable (importer, name);
}

bool DirectionalLight::preload()
{
    depthRenderer.initialize (getGraphicsContext(), this, getDisplayName (-1) + " Depth", false);
    StandardLight::preload();
    return true;
}

void DirectionalLight::unload()
{
    depthRenderer.release();
    StandardLight::unload();
}

DepthMap* DirectionalLight::updateDepthMap()
{
    return produceDepthMap (depthRenderer, *this, shadowParameters);
}

LightShader* DirectionalLight::getLightShader()
{
    auto* s = shader.get();
    if (getPlacement() == nullptr || s == nullptr)
        return nullptr;
    // The box is fitted before anything reads it: the near plane and the matrix below come from
    // it, and the depth map must be made with the same values. Fitting later would shade this
    // frame with the bounds of an earlier one.
    sceneBoundingBox.fitToScene (*this);
    s->depthMap.set (updateDepthMap(), true);
    s->nearPlane.setValue (sceneBoundingBox.frustum.clippingDistances.getNear());
    s->frustumMatrix.setMatrix (getLightMatrix());
    updateLightShader (*s, glm::mat4 (1.0f));
    shadowParameters.copyTo (s->shadowParameters);
    return s;
}

void DirectionalLight::renderHelpers (GraphicsRenderer& renderer, bool full)
{
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    if (auto* resources = renderer.getStandardResources())
    {
        // The icon is scaled evenly by the depth of the scene box, so it grows with the scene: a
        // depth of 20 draws it 20 times as large.
        const float depth = (float) sceneBoundingBox.size.getZ();
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (depth)));
        renderClassHelperMesh (renderer, getClass(), resources->getUniformColorizer ({ 0.9f, 0.9f, 0.9f, 0.9f }));
        renderer.popModelMatrix();
    }
    // The box's frustum shows on request, and also whenever the box is set by hand, since its
    // limits then matter to the user.
    if (full && (sceneBoundingBox.display.getValue() || ! sceneBoundingBox.automatic.getValue()))
    {
        // This undoes the shift to the centre made in getLightMatrix, so the frustum is drawn
        // around the scene and not around the light.
        renderer.pushModelMatrix (glm::translate (glm::mat4 (1.0f), sceneBoundingBox.center.getVector()));
        sceneBoundingBox.frustum.renderMappingHelpers (renderer);
        renderer.popModelMatrix();
    }
    if (placed != nullptr)
        renderer.popModelMatrix();
}

Geometry* DirectionalLight::getHitTestGeometry (glm::mat4& matrix)
{
    matrix = getPlacementMatrix();
    return getClassHelperMesh (getClass());
}

bool DirectionalLight::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    return hitTestIcon (*this, ray, hit);
}

BoundingSphere DirectionalLight::getBoundingSphere()
{
    // The light acts everywhere and has no extent of its own, so a fixed sphere of radius 0.5
    // around its origin is given, whatever the scene box holds.
    return BoundingSphere (glm::vec3 (0.0f), 0.5f);
}

void DirectionalLight::renderBoundingBox (GraphicsRenderer&, const glm::vec4&, bool) {}

//==============================================================================
void GroupLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupLight::lights, "OwnedVector(Light)", "lights", {});
}

GroupLight::GroupLight()
{
    qel::parentDeclaredMembers (*this);
}

// The body runs before the members are destroyed, so the list lets go of the child lights' shaders
// while those lights still exist.
GroupLight::~GroupLight()
{
    shader.lights.clear (false);
}

// The active children's shaders are gathered into one shader that belongs to the group, so the
// caller handles a group like a single light. Empty slots, inactive lights and lights that return
// null are left out, and null is returned when none remain. Groups may contain groups, as the call
// is the same for each kind of light.
LightShader* GroupLight::getLightShader()
{
    std::vector<LightShader*> collected;
    for (int i = 0; i < lights.size(); ++i)
        if (auto* light = lights.get (i); light != nullptr && isActivationOn (*light))
            if (auto* s = light->getLightShader())
                collected.push_back (s);
    if (collected.empty())
        return nullptr;
    shader.intensity.setValue (clamp01 (intensity.getValue()));
    // The list is rebuilt at each request. Without this, a second request for three lights would
    // leave six entries and light the scene twice.
    shader.lights.clear (true);
    for (auto* s : collected)
        shader.lights.add (s, true, true);
    return &shader;
}

void GroupLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    Light::render (renderer, interpreter);
    // The children are drawn just in a 3D colour pass, so their light meshes leave no trace in
    // depth maps.
    if (! interpreter.drawsLayersIn3d() || interpreter.isDepthOnly())
        return;
    auto* placed = getPlacement();
    if (placed != nullptr)
        renderer.pushModelMatrix (placed->getMatrix());
    // The group's placement is already on the matrix stack, so each child is drawn relative to the
    // group. The same activation test as in getLightShader keeps what is seen in step with what
    // shines.
    for (int i = 0; i < lights.size(); ++i)
        if (auto* light = lights.get (i); light != nullptr && isActivationOn (*light))
            light->render (renderer, interpreter);
    if (placed != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void ReferenceLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceLight::referencer, "Referencer(Light)", "referencer", {});
}

ReferenceLight::ReferenceLight()
{
    qel::parentDeclaredMembers (*this);
}

LightShader* ReferenceLight::getLightShader()
{
    auto* s = shader.get();
    // The shader is tested first, so the reference is not acquired when the result could not be
    // used; each successful acquire needs its release.
    auto* referenced = s != nullptr ? referencer.acquire (true) : nullptr;
    if (referenced == nullptr)
        return nullptr;
    auto* target = referenced->getLightShader();
    // The release comes before the test of the target, so it takes place on both ways out.
    referencer.releaseReferencedElement();
    if (target == nullptr)
        return nullptr;
    // The reference has its own intensity on top of that of the light it points to, held between 0
    // and 1.
    s->intensity.setValue (clamp01 (intensity.getValue()));
    s->light.set (target, true);
    return s;
}

void ReferenceLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    if (interpreter.drawsLayersIn3d() && ! interpreter.isDepthOnly())
    {
        if (auto* referenced = referencer.acquire (true))
        {
            auto* placed = getPlacement();
            if (placed != nullptr)
                renderer.pushModelMatrix (placed->getMatrix());
            // The pre-pass has to run before the referenced light is drawn, and after the
            // placement is pushed, so that it gets the matrix under which the light will appear
            // here.
            runRenderablePrePass (*referenced, renderer.getModelMatrix());
            referenced->render (renderer, interpreter);
            if (placed != nullptr)
                renderer.popModelMatrix();
            referencer.releaseReferencedElement();
        }
    }
    // The light's own rendering comes last and does not depend on the reference: it also runs in
    // depth passes and when nothing is referenced.
    Light::render (renderer, interpreter);
}

} // namespace vimor
