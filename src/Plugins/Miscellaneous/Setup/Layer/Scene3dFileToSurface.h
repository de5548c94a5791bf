// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"

#include <memory>

namespace vimor
{
class NodeGenerator;

/** True when the file's format can be read: the conversions from it are offered only then. */
bool canReferenceScene3dFile (const Scene3dFile& file);
/** A new "File3dNodeGenerator" on the file, owned by the caller; null without that class. */
std::unique_ptr<NodeGenerator> createFile3dNodeGenerator (const Scene3dFile& file);

/** A 3D scene or mesh file becomes a stage surface whose geometry is a "File3dNodeGenerator" on
    that file. Not offered for a file whose format is not supported. */
class Scene3dFileToSurface : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToSurface, qel::ObjectConverter)

public:
    /** "Reference Scene/Mesh 3D as surface". */
    juce::String toString() const override;
    /** False when the file's format support check fails. */
    bool canConvertTyped (const Scene3dFile& file) const override;
    /** The new surface stored into target with notification; false, target unchanged, without
        the class "File3dNodeGenerator". */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
