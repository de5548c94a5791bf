// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/Scene3dFileToSurface.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
// Builds a stage surface from a 3D file in steps: test the format, create a node generator on the
// file, create the surface, join them and store the result. canConvertTyped only asks the format
// question, while convertTyped relies on class lookups that can fail and does not repeat the
// format test. The casts from const are there because the calls take a non-const file.
bool canReferenceScene3dFile (const Scene3dFile& file)
{
    juce::String message;
    return const_cast<Scene3dFile&> (file).checkFormatSupport (message);
}

std::unique_ptr<NodeGenerator> createFile3dNodeGenerator (const Scene3dFile& file)
{
    // Looked up by name, so the class has to be registered by the time a conversion runs.
    auto* generatorClass = qel::findClassByName ("File3dNodeGenerator");
    if (generatorClass == nullptr)
        return nullptr;
    std::unique_ptr<NodeGenerator> generator (qel::dynamicCast<NodeGenerator> (generatorClass->createObject (nullptr)));
    if (generator != nullptr)
        if (auto* reference = qel::dynamicCast<FileReference> (generator->findVariable ("file")))
            reference->setFile (const_cast<Scene3dFile*> (&file));
    return generator;
}

//==============================================================================
juce::String Scene3dFileToSurface::toString() const
{
    return "Reference Scene/Mesh 3D as surface";
}

bool Scene3dFileToSurface::canConvertTyped (const Scene3dFile& file) const
{
    return canReferenceScene3dFile (file);
}

// Target is written last, so each failing return leaves it unchanged.
bool Scene3dFileToSurface::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* surfaceClass = qel::classOf<Surface>();
    if (surfaceClass == nullptr)
        return false;
    auto generator = createFile3dNodeGenerator (file);
    if (generator == nullptr)
        return false;
    auto* surface = qel::dynamicCast<Surface> (surfaceClass->createObject (nullptr));
    if (surface == nullptr)
        return false;
    // release() gives up ownership, so it must follow the null test on surface: until then the
    // unique_ptr still deletes the generator on an early return.
    surface->setGeometry (generator.release());
    target.set (surface, true);
    return true;
}

} // namespace vimor
