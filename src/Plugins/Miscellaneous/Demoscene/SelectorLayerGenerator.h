// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
/**
    Shows one of its generators, chosen by number: generator selector modulo their count, so that
    an animated or linked selector switches between prepared images by number. Only the chosen
    generator is asked for a texture.
*/
class SelectorLayerGenerator : public LayerGenerator
{
    /** Declares generators (shown in the element tree) and selector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SelectorLayerGenerator, LayerGenerator);
    /** No generators, selector 0. */
    SelectorLayerGenerator();

    /** The chosen generator's texture; null without generators. */
    Texture* getRawTexture() override;
    /** None: the selector has no size of its own. */
    glm::vec2 getSize() const override;
    /** The chosen generator's resolution; none without generators. */
    glm::vec2 getResolution() const override;

    /** Generator selector modulo the count, or null without generators. */
    LayerGenerator* getSelectedGenerator() const;

    /** The generators to choose from. */
    qel::OwnedVector<LayerGenerator> generators;
    /** The number of the generator shown. */
    qel::PositiveInteger selector;
};

} // namespace vimor
