// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>

namespace qel
{
class Object;
}

namespace vimor
{
/** A composition that shows other rasterizers of a pipeline in its own picture and can tell where
    it places one; the rasterizer cache then cuts that rasterizer's picture out of the
    composition's in place of rasterizing it again. */
class RasterizerPlacementReporter
{
public:
    virtual ~RasterizerPlacementReporter() = default;

    /** Whether the composition shows the rasterizer of element (element itself, or its nearest
        rasterizer ancestor); if so, matrix is its placement in the composition's unit square (the
        identity without placement). */
    virtual bool reportRasterizerPlacement (qel::Object* element, glm::mat4& matrix) = 0;
};

} // namespace vimor
