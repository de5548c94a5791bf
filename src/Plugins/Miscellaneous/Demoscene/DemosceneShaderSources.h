// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
/** A shader text of the demo-content plugin, as compiled in from its file. */
struct DemosceneShaderSource
{
    /** The path under the plugin's folder, "SeaVertexMask.kglsl" for example. */
    const char* path;
    /** Its path in the source tree. */
    const char* treePath;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const DemosceneShaderSource demosceneShaderSources[];
/** Their number. */
extern const int numDemosceneShaderSources;

} // namespace vimor
