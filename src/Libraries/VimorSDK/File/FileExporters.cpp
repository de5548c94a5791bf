// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/FileExporters.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes exporter settings to the object framework. Each declareVariables ties a C++ member to
// a type name, a variable name and attributes, and each constructor with a body calls
// parentDeclaredMembers once its members exist. RasterizedVideoExporter adds no variables to those
// of VideoExporter. An AVFileExporter holds one audio and one video exporter through owning
// pointers and starts with both unset.
void VideoExporter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoExporter::timeBase, "VideoTimeBase", "timeBase", { { "visible", "False" } });
    c.variable (&VideoExporter::resolution, "PixelSize", "resolution", { { "visible", "False" } });
}

VideoExporter::VideoExporter()
{
    qel::parentDeclaredMembers (*this);
}

RasterizedVideoExporter::RasterizedVideoExporter() = default;

void AudioExporter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioExporter::timeBase, "Rational", "timeBase", { { "default", "{p=48000,q=1}" } });
    c.variable (&AudioExporter::numChannels, "PositiveInteger", "numChannels", { { "default", "2" } });
}

// The values set here repeat the defaults declared in declareVariables, 48000/1 and 2, so change
// both places together.
AudioExporter::AudioExporter() : numChannels (2)
{
    timeBase.setValue (48000, 1);
    qel::parentDeclaredMembers (*this);
}

void AVFileExporter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AVFileExporter::outputFile, "NativeFile", "outputFile", { { "visible", "False" } });
    c.variable (&AVFileExporter::audioExporter, "OwnedPointer(AudioExporter)", "audioExporter");
    c.variable (&AVFileExporter::videoExporter, "OwnedPointer(VideoExporter)", "videoExporter");
}

AVFileExporter::AVFileExporter()
{
    qel::parentDeclaredMembers (*this);
}

AVFileExporter::~AVFileExporter()
{
    // Both pointers are emptied in the destructor body, while all members still exist; false
    // leaves out the change notification.
    audioExporter.set (nullptr, false);
    videoExporter.set (nullptr, false);
}

} // namespace vimor
