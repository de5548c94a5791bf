// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qel
{
class Object;
}

namespace vimor
{
class Element;
class Placed3dElement;

/**
    What the constraints share about where things are: the placed elements above an object, the
    stage world matrices they read, and where a projector's picture shows a point.

    @code
    vimor::updateStageAround (*locator);
    glm::vec3 image = vimor::projectToImage (projection * view, locator->getWorldPosition());
    @endcode
*/

/** The nearest ancestor of object that is a placed 3D element (its parent first); null. */
Placed3dElement* findPlacedElement (const qel::Object& object);

/** Brings the world matrices of element's stage up to date: the stage of its set-up, else the
    outermost stage element at or above element, from the identity. */
void updateStageAround (Element& element);

/** world through projectionView with the division by w, as the projector's picture shows it:
    ((x + 1) / 2, (1 - y) / 2) in canvas fractions (y down), the depth z unchanged. */
glm::vec3 projectToImage (const glm::mat4& projectionView, const glm::vec3& world);

/** The pixel distance between two canvas positions on a canvas of resolution: the square root of
    ((a.x - b.x) × width)² + ((a.y - b.y) × height)², in single precision. */
float pixelDistance (const glm::vec2& a, const glm::vec2& b, const glm::vec2& resolution);

} // namespace vimor
