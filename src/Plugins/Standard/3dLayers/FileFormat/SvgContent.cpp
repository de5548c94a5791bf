// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vimor
{
// Walks the drawable tree depth first, recursing into groups, so outlines join the one path in
// child order. A child that is not a drawable casts to null and matches neither branch.
void SvgContent::addDrawable (juce::Drawable* drawable)
{
    if (auto* shape = dynamic_cast<juce::DrawablePath*> (drawable))
        path.addPath (shape->getPath());
    else if (auto* group = dynamic_cast<juce::DrawableComposite*> (drawable))
        for (auto* child : group->getChildren())
            addDrawable (dynamic_cast<juce::Drawable*> (child));
}

} // namespace vimor
