// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>

namespace vimor
{
/** Whether matrix is a translation, a rotation and a scale without skew or perspective: it
    decomposes (skew length at most 1e-6, perspective (0, 0, 0, 1) within 1e-6) and the parts
    recomposed give each column back within 0.001. False when the decomposition fails. */
bool isTranslationRotationScale (const glm::mat4& matrix);
} // namespace vimor
