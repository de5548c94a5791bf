// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's root library "VimorSDK": owns no classes; creates the SDK's component libraries as
    its children in a fixed order (Type, Graphics, File, Engine, Element, Tool, Layer, Project:
    those that exist) and removes them by name in the reverse order.

    @code
    qel::getTopLevelLibrary().addChildLibrary (new graphics::GraphicsLibrary());
    qel::getTopLevelLibrary().addChildLibrary (new vimor::VimorSDKLibrary());   // initialises it
    @endcode
*/
class VimorSDKLibrary : public qel::Library
{
public:
    /** Creates and adds the component libraries, in order. When one throws, what was built is
        destroyed and the exception continues. */
    VimorSDKLibrary();
    /** Removes the component libraries by name, last first. */
    ~VimorSDKLibrary() override;
    /** "VimorSDK". */
    juce::String getName() const override;

    /** The names of the component libraries in creation order. */
    static const juce::StringArray& getComponentNames();

private:
    void removeComponents();
};

} // namespace vimor
