// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/TypeConverters.h"

#include <cmath>

namespace graphics
{
bool PixelSizeToIVector2d::convertTyped (qel::ExecutionContext&, const qel::PixelSize& source, IVector2d& target) const
{
    target.setValue (source.getWidth(), source.getHeight(), true);
    return true;
}

bool AngleToVector2d::convertTyped (qel::ExecutionContext&, const qel::Angle& source, Vector2d& target) const
{
    const double radians = source.getValue();
    target.setValue (std::cos (radians), std::sin (radians), true);
    return true;
}

bool ColorToVector3d::convertTyped (qel::ExecutionContext&, const qel::Color& source, Vector3d& target) const
{
    target.setValue (source.getRed(), source.getGreen(), source.getBlue(), true);
    return true;
}

bool ColorWithAlphaToVector4d::convertTyped (qel::ExecutionContext&, const qel::ColorWithAlpha& source, Vector4d& target) const
{
    target.setValue (source.getRed(), source.getGreen(), source.getBlue(), source.getAlpha(), true);
    return true;
}

bool GammaCorrectionToVector3d::convertTyped (qel::ExecutionContext&, const qel::GammaCorrection& source, Vector3d& target) const
{
    target.setValue (source.getRed(), source.getGreen(), source.getBlue(), true);
    return true;
}

} // namespace graphics
