// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace vimor
{
namespace projectorLight
{
// Each setter leaves the shader as it is when it has no variable of that name and kind.
void setReal (qel::Object& object, const char* name, double value)
{
    if (auto* real = qel::dynamicCast<qel::Real> (object.findVariable (name)))
        real->setValue (value);
}

void setMatrix (qel::Object& object, const char* name, const glm::mat4& matrix)
{
    if (auto* m = qel::dynamicCast<graphics::Matrix4d> (object.findVariable (name)))
        m->setMatrix (matrix);
}

void setPointer (qel::Object& object, const char* name, qel::Object* target)
{
    // The variable can hold its target weakly or shared, so one lookup is tried against both
    // kinds. A null target is passed on like any other, which is how a texture or depth map of an
    // earlier call gets replaced.
    auto* variable = object.findVariable (name);
    if (auto* weak = qel::dynamicCast<qel::ObjectWeakPointer> (variable))
        weak->set (target, true);
    else if (auto* shared = qel::dynamicCast<qel::ObjectSharedPointer> (variable))
        shared->set (target, true);
}

qel::Object* createByClassName (const juce::String& name)
{
    // An unknown class name gives null instead of failing, so callers must test the result before
    // they use it.
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? cls->createObject (nullptr) : nullptr;
}
} // namespace projectorLight

//==============================================================================
void VideoProjector::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "=> 'PositionOrientation3dPlacement {orientation = {order = \"zxy\"}}");
    c.variable (&VideoProjector::optics, "VideoProjectorFrustum", "optics");
    c.variable (&VideoProjector::luminance, "VideoProjectorLuminance", "luminance");
    c.variable (&VideoProjector::processor, "ProcessorCompo", "processor", { { "excludeFromPresets", "True" }, { "displayInElementTree", "True" } });
    // This default and the values set in the constructor describe the same mirror, once as text
    // and once in code, so a change to one has to be made in the other.
    c.variable (&VideoProjector::mirror, "Option(PositionOrientation3dPlacement)", "mirror",
                { { "default", "{ value = {position = {z = -0.1}, orientation = {x=\"-30 deg\"}}}" } });
}

VideoProjector::VideoProjector()
{
    qel::parentDeclaredMembers (*this);
    if (auto* m = mirror.get())
    {
        // The angle below is -30 degrees in radians, -30 × π / 180 = -0.5236, matching the "-30
        // deg" of the declared default.
        m->position.setValue (0.0, 0.0, -0.1, false);
        m->orientation.getAngle (0).setValue (-0.5235987755982988, false);
    }
}

VideoProjector::~VideoProjector()
{
    // The shader goes first because getLightShader made it point to the attenuation function.
    lightShader.reset();
    attenuation.reset();
}

//==============================================================================
glm::mat4 VideoProjector::getMirrorMatrix()
{
    // An option can hold a placement and still be switched off, so both tests are needed: a
    // disabled mirror must leave the projection unfolded.
    auto* m = mirror.get();
    if (! mirror.isEnabled() || m == nullptr)
        return glm::mat4 (1.0f);
    // The reflection in the mirror plane: directions lose twice their normal part, and the
    // projector's origin goes to its image behind the plane.
    const glm::dmat4 placement (m->getMatrix());
    // The mirror's normal is the y axis of its placement. The fourth component 0 keeps the
    // translation out, and normalizing removes any scale, which the reflection formula below
    // depends on.
    const glm::dvec3 n = glm::normalize (glm::dvec3 (placement * glm::dvec4 (0.0, 1.0, 0.0, 0.0)));
    const glm::dvec3 p0 (placement[3]);
    glm::dmat4 reflection (1.0);
    // Builds I - 2·n·nᵀ in the upper 3×3 part. That matrix is symmetric, so glm's column-first
    // indexing gives the same result as row-first would.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            reflection[column][row] -= 2.0 * n[column] * n[row];
    // The origin moves by twice its signed distance to the plane, along the normal. With n = (0,
    // 0.6, 0.8) and p0 = (0, 0, -1), the dot product is -0.8 and the origin lands at -1.6·n = (0,
    // -0.96, -1.28).
    reflection[3] = glm::dvec4 (2.0 * glm::dot (p0, n) * n, 1.0);
    return glm::mat4 (reflection);
}

glm::mat4 VideoProjector::getMirroredFrame()
{
    auto* m = mirror.get();
    if (! mirror.isEnabled() || m == nullptr)
        return glm::mat4 (1.0f);
    // Dividing the mirror's placement out on the left means that a caller who has already pushed
    // that placement gets exactly getMirrorMatrix once this is pushed on top, which is how
    // renderOpticsHelpers uses it.
    return glm::mat4 (glm::inverse (glm::dmat4 (m->getMatrix())) * glm::dmat4 (getMirrorMatrix()));
}

VideoProjector::MirrorReflection VideoProjector::reflectOnMirror (const glm::vec3& direction)
{
    MirrorReflection result;
    result.direction = direction;
    // Only the presence of a placement counts here, not whether the option is enabled. Without one
    // the direction comes back unchanged and hits stays false.
    auto* m = mirror.get();
    if (m == nullptr)
        return result;
    const glm::mat4 placement = m->getMatrix();
    const glm::vec3 p0 (placement[3]);
    glm::vec3 n = glm::normalize (glm::vec3 (placement * glm::vec4 (0.0f, 1.0f, 0.0f, 0.0f)));
    // Turns the normal towards positive z, back to the projector, which looks along -z. The sign
    // cancels in both results, since n enters each of them twice.
    if (n.z < 0.0f)
        n = -n;
    // For direction (0, 0, -1), n = (0, 0.6, 0.8) and p0 = (0, 0, -0.1), along is -0.8 and the
    // reflected direction is (0, 0, -1) + 1.6·n = (0, 0.96, 0.28).
    const float along = glm::dot (direction, n);
    result.direction = direction - 2.0f * along * n;
    if (along != 0.0f)
    {
        // Solves dot (s·direction, n) = dot (p0, n) for s. In the example above s = -0.08 / -0.8 =
        // 0.1, so the hit is (0, 0, -0.1). A negative s is accepted too: the point then lies
        // behind the projector on the same line, and hits is still true.
        result.hitPoint = direction * (glm::dot (p0, n) / along);
        result.hits = true;
    }
    return result;
}

glm::mat4 VideoProjector::getViewMatrix()
{
    // A reflection is its own inverse, so without a placement the mirror matrix can be returned
    // directly as the view.
    const glm::mat4 frame = getMirrorMatrix();
    if (getPlacement() == nullptr)
        return frame;
    return glm::inverse (worldMatrix.getMatrix() * frame);
}

glm::mat4 VideoProjector::getViewMatrixFor (PlacementsState& state)
{
    if (getPlacement() == nullptr)
        return glm::mat4 (1.0f);
    if (PlacementsState::findPlacementState (*this) != nullptr)
        if (auto* recorded = state.find (this))
            return glm::inverse (computeWorldMatrix (recorded));
    return getViewMatrix();
}

Texture* VideoProjector::getInputTexture (VideoRasterizerCache& cache)
{
    return cache.getRasterizedTexture (&processor.rasterizer, false, false);
}

DepthMap* VideoProjector::getDepthMap()
{
    return depthRenderer.getDepthMap (this, processor.getResolution());
}

double VideoProjector::computeLightLevel (double maximumIllumination)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // values, before the division below.
    if (! (maximumIllumination > 0.0))
        return 0.0;
    // The aspect ratio from the resolution in double precision, when it has one.
    const glm::vec2 resolution = processor.getResolution();
    // A resolution without height would divide by zero, so the processor's own aspect ratio stands
    // in for it.
    const double aspect = resolution.y > 0.0f ? (double) resolution.x / (double) resolution.y : (double) processor.getAspectRatio();
    const double t = optics.throwRatio.getValue();
    // At distance d the picture is d / t wide and d / (t × aspect) high, so its area is d² / (t² ×
    // aspect). Dividing the light by that area at d = 1 gives the factor t² × aspect. A throw
    // ratio of 2 at 1920 × 1080 gives 4 × 1.778 = 7.11, which then scales with intensity,
    // multiplier and opacity.
    return t * t * aspect * luminance.intensity.getValue() * luminance.intensityMultiplier.getValue() * processor.opacity.getValue() / maximumIllumination;
}

LightShader* VideoProjector::getLightShader (Texture* colorTexture, DepthMap* depthMap, double maximumIllumination)
{
    using namespace projectorLight;
    if (getPlacement() == nullptr)
        return nullptr;
    // The shader and its attenuation function are created on first use and kept. Each call
    // rewrites the same shader, so the returned pointer describes the latest call only and stays
    // owned by the projector.
    if (! lightShader)
        lightShader = createByClassName ("VideoProjectorLightShader");
    if (! attenuation)
        attenuation = createByClassName ("ConstantFunction({input=PositiveMeters,output=Percentage})");
    auto* shader = qel::dynamicCast<LightShader> (lightShader.get());
    if (shader == nullptr)
        return nullptr;

    // A constant 1 keeps the light from fading with distance; computeLightLevel sets its strength
    // instead.
    if (auto* function = attenuation.get())
        setReal (*function, "value", 1.0);
    setPointer (*shader, "attenuation", attenuation.get());
    // The light reaches as far as the optics' far clipping distance, so it ends where the depth
    // map ends.
    setReal (*shader, "influenceRadius", optics.clippingDistances.getFar());
    setPointer (*shader, "colorTexture", colorTexture);
    setPointer (*shader, "depthMap", depthMap);
    // Canvas space, as the depth pass renders it: x and y in [0, 1] downwards, z in [-1, 1].
    setMatrix (*shader, "frustumMatrix", ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * optics.getProjectionMatrix());
    // The mirror matrix is applied first, in the projector's own coordinates, and the world matrix
    // after it. The inverse of this product is what getViewMatrix returns, so light and depth pass
    // share one viewpoint.
    const glm::mat4 light = worldMatrix.getMatrix() * getMirrorMatrix();
    setMatrix (*shader, "lightWorldMatrix", light);
    setMatrix (*shader, "inverseLightWorldMatrix", glm::inverse (light));
    if (auto* shadow = shader->findVariable ("shadowParameters"))
    {
        setReal (*shadow, "intensity", 1.0);
        setReal (*shadow, "bias", optics.clippingDistances.getNear());
    }
    setReal (*shader, "contrast", (double) luminance.getContrast());
    if (auto* diffuse = qel::dynamicCast<graphics::Vector3d> (shader->findVariable ("diffuseColor")))
    {
        // The level goes equally into all three components, so the light is neutral and the colour
        // comes from colorTexture alone.
        const double level = computeLightLevel (maximumIllumination);
        diffuse->setValue (level, level, level);
    }
    return shader;
}

//==============================================================================
void VideoProjector::accept (ElementVisitor& visitor)
{
    visitor.visitVideoProjector (*this);
}

bool VideoProjector::recordsChangesAsWhole() const
{
    return true;
}

void VideoProjector::childChanged (qel::Object* child, qel::Object* origin)
{
    // This only files a request. The optics measure later, in their own postUpdate, so several
    // moves within a frame cost one measurement.
    if (child == &worldMatrix)
        optics.requestFocalDistanceUpdate();
    StageElement::childChanged (child, origin);
}

bool VideoProjector::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &mirror)
        return false;
    return StageElement::isVariableVisible (variable, declarator);
}

std::int64_t VideoProjector::computeContentVersion()
{
    // The subtraction relies on the base version counting the processor's changes and its content
    // version once each. If the base sum changes, this line has to follow.
    return StageElement::computeContentVersion() - (std::int64_t) processor.getNumChanges() - processor.getContentVersion();
}

void VideoProjector::postUpdate (FrameInformation& frame)
{
    // The camera is set before the base update so that it is in place when that update runs, and
    // the comparison avoids setting it again every frame.
    if (processor.currentCamera.get() != this)
        processor.currentCamera.set (this, true);
    StageElement::postUpdate (frame);
}

bool VideoProjector::preload()
{
    // Preloading can come before the first postUpdate, so the camera is bound here as well.
    if (processor.currentCamera.get() != this)
        processor.currentCamera.set (this, true);
    depthRenderer.initialize (getGraphicsContext(), this, getDisplayName (-1) + " Depth", false);
    StageElement::preload();
    return true;
}

void VideoProjector::unload()
{
    depthRenderer.release();
    StageElement::unload();
}

//==============================================================================
bool VideoProjector::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "focalDistance")
        return optics.loadVariable (importer, name);
    if (name == "videoTarget")
        return processor.load (importer);
    // When the older form is not recognised, the call returns false and the name falls through to
    // the base, which loads the processor in the usual way.
    if (name == "processor" && takeProcessorFromSetup (importer))
        return true;
    return StageElement::loadVariable (importer, name);
}

bool VideoProjector::takeProcessorFromSetup (qel::ObjectImporter& importer)
{
    // The older form names a composition of the set-up: {"" = "data", ...}, the address of an
    // object of the data service's space.
    auto* state = importer.getCurrentState();
    if (state == nullptr || state->getType() != qel::State::Type::variablesType || ! isDataServiceThread())
        return false;
    const auto& entries = state->getVariables();
    // The tests run from left to right: the empty list is ruled out before front() is used, and
    // the null value before its type and string are read.
    if (entries.empty() || entries.front().name.isNotEmpty() || entries.front().value == nullptr || entries.front().value->getType() != qel::State::Type::stringType || entries.front().value->getString() != "data")
        return false;

    qel::WeakPointer<ProcessorCompo> reference;
    reference.setParent (this);
    if (auto* cls = qel::findClassByName ("WeakPointer(ProcessorCompo)"))
        reference.setClass (cls);
    reference.load (importer);
    // The qualified call fetches the target as a plain object, and the cast then checks its class,
    // so an address that leads to something else gives null.
    auto* source = qel::dynamicCast<ProcessorCompo> (reference.ObjectWeakPointer::get());
    // The reference is cleared before the composition can be removed from the set-up; from here on
    // only the raw pointer source is used.
    reference.set (nullptr, false);
    auto* setup = qel::dynamicCast<Setup> (getParent());
    if (setup == nullptr)
        setup = findParentOfClass<Setup>();
    // Only a composition listed directly in this set-up is taken over. Otherwise nothing has been
    // copied or removed yet, and the projector's processor is unchanged.
    if (source == nullptr || setup == nullptr || setup->compos.indexOf (source) < 0)
        return false;

    // Just these four variables move to the projector's processor, each only if both sides have
    // it. Whatever else the composition holds is not carried over.
    for (const char* name : { "rasterizer", "tools", "renderables", "modifiers" })
    {
        auto* from = source->findVariable (name);
        auto* to = processor.findVariable (name);
        if (from != nullptr && to != nullptr)
            from->copyTo (*to);
    }
    // Removal has to follow the copying, as source may no longer exist afterwards.
    setup->compos.remove (source, true);
    return true;
}

//==============================================================================
void VideoProjector::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    StageElement::renderStageHelpers (renderer, parameters);
    if (! renderer.areHelpersDisplayed())
        return;
    // The optics and the mirror are placed in the projector's coordinates, so both are drawn under
    // its world matrix. The pop below must balance this push on every path.
    renderer.pushModelMatrix (worldMatrix.getMatrix());
    renderer.helper (&optics);
    if (auto* m = mirror.get(); m != nullptr && mirror.isEnabled())
        renderer.helper (m);
    renderer.popModelMatrix();
}

void VideoProjector::renderHelpers (GraphicsRenderer& renderer, bool selected)
{
    renderer.pushModelMatrix (getPlacementMatrix());
    auto* resources = renderer.getStandardResources();
    if (resources != nullptr)
        if (auto* mesh = resources->getStandardGeometry (getClass()))
            mesh->renderWithShader (renderer, &resources->getWhiteColorizer(), nullptr, GeometryProperty::lines, SurfaceSide::both);
    // Drawn before the pop, because the mirror and the optics are relative to the projector's
    // placement.
    if (selected)
        renderOpticsHelpers (renderer);
    renderer.popModelMatrix();
}

void VideoProjector::renderOpticsHelpers (GraphicsRenderer& renderer)
{
    auto* m = mirror.get();
    const bool mirrored = m != nullptr && mirror.isEnabled();
    if (mirrored)
    {
        renderer.pushModelMatrix (m->getMatrix());
        if (auto* resources = renderer.getStandardResources())
        {
            // The scale shrinks only the drawn plane to a tenth. It is popped at once so that the
            // optics' outline below keeps its true size.
            renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (0.1f)));
            resources->getPlane().renderWithShader (renderer, &resources->getWhiteColorizer(), nullptr, GeometryProperty::triangles, SurfaceSide::both);
            renderer.popModelMatrix();
        }
        // On top of the mirror's placement this yields the full reflection, so the outline starts
        // from the projector's image behind the mirror.
        renderer.pushModelMatrix (getMirroredFrame());
    }
    optics.renderMappingHelpers (renderer);
    if (mirrored)
    {
        // Two pops for the two pushes that are still open, the mirror's placement and the mirrored
        // frame.
        renderer.popModelMatrix();
        renderer.popModelMatrix();
    }
}

Geometry* VideoProjector::getHitTestGeometry (glm::mat4& matrix)
{
    // Matrix and mesh are the ones renderHelpers draws with, so a hit matches what is seen on
    // screen.
    matrix = getPlacementMatrix();
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr;
}

Canvas* VideoProjector::getCanvasOf (qel::Object*)
{
    return &processor;
}

Canvas* VideoProjector::getCanvasOfDescendant (qel::Object*)
{
    return &processor;
}

} // namespace vimor
