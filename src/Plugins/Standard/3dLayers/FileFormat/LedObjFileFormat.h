// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Standard/3dLayers/FileFormat/ObjFileFormat.h"

namespace vimor
{
/**
    Reads ".ledobj" files: OBJ files in which every face stands for one LED. Each shape becomes a
    cloud of points "Leds", one per face (after triangulation), at the face's centre, with the
    mean texture coordinate and the normalised sum of the corner normals ((0, 1, 0) when they
    cancel out).
*/
class LedObjFileFormat : public ObjFileFormat
{
    QEL_OBJECT (LedObjFileFormat, ObjFileFormat)

public:
    /** "ledobj". */
    const char* const* getFileExtensions() const override;
    /** One LED vertex per face, indexed by the points primitive "Leds"; no position indices. */
    void buildShapeGeometry (const tinyobj::attrib_t& attributes, const tinyobj::shape_t& shape, BufferArrayGeometry& geometry) const override;
};

} // namespace vimor
