// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"
#include "Plugins/Miscellaneous/Demoscene/OggFileFormat.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"
#include "Plugins/Miscellaneous/Demoscene/SelectorLayerGenerator.h"

namespace vimor
{
DemosceneLibrary::DemosceneLibrary()
{
    qel::declareClass<MusicBuffer> (*this, "MusicBuffer", "Object");
    qel::declareClass<MusicFile> (*this, "MusicFile", "DataFile");
    qel::declareClass<OggFileFormat> (*this, "OggFileFormat", "FileFormat(MusicBuffer)");
    qel::declareClass<OggMusic> (*this, "OggMusic", "Renderable");
    qel::declareClass<MusicFileToOggMusic> (*this, "MusicFileToOggMusic", "Converter({source=MusicFile, target=OwnedPointer(OggMusic)})");
    qel::declareClass<SelectorLayerGenerator> (*this, "SelectorLayerGenerator", "LayerGenerator");
}

DemosceneLibrary::~DemosceneLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String DemosceneLibrary::getName() const
{
    return "Demoscene";
}

juce::String DemosceneLibrary::getDescription (const juce::String& language) const
{
    return language == "us-en" ? juce::String ("Demoscene Plugin") : juce::String();
}

juce::String DemosceneLibrary::getDescription() const
{
    return getDescription ("us-en");
}

} // namespace vimor
