// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
/**
    A generator whose geometry is the content of a geometry file of the data root. Every generator
    on one file shares the file's one content object; a new modification time fetches it again at
    the next update. The node's modifiers apply on top of it and never change it.

    Validity: "No selected file"; once activated "Could not find file " + path, or the data file's
    error or warning.
*/
class ReferencedGeometryNodeGenerator : public FileLoaderElement<NodeGenerator, Geometry>
{
    /** Declares file. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedGeometryNodeGenerator, NodeGenerator);

    /** No file. */
    ReferencedGeometryNodeGenerator();

    /** The content geometry, or null. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** Once preloaded, the new content recomputes its bounds for the element's graphics context. */
    void onContentChanged() override;
};

/** A file that converts to a geometry becomes a generator referencing it ("Reference Geometry"). */
class FileToReferencedGeometryNodeGenerator : public qel::Converter<File, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (FileToReferencedGeometryNodeGenerator, qel::ObjectConverter)

public:
    /** "Reference Geometry". */
    juce::String toString() const override;
    /** Whether some converter yields an OwnedPointer(Geometry) from file. */
    bool canConvertTyped (const File& file) const override;
    /** A new generator referencing file, stored into target; always succeeds. */
    bool convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
