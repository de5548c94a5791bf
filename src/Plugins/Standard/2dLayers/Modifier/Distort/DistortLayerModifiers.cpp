// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortLayerModifiers.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"

#include <glm/vec4.hpp>

namespace vimor
{
namespace
{
// Default text for wrapModes, in the declaration syntax with one entry per side.
// RadialDistortionLayerModifier puts it in place of the inherited default.
constexpr const char* transparentSides = "{top = \"transparent\", bottom = \"transparent\", left = \"transparent\", right = \"transparent\"}";

// Writes an integer variable that is reached by name. An unknown name or a variable of another
// class is skipped silently, so the names passed in must match the owner's declared variables
// exactly.
void setInteger (qel::Object& owner, const char* name, int value)
{
    if (auto* integer = dynamic_cast<qel::Integer*> (owner.findVariable (name)))
        integer->setValue (value, true);
}
} // namespace

//==============================================================================
void Transform2dLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Transform2dLayerModifier::frame, "OwnedPointer(Placement2d)", "frame", { { "default", "=> 'Parametric2dPlacement void" } });
    c.variable (&Transform2dLayerModifier::wrapModes, "FrameWrapModes", "wrapModes",
                { { "default", "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}" } });
}

Transform2dLayerModifier::Transform2dLayerModifier()
{
    // Done in the body because frame exists only from here on; base constructors run before the
    // members of this class are built.
    qel::parentDeclaredMembers (*this);
}

Transform2dLayerModifier::~Transform2dLayerModifier()
{
    // The node must not point at the placement's transform once it is gone.
    getPositionTexture().transform.set (nullptr, false);
    frame.set (nullptr, false);
}

// An empty frame and an object that is not a Placement2d both give null, so callers need a single
// test.
Placement2d* Transform2dLayerModifier::getPlacement() const
{
    return dynamic_cast<Placement2d*> (frame.get());
}

// Goes from placement to Transform2d to shader object and gives null as soon as one link is
// absent.
qel::Object* Transform2dLayerModifier::getTransform()
{
    auto* placement = getPlacement();
    auto* transform = placement != nullptr ? placement->getTransform2d() : nullptr;
    if (transform == nullptr)
        return nullptr;
    // The transform keeps its own reference to its shader object for as long as it lives.
    auto* shaderObject = transform->getShaderObject();
    // Gives back the reference that came with the call, so the result is borrowed: the caller must
    // not release it, nor keep it longer than the placement's transform.
    if (shaderObject != nullptr)
        shaderObject->releaseReference();
    return shaderObject;
}

// Uses the same matrix as hitTestRay, so the box and the hit points stay in one space. Without a
// placement the box stays at 0 to 1 on the three axes.
BoundingBox3d Transform2dLayerModifier::getBoundingBox()
{
    BoundingBox3d box (glm::vec3 (0.0f), glm::vec3 (1.0f));
    if (auto* placement = getPlacement())
        box.transform (placement->getMatrix());
    return box;
}

// Works from the ray's origin. Without a placement, an origin of (2, 0.5, 5) gives the hit (2,
// 0.5, 0) and true although x lies outside the unit square, so the result is no test for being
// inside the picture.
bool Transform2dLayerModifier::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    glm::mat4 matrix (1.0f);
    if (auto* placement = getPlacement())
        matrix = placement->getMatrix();
    const glm::vec4 p = matrix * glm::vec4 (ray.origin, 1.0f);
    // Perspective divide: (2, 4, 6, 2) becomes (1, 2, 3). With w at 0 the coordinates are taken
    // undivided, which avoids infinities and NaN.
    const glm::vec3 point = p.w != 0.0f ? glm::vec3 (p) / p.w : glm::vec3 (p);
    // The line through the point parallel to z meets z = 0 right below it.
    hit = glm::vec3 (point.x, point.y, 0.0f);
    return true;
}

//==============================================================================
void FlipLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // Changes an attribute of the inherited variable; wrapModes itself stays declared and keeps
    // its value.
    c.variableAttribute ("wrapModes", "visible", "False");
    // The number is the index of the hosted transform's first variable to show, so 0 leaves none
    // out.
    declareHostedShaderVariables (c, 0);
}

void KaleidoscopeLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

void ScrollLayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("deprecated", "True");
    // Attribute values are parsed as text, so a string carries its own escaped quotes, unlike True
    // above.
    c.attribute ("deprecationMessage", "\"Use a 2D Transform with a loop on its X or Y position to obtain the same effect\"");
}

void ScrollLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("wrapModes", "visible", "False");
    declareHostedShaderVariables (c, 0);
}

void SwirlLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

void PolarCoordinatesLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

void DrosteLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

void RadialDistortionLayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("secret", "True");
}

void RadialDistortionLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("wrapModes", "default", transparentSides);
    declareHostedShaderVariables (c, 0);
}

//==============================================================================
void DisplaceLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DisplaceLayerModifier::displacementMap, "OwnedPointer(LayerGenerator)", "displacementMap",
                { { "default", "=> 'NoiseLayerGenerator void" }, { "displayInElementTree", "True" } });
    // The transform's resolution and map are set by the modifier at every modification.
    declareHostedShaderVariables (c, 2);
}

DisplaceLayerModifier::DisplaceLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

DisplaceLayerModifier::~DisplaceLayerModifier()
{
    // The position texture lets go of the transform first, since that transform refers to the
    // texture of the generator released next.
    getPositionTexture().transform.set (nullptr, false);
    displacementMap.set (nullptr, false);
}

// requestCanvas is set just for the duration of the base call, during which getTransform reads it.
Texture* DisplaceLayerModifier::modify (const LayerModifierInput& input)
{
    requestCanvas = input.canvas;
    auto* result = ShaderPositionLayerModifier::modify (input);
    // The canvas belongs to the request, so the pointer must not stay behind after it.
    requestCanvas = nullptr;
    return result;
}

// Updates the hosted transform in place and returns that same object, not a copy. The null cases
// are settled before the first write, so a frame without texture leaves the transform's previous
// map and resolution untouched.
qel::Object* DisplaceLayerModifier::getTransform()
{
    auto* transform = dynamic_cast<Displace2dTransform*> (getShader());
    auto* generator = dynamic_cast<LayerGenerator*> (displacementMap.get());
    if (transform == nullptr || generator == nullptr)
        return nullptr;
    auto* texture = generator->getTexture();
    if (texture == nullptr)
        return nullptr;
    // Assigned again on every call because the generator may answer with a different texture; the
    // transform holds it weakly and does not keep it alive.
    transform->displacementMap.set (texture, true);
    // Outside modify there is no canvas, and the resolution becomes 0 by 0.
    const glm::vec2 resolution = requestCanvas != nullptr ? requestCanvas->getResolution() : glm::vec2 (0.0f);
    // The cast drops the fraction: 1919.6 becomes 1919.
    setInteger (transform->resolution, "width", (int) resolution.x);
    setInteger (transform->resolution, "height", (int) resolution.y);
    return transform;
}

bool DisplaceLayerModifier::checkValidity (qel::SuccessStatus& result)
{
    // Tested ahead of the base check so that an empty map is reported with its own message; the
    // base check runs only when a map is present.
    if (displacementMap.get() == nullptr)
    {
        result.setError ("Missing displacement map");
        return false;
    }
    return ShaderPositionLayerModifier::checkValidity (result);
}

} // namespace vimor
