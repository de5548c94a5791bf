// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/Scene3dFileToSurface.h"

#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
juce::String Scene3dFileToSurface::toString() const
{
    return "Reference Scene/Mesh 3D as surface";
}

bool Scene3dFileToSurface::canConvertTyped (const Scene3dFile& file) const
{
    juce::String message;
    return const_cast<Scene3dFile&> (file).checkFormatSupport (message);
}

bool Scene3dFileToSurface::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* generatorClass = qel::findClassByName ("File3dNodeGenerator");
    auto* surfaceClass = qel::classOf<Surface>();
    if (generatorClass == nullptr || surfaceClass == nullptr)
        return false;
    auto* generator = qel::dynamicCast<NodeGenerator> (generatorClass->createObject (nullptr));
    if (generator == nullptr)
        return false;
    if (auto* reference = qel::dynamicCast<FileReference> (generator->findVariable ("file")))
        reference->setFile (const_cast<Scene3dFile*> (&file));
    auto* surface = qel::dynamicCast<Surface> (surfaceClass->createObject (nullptr));
    if (surface == nullptr)
    {
        delete generator;
        return false;
    }
    surface->setGeometry (generator);
    target.set (surface, true);
    return true;
}

} // namespace vimor
