// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Helper/_2dLayersHelperLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Helper/EllipseEditionHelper.h"

#include <new>

namespace vimor
{
// Registers the ellipse editing helpers with the class system. The handle class comes before the
// editor, whose four handles are of that class, and both are looked up later by the names given
// here.
_2dLayersHelperLibrary::_2dLayersHelperLibrary()
{
    qel::declareClass<Ellipse2dPointHelper> (*this, "Ellipse2dPointHelper", "PointHelper");
    qel::declareClass<EllipseEditionHelper> (*this, "EllipseEditionHelper", "Helper(Ellipse)");
}

juce::String _2dLayersHelperLibrary::getName() const
{
    return "Helper";
}

qel::Library* create2dLayersHelperLibrary()
{
    return new (std::nothrow) _2dLayersHelperLibrary();
}

} // namespace vimor
