// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Converters from framework value types to graphics vectors, found by the converter registry.
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"

namespace graphics
{

/** A pixel size into an integer vector: x = width, y = height. */
class PixelSizeToIVector2d : public qel::Converter<qel::PixelSize, IVector2d>
{
    QEL_OBJECT (PixelSizeToIVector2d, qel::ObjectConverter)

public:
    /** Writes the size through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::PixelSize& source, IVector2d& target) const override;
};

/** An angle into the unit vector of that direction: (cos a, sin a), a in radians. */
class AngleToVector2d : public qel::Converter<qel::Angle, Vector2d>
{
    QEL_OBJECT (AngleToVector2d, qel::ObjectConverter)

public:
    /** Writes the direction through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::Angle& source, Vector2d& target) const override;
};

/** A colour into a 3D vector: its stored red, green and blue, unchanged. */
class ColorToVector3d : public qel::Converter<qel::Color, Vector3d>
{
    QEL_OBJECT (ColorToVector3d, qel::ObjectConverter)

public:
    /** Writes the channels through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::Color& source, Vector3d& target) const override;
};

/** A colour with alpha into a 4D vector: its red, green, blue and alpha, unchanged. */
class ColorWithAlphaToVector4d : public qel::Converter<qel::ColorWithAlpha, Vector4d>
{
    QEL_OBJECT (ColorWithAlphaToVector4d, qel::ObjectConverter)

public:
    /** Writes the channels through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ColorWithAlpha& source, Vector4d& target) const override;
};

/** A gamma correction into a 3D vector: its red, green and blue exponents; uniform plays no part. */
class GammaCorrectionToVector3d : public qel::Converter<qel::GammaCorrection, Vector3d>
{
    QEL_OBJECT (GammaCorrectionToVector3d, qel::ObjectConverter)

public:
    /** Writes the exponents through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::GammaCorrection& source, Vector3d& target) const override;
};

} // namespace graphics
