// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionFrustum.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
// Builds a projection that frames a plane as large as the canvas resolution times pitch and
// delivers texture coordinates. The physical size is worked out on demand: getAspectRatio compares
// it with the size last seen and drops the cached projection when they differ, and
// computeProjectionMatrix reads it again to build the new matrix. Edits to pitch or
// perspectiveAmount are reported through affectsProjection instead.
void AutoResolutionFrustum::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("clippingDistances", "default", "{begin=-100.0, end=100.0}");
    c.variable (&AutoResolutionFrustum::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    c.variable (&AutoResolutionFrustum::perspectiveAmount, "Percentage", "perspectiveAmount", { { "default", "0.5" } });
}

AutoResolutionFrustum::AutoResolutionFrustum()
{
    qel::parentDeclaredMembers (*this);
    // When the registry has no such class, pitch keeps the one it was built with.
    if (auto* cls = qel::findClassByName ("Size2d(PositiveMillimeters)"))
        pitch.setClass (cls);
    pitch.setSize (1.0, 1.0, false);
    pitch.linked.setValue (true, false);
    perspectiveAmount.setValue (0.5, false);
    clippingDistances.setBeginEnd (-100.0, 100.0);
}

AutoResolutionFrustum::~AutoResolutionFrustum() = default;

glm::mat4 AutoResolutionFrustum::computeFittedProjection (glm::vec2 size) const
{
    // Both extents end up as divisors below, so an exact zero is swapped for a tiny value to keep
    // the divisions finite.
    constexpr float smallest = 1.1920929e-7f; // 2^-23
    const float w = size.x == 0.0f ? smallest : size.x, h = size.y == 0.0f ? smallest : size.y;
    // An amount of 0.5 gives 85 degrees. Stopping at 170 keeps the half angle at 85, short of the
    // 90 where the tangent has no finite value.
    const auto angle = (float) (M_PI * perspectiveAmount.getValue() * 170.0 / 180.0);
    glm::mat4 m (1.0f);
    if (angle < (float) (M_PI / 180.0))
    {
        // The depth range ±100 matches the default clipping distances.
        m[0][0] = 2.0f / w;
        m[1][1] = 2.0f / h;
        // Z = 100 lands on clip depth -1 and z = -100 on 1.
        m[2][2] = -0.01f;
        return m;
    }
    // Seen from distance d, the plane z = 0 exactly fills the view.
    const float e = std::tan (angle / 2.0f), d = h / (2.0f * e), near = 0.01f * d, far = 100.0f * d, aspect = w / h;
    // For a 90 degree angle and a height of 2, e and d are both 1, so a point at y = 1 on z = 0
    // gets clip y 1 and w 1, the top edge.
    m[0][0] = 1.0f / (e * aspect);
    m[1][1] = 1.0f / e;
    m[2][2] = -(far + near) / (far - near);
    // GLM indexes by column first, so this makes w equal to -z. The identity's last element must
    // then be cleared, or w would be off by one.
    m[2][3] = -1.0f;
    m[3][2] = -2.0f * far * near / (far - near);
    m[3][3] = 0.0f;
    // The translation acts first, pushing the plane z = 0 to distance d in front of the eye.
    return m * glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.0f, -d));
}

glm::mat4 AutoResolutionFrustum::computeProjectionMatrix (float aspectRatio)
{
    // Clip coordinates to texture coordinates, v downwards: u = (x / w + 1) / 2, v = (1 − y / w) / 2.
    glm::mat4 toTexture (1.0f);
    toTexture[0][0] = 0.5f;
    toTexture[1][1] = -0.5f;
    // The offsets sit in the column multiplied by w, so they are still 0.5 after the perspective
    // divide. The top left clip corner (-1, 1) becomes (0, 0).
    toTexture[3][0] = 0.5f;
    toTexture[3][1] = 0.5f;
    auto size = getPhysicalSize();
    size.x = aspectRatio * size.y;
    return toTexture * computeFittedProjection (size);
}

void AutoResolutionFrustum::adaptToCanvas (const Canvas&)
{
}

float AutoResolutionFrustum::getAspectRatio()
{
    const auto size = getPhysicalSize();
    // The projection frames the physical size, not only its shape: a canvas that grows or shrinks
    // with the same ratio needs a new one.
    if (size != projectedSize)
    {
        // The stored size starts at (-1, -1), which no non-negative size equals, so the first such
        // call invalidates too.
        projectedSize = size;
        invalidateProjection();
    }
    return size.y == 0.0f ? 1.0f : size.x / size.y;
}

bool AutoResolutionFrustum::isPerspective() const
{
    return perspectiveAmount.getValue() > 0.0;
}

bool AutoResolutionFrustum::affectsProjection (const qel::Object* child) const
{
    return child == &pitch || child == &perspectiveAmount || Frustum::affectsProjection (child);
}

glm::vec2 AutoResolutionFrustum::getPhysicalSize()
{
    const auto resolution = getCanvasResolution();
    // At 1920 by 1080 pixels and a pitch of 1 millimetre this is 1.92 by 1.08 metres.
    return { (float) pitch.getWidth() * resolution.x * 0.001f, (float) pitch.getHeight() * resolution.y * 0.001f };
}

bool AutoResolutionFrustum::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &customAspectRatio)
        return false;
    return Frustum::isVariableVisible (variable, declarator);
}

} // namespace vimor
