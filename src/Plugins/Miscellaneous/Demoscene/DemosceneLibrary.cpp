// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"
#include "Plugins/Miscellaneous/Demoscene/MusicKeyframeInterpolators.h"
#include "Plugins/Miscellaneous/Demoscene/MusicLink.h"
#include "Plugins/Miscellaneous/Demoscene/OggFileFormat.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"
#include "Plugins/Miscellaneous/Demoscene/PlantGeometry.h"
#include "Plugins/Miscellaneous/Demoscene/SeaVertexMask.h"
#include "Plugins/Miscellaneous/Demoscene/SelectorLayerGenerator.h"
#include "Plugins/Miscellaneous/Demoscene/TreeNodeGenerator.h"

namespace vimor
{
// Registers the plugin's classes when the library is constructed, giving each its name, its base
// type as text and, for some, extra attributes. Types from this plugin that an entry names are
// declared before it: MusicBuffer precedes MusicFile and OggFileFormat, and the abstract
// interpolator precedes the bass and noise ones. A new class should keep to that order.
DemosceneLibrary::DemosceneLibrary()
{
    qel::declareClass<PlantGeometry> (*this, "PlantGeometry", "BufferArrayGeometry");
    qel::declareClass<TreeNodeGenerator> (*this, "TreeNodeGenerator", "NodeGenerator");
    qel::declareClass<MusicBuffer> (*this, "MusicBuffer", "Object");
    // The inner quotes make the extension a string value, whereas the unquoted MusicBuffer names
    // the class declared above.
    qel::declareClass<MusicFile> (*this, "MusicFile", "DataFile", { .attributes = { { "fileContent", "MusicBuffer" }, { "extension", "\"ogg\"" } } });
    qel::declareClass<OggFileFormat> (*this, "OggFileFormat", "FileFormat(MusicBuffer)");
    qel::declareClass<OggMusic> (*this, "OggMusic", "Renderable");
    qel::declareClass<MusicFileToOggMusic> (*this, "MusicFileToOggMusic", "Converter({source=MusicFile, target=OwnedPointer(OggMusic)})");
    qel::declareClass<SlaveRealLink> (*this, "SlaveRealLink", "Element", { .attributes = { { "mainValue", "\"value\"" } } });
    qel::declareClass<MusicLink> (*this, "MusicLink", "Tool");
    qel::declareClass<SelectorLayerGenerator> (*this, "SelectorLayerGenerator", "LayerGenerator");
    // Marked abstract because it serves as the common base of the two interpolators that follow.
    qel::declareClass<MusicBasedKeyframeInterpolator> (*this, "MusicBasedKeyframeInterpolator", "NumberKeyframeInterpolator", { .isAbstract = true });
    qel::declareClass<BassKeyframeInterpolator> (*this, "BassKeyframeInterpolator", "MusicBasedKeyframeInterpolator");
    qel::declareClass<NoiseKeyframeInterpolator> (*this, "NoiseKeyframeInterpolator", "MusicBasedKeyframeInterpolator");
    qel::declareClass<SeaVertexMask> (*this, "SeaVertexMask", "VertexMask");
}

juce::String DemosceneLibrary::getName() const
{
    return "Demoscene";
}

// The language must match exactly; "en" or "en-us" gives an empty text.
juce::String DemosceneLibrary::getDescription (const juce::String& language) const
{
    return language == "us-en" ? juce::String ("Demoscene Plugin") : juce::String();
}

juce::String DemosceneLibrary::getDescription() const
{
    // Delegates to the overload above, so the text is kept in one place.
    return getDescription ("us-en");
}

} // namespace vimor
