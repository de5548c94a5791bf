// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToPointsLedScreen.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"

namespace vimor
{
// Turns a 3D file into a points LED screen in two steps: a converter found at run time makes a
// node generator from the file, then that generator becomes the geometry of a newly created
// screen. The target is written last, once the screen is complete.
juce::String Scene3dFileToPointsLedScreen::toString() const
{
    return "Reference as Points Led Screen";
}

bool Scene3dFileToPointsLedScreen::convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const
{
    qel::OwnedPointer<NodeGenerator> generator;
    auto* converter = qel::ObjectConverters::getInstance().findConverter (file, generator.getClass());
    // The context that getExecutionContext returns takes precedence; the one passed in serves only
    // when that is null.
    auto* threadContext = qel::getExecutionContext();
    if (converter == nullptr || ! converter->convert (threadContext != nullptr ? *threadContext : context, file, generator) || generator.get() == nullptr)
        return false;
    auto* cls = qel::classOf<PointsLedScreen>();
    auto* screen = cls != nullptr ? qel::dynamicCast<PointsLedScreen> (cls->createObject (nullptr)) : nullptr;
    if (screen == nullptr)
        return false;
    screen->geometry.set (generator.release(), true);
    target.set (screen, true);
    return true;
}

} // namespace vimor
