// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/FileFormat.h"

namespace vimor
{
class Element;
class Scene3dFile;

/**
    The base of the 3D scene formats (OBJ, LED-OBJ ...): a hidden FileFormat(Group3d), offered as
    "Import 3D Layer as Stored". Loading a scene file reads it into a 3D group with importGroup3d,
    reports the format's message, names the format in the file's codec, recomputes the file's
    statistics and warns about heavy scenes.

    @code
    class ObjFormat : public vimor::Group3dFileFormat
    {
        const char* const* getFileExtensions() const override;
        vimor::Element* importGroup3d (vimor::FileLoadContext&, juce::String&, juce::String&) const override;
    };
    @endcode
*/
class Group3dFileFormat : public FileFormat
{
    QEL_OBJECT (Group3dFileFormat, FileFormat)

public:
    /** True: offered only where a caller asks for it. */
    bool isSecret() const override;
    /** "Import 3D Layer as Stored". */
    juce::String toString() const override;
    /** The group importGroup3d reads; null, with the format's message as an error, when it reads
        none. A message left with a group is a warning. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;

    /** Reads the file of context into a new 3D group (a "Group3d"); null on failure. codec arrives
        holding the friendly name of the format's class; the format may name the file's encoding
        there instead. message may receive the error, or a warning when a group is returned. */
    virtual Element* importGroup3d (FileLoadContext& context, juce::String& codec, juce::String& message) const = 0;
};

/** Sets the seven counts of file from an imported 3D group without notification, then notifies
    each: animation and material bank items, cameras, lights, and for each node with a generator
    one mesh with its geometry's vertices and triangles; nested groups are walked too. */
void computeScene3dStatistics (Scene3dFile& file, Element& group);

} // namespace vimor
