// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The referential distortions computed on the CPU in double precision from their objects' values:
// the mapping, the frame by finite differences or directly, the weighting, and the normal rebuilt
// by the vertex modifier that applies them.
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/ReferentialDistortions.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace distortReference
{
using Vec3 = glm::dvec3;
using Mat4 = glm::dmat4;

constexpr double epsilon = 0.001;

/** A vertex's position and tangent frame. */
struct Frame
{
    Vec3 position, tangent, bitangent, normal;
};

/** The weight and its derivatives along the tangent and bitangent given to a distortion. */
struct Weight
{
    double value = 1.0;
    glm::dvec2 derivative { 0.0 };
};

/** The column-vector matrix that the row-vector helper translationRotationScaleMatrix builds:
    translation first, then the rotation about x, z, then y, then the scale; the identity at a
    weight of 0 or less. */
inline Mat4 translationRotationScale (const Vec3& translation, const Vec3& rotation, const Vec3& scale, double weight)
{
    if (weight <= 0.0)
        return Mat4 (1.0);
    const Vec3 r = weight * rotation;
    auto about = [] (int axis, double angle) {
        Mat4 m (1.0);
        const double c = std::cos (angle), s = std::sin (angle);
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        m[i][i] = c;
        m[j][j] = c;
        m[i][j] = s; // column i, row j
        m[j][i] = -s;
        return m;
    };
    Mat4 t (1.0);
    t[3] = glm::dvec4 (weight * translation, 1.0);
    Mat4 s (1.0);
    const Vec3 k = glm::mix (Vec3 (1.0), scale, weight);
    s[0][0] = k.x;
    s[1][1] = k.y;
    s[2][2] = k.z;
    return s * about (1, r.y) * about (2, r.z) * about (0, r.x) * t;
}

inline Vec3 transformPoint (const Mat4& m, const Vec3& p)
{
    const auto q = m * glm::dvec4 (p, 1.0);
    return Vec3 (q) / q.w;
}

/** The normal the applying vertex modifier rebuilds from the moved frame, on the input's side. */
inline Vec3 rebuiltNormal (const Frame& input, const Vec3& tangent, const Vec3& bitangent)
{
    const double det = glm::determinant (glm::dmat3 (input.tangent, glm::normalize (input.normal), input.bitangent));
    const Vec3 n = glm::normalize (glm::cross (bitangent, tangent));
    return det < 0.0 ? -n : n;
}

/** The default chain: the frame by finite differences of the mapping, then the weighted blend. */
template <class Mapping>
Frame byMapping (const Frame& input, const Weight& w, Mapping&& map)
{
    const Vec3 p = map (input.position);
    const Vec3 t = (map (input.position + epsilon * input.tangent) - p) / epsilon;
    const Vec3 b = (map (input.position + epsilon * input.bitangent) - p) / epsilon;
    Frame out;
    out.position = glm::mix (input.position, p, w.value);
    out.tangent = glm::normalize (glm::mix (input.tangent, t, w.value));
    out.bitangent = glm::normalize (glm::mix (input.bitangent, b, w.value));
    return out;
}

inline Frame spherify (const vimor::SpherifyReferentialModifier& m, const Frame& input, const Weight& w)
{
    const Vec3 c (m.sphere.center.getVector());
    const double r = m.sphere.radius.getValue();
    return byMapping (input, w, [&] (const Vec3& p) {
        const Vec3 q = p - c;
        const double l = glm::length (q);
        return l != 0.0 ? c + q * (r / l) : p;
    });
}

/** The box's matrix: the unit cube scaled by size, then placed. */
inline Mat4 boxMatrix (vimor::BoxifyReferentialModifier& m)
{
    Mat4 placement (1.0);
    if (auto* placed = m.placement.get())
        placement = Mat4 (placed->getMatrix());
    const Vec3 size (m.size.getVector());
    Mat4 s (1.0);
    s[0][0] = size.x;
    s[1][1] = size.y;
    s[2][2] = size.z;
    return placement * s;
}

/** The factor taking a point of the box's frame onto the face of its dominant axis (ties to the later axis). */
inline double faceFactor (const Vec3& l)
{
    const Vec3 a = glm::abs (l);
    const double v = a.x > a.y && a.x > a.z ? l.x : (a.y > a.z ? l.y : l.z);
    return v > 0.0 ? 0.5 / v : (v < 0.0 ? -0.5 / v : 1.0);
}

inline Frame boxify (vimor::BoxifyReferentialModifier& m, const Frame& input, const Weight& w)
{
    const Mat4 box = boxMatrix (m);
    if (glm::determinant (box) == 0.0)
        return byMapping (input, w, [] (const Vec3& p) { return p; });
    const Mat4 toBox = glm::inverse (box);
    return byMapping (input, w, [&] (const Vec3& p) {
        const Vec3 l = transformPoint (toBox, p);
        return transformPoint (box, l * faceFactor (l));
    });
}

inline Frame setPosition (const vimor::SetPositionReferentialModifier& m, const Frame& input, const Weight& w)
{
    Frame out = input;
    out.position = glm::mix (input.position, Vec3 (m.position.getVector()), w.value);
    return out;
}

/** The signed unit vector of a direction's dominant axis (ties as the quantize shader breaks them). */
inline Vec3 dominantAxis (const Vec3& v)
{
    const Vec3 a = glm::abs (v);
    const int axis = a.x > a.y ? (a.x > a.z ? 0 : 2) : (a.y > a.z ? 1 : 2);
    Vec3 r (0.0);
    r[axis] = v[axis] < 0.0 ? -1.0 : 1.0;
    return r;
}

inline Frame quantize (const vimor::QuantizeReferentialModifier& m, const Frame& input, const Weight& w)
{
    const double s = m.size.getValue();
    const Vec3 c (m.center.getVector());
    Frame out;
    const Vec3 p = s == 0.0 ? input.position : c + glm::floor ((input.position - c) / s) * s;
    const Vec3 t = s == 0.0 ? input.tangent : dominantAxis (input.tangent);
    const Vec3 b = s == 0.0 ? input.bitangent : dominantAxis (input.bitangent);
    out.position = glm::mix (input.position, p, w.value);
    out.tangent = glm::normalize (glm::mix (input.tangent, t, w.value));
    out.bitangent = glm::normalize (glm::mix (input.bitangent, b, w.value));
    return out;
}

inline Frame transform3d (vimor::Transform3dReferentialModifier& m, const Frame& input, const Weight& w)
{
    const Vec3 anchor (m.anchor.getVector()), translation (m.translation.getVector()), scale (m.scale.getVector());
    const Vec3 rotation (m.rotation.x.getValue(), m.rotation.y.getValue(), m.rotation.z.getValue());
    auto at = [&] (double weight, const Vec3& l) { return transformPoint (translationRotationScale (translation, rotation, scale, weight), l); };
    const Vec3 l = input.position - anchor;
    const Vec3 p0 = at (w.value, l);
    Frame out;
    out.position = p0 + anchor;
    out.tangent = (at (w.value + w.derivative.x * epsilon, l + epsilon * input.tangent) - p0) / epsilon;
    out.bitangent = (at (w.value + w.derivative.y * epsilon, l + epsilon * input.bitangent) - p0) / epsilon;
    return out;
}

/** The vertex after the distortion hosted object, weighted by w, with its normal rebuilt. */
inline Frame apply (qel::Object& hosted, const Frame& input, const Weight& w)
{
    Frame out = input;
    if (auto* m = dynamic_cast<vimor::SpherifyReferentialModifier*> (&hosted))
        out = spherify (*m, input, w);
    else if (auto* b = dynamic_cast<vimor::BoxifyReferentialModifier*> (&hosted))
        out = boxify (*b, input, w);
    else if (auto* s = dynamic_cast<vimor::SetPositionReferentialModifier*> (&hosted))
        out = setPosition (*s, input, w);
    else if (auto* q = dynamic_cast<vimor::QuantizeReferentialModifier*> (&hosted))
        out = quantize (*q, input, w);
    else if (auto* t = dynamic_cast<vimor::Transform3dReferentialModifier*> (&hosted))
        out = transform3d (*t, input, w);
    out.normal = rebuiltNormal (input, out.tangent, out.bitangent);
    return out;
}
} // namespace distortReference
