// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/ReferencedGeometryNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Serves the geometry loaded from a file as a generator's output, and converts a suitable file
// into such a generator. The loader base supplies the content; getGeometry passes it on without
// copying, and onContentChanged refreshes its bounds.
void ReferencedGeometryNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedGeometryNodeGenerator::file, "FileReference(Geometry)", "file");
}

ReferencedGeometryNodeGenerator::ReferencedGeometryNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* ReferencedGeometryNodeGenerator::getGeometry (GraphicsRenderer&)
{
    return getContent();
}

void ReferencedGeometryNodeGenerator::onContentChanged()
{
    // Bounds are recomputed only with content, a preloaded element and a graphics context; if one
    // is missing, the call does nothing.
    if (auto* geometry = getContent(); geometry != nullptr && isPreloaded())
        if (auto* context = getGraphicsContext())
            geometry->updateBounds (*context);
}

juce::String FileToReferencedGeometryNodeGenerator::toString() const
{
    return "Reference Geometry";
}

bool FileToReferencedGeometryNodeGenerator::canConvertTyped (const File& file) const
{
    return qel::canConvertToClassNamed (file, "OwnedPointer(Geometry)");
}

bool FileToReferencedGeometryNodeGenerator::convertTyped (qel::ExecutionContext&, const File& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<ReferencedGeometryNodeGenerator>();
    auto* generator = cls != nullptr ? qel::dynamicCast<ReferencedGeometryNodeGenerator> (cls->createObject (nullptr)) : nullptr;
    // With no class or an object of another type, target keeps what it held.
    if (generator == nullptr)
        return false;
    target.set (generator, true);
    // setFile takes a non-const pointer, hence the cast; the file is referenced, not copied.
    generator->file.setFile (const_cast<File*> (&file));
    return true;
}

} // namespace vimor
