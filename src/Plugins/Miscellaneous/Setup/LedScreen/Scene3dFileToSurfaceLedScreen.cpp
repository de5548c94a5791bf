// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToSurfaceLedScreen.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Setup/Layer/Scene3dFileToSurface.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"

namespace vimor
{
// Turns a 3D file into a surface LED screen by building a node generator on the file and handing
// it to a new screen as its geometry. The format check is a separate step that convertTyped does
// not repeat.
juce::String Scene3dFileToSurfaceLedScreen::toString() const
{
    return "Reference Scene/Mesh 3D as surface led screen";
}

bool Scene3dFileToSurfaceLedScreen::canConvertTyped (const Scene3dFile& file) const
{
    return canReferenceScene3dFile (file);
}

bool Scene3dFileToSurfaceLedScreen::convertTyped (qel::ExecutionContext&, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* screenClass = qel::classOf<SurfaceLedScreen>();
    if (screenClass == nullptr)
        return false;
    auto generator = createFile3dNodeGenerator (file);
    if (generator == nullptr)
        return false;
    auto* screen = qel::dynamicCast<SurfaceLedScreen> (screenClass->createObject (nullptr));
    if (screen == nullptr)
        return false;
    // The notification reaches the screen's childChanged, which makes this generator the one it
    // renders. Doing it before the target is set means listeners there see a finished screen.
    screen->geometry.set (generator.release(), true);
    target.set (screen, true);
    return true;
}

} // namespace vimor
