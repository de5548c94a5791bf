// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The physically based shading formulas on the CPU in double precision, for the renderer tests.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pbrreference
{
using Vec3 = glm::dvec3;

/** A surface's material at one point. */
struct Material
{
    Vec3 albedo { 1.0 };
    double metallic = 0.0, roughness = 0.0;
    Vec3 emissive { 0.0 };
    double occlusion = 1.0, alpha = 1.0;
};

/** One light ray: the direction towards the light, its radiance and multipliers. */
struct Ray
{
    Vec3 direction, radiance, diffuse { 1.0 }, specular { 1.0 };
};

inline double distributionGGX (Vec3 n, Vec3 h, double roughness)
{
    const double a = roughness * roughness, a2 = a * a, c = std::max (glm::dot (n, h), 0.0);
    const double d = c * c * (a2 - 1.0) + 1.0;
    return a2 / (M_PI * d * d);
}

inline double geometrySchlickGGX (double c, double roughness)
{
    const double k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    return c / (c * (1.0 - k) + k);
}

inline Vec3 fresnelSchlick (double cosTheta, Vec3 f0)
{
    return f0 + (Vec3 (1.0) - f0) * std::pow (1.0 - cosTheta, 5.0);
}

/** The colour and alpha of a point seen from camera under rays. */
inline glm::dvec4 computePBR (Vec3 position, Vec3 normal, Vec3 camera, const Material& m, const std::vector<Ray>& rays)
{
    const double perceptual = std::clamp (m.roughness, 0.04, 1.0), rho = perceptual * perceptual;
    const Vec3 f0 = glm::mix (Vec3 (0.04), m.albedo, m.metallic);
    const Vec3 v = glm::normalize (camera - position);
    const double nv = std::clamp (std::abs (glm::dot (normal, v)), 0.001, 1.0);
    Vec3 total (0.0);
    for (const auto& ray : rays)
    {
        const Vec3 l = ray.direction, h = glm::normalize (v + l);
        const double nl = std::clamp (glm::dot (normal, l), 0.001, 1.0), vh = std::clamp (glm::dot (v, h), 0.0, 1.0);
        const double d = distributionGGX (normal, h, rho), g = geometrySchlickGGX (nl, rho) * geometrySchlickGGX (nv, rho);
        const Vec3 f = fresnelSchlick (vh, f0);
        const Vec3 kd = (Vec3 (1.0) - f) * (1.0 - m.metallic);
        const Vec3 specular = d * g * f / std::max (4.0 * nv * nl, 0.001);
        total += (kd * m.albedo * ray.diffuse / M_PI + specular * ray.specular) * ray.radiance * nl;
    }
    return { total * m.occlusion + m.emissive, m.alpha };
}

/** The default directional light's one ray at a point of that normal. */
inline Ray defaultLightRay (Vec3 travel, Vec3 normal)
{
    const Vec3 l = -glm::normalize (travel);
    return { l, Vec3 (std::clamp (glm::dot (l, normal), 0.0, 1.0)) };
}

} // namespace pbrreference
