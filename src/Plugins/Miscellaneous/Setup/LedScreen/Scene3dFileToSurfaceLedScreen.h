// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"

namespace vimor
{
/** A 3D scene or mesh file becomes a surface LED screen whose geometry is a "File3dNodeGenerator"
    on that file. Hidden for a file whose format cannot be read. */
class Scene3dFileToSurfaceLedScreen : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToSurfaceLedScreen, qel::ObjectConverter)

public:
    /** "Reference Scene/Mesh 3D as surface led screen". */
    juce::String toString() const override;
    /** False when the file's format cannot be read, which keeps the conversion from being
        offered for it. */
    bool canConvertTyped (const Scene3dFile& file) const override;
    /** The new screen stored into target with notification; false, target unchanged, without
        the class "File3dNodeGenerator". */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
