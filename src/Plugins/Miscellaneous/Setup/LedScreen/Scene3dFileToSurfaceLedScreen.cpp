// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToSurfaceLedScreen.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"

namespace vimor
{
juce::String Scene3dFileToSurfaceLedScreen::toString() const
{
    return "Reference Scene/Mesh 3D as surface led screen";
}

bool Scene3dFileToSurfaceLedScreen::canConvertTyped (const Scene3dFile& file) const
{
    juce::String message;
    return const_cast<Scene3dFile&> (file).checkFormatSupport (message);
}

bool Scene3dFileToSurfaceLedScreen::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* generatorClass = qel::findClassByName ("File3dNodeGenerator");
    auto* screenClass = qel::classOf<SurfaceLedScreen>();
    if (generatorClass == nullptr || screenClass == nullptr)
        return false;
    auto* generator = qel::dynamicCast<NodeGenerator> (generatorClass->createObject (nullptr));
    if (generator == nullptr)
        return false;
    if (auto* reference = qel::dynamicCast<FileReference> (generator->findVariable ("file")))
        reference->setFile (const_cast<Scene3dFile*> (&file));
    auto* screen = qel::dynamicCast<SurfaceLedScreen> (screenClass->createObject (nullptr));
    if (screen == nullptr)
    {
        delete generator;
        return false;
    }
    screen->geometry.set (generator, true);
    target.set (screen, true);
    return true;
}

} // namespace vimor
