// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace vimor
{
void VideoSignalMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("content", content);
    cls.addValue ("testPattern", testPattern);
    cls.addValue ("black", black);
    cls.addValue ("white", white);
}

//==============================================================================
void VideoSignalMonitor::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoSignalMonitor::signalMode, "VideoSignalMode", "signalMode");
    c.variable (&VideoSignalMonitor::freeze, "Boolean", "freeze");
}

VideoSignalMonitor::VideoSignalMonitor()
{
    signalMode.setParent (this);
    freeze.setParent (this);
}

VideoSignalMonitor::Source VideoSignalMonitor::selectSource (bool testPatternAvailable) const
{
    switch (signalMode.getValue())
    {
        case VideoSignalMode::testPattern:
            return testPatternAvailable ? Source::testPattern : Source::white;
        case VideoSignalMode::black:
            return Source::black;
        case VideoSignalMode::white:
            return Source::white;
        default:
            return Source::content;
    }
}

void VideoSignalMonitor::pictureOutput()
{
    if (freeze.getValue())
        frozen = true;
}

void VideoSignalMonitor::deinitializeMonitor()
{
    frozen = false;
}

void VideoSignalMonitor::updateMonitor (FrameInformation&) {}

void VideoSignalMonitor::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &freeze)
        frozen = false;
    qel::Object::childChanged (child, origin);
}

} // namespace vimor
