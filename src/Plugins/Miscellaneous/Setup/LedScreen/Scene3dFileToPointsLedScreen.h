// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"

namespace vimor
{
/** A 3D file becomes a points LED screen whose LEDs are the vertices of the node generator the
    converters make of the file. Secret: offered to tools only. */
class Scene3dFileToPointsLedScreen : public qel::Converter<Scene3dFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Scene3dFileToPointsLedScreen, qel::ObjectConverter)

public:
    /** "Reference as Points Led Screen". */
    juce::String toString() const override;
    /** True. */
    bool isSecret() const override { return true; }
    /** The new screen stored into target with notification; false, target unchanged, when no
        converter makes a node generator of the file. */
    bool convertTyped (qel::ExecutionContext& context, const Scene3dFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
