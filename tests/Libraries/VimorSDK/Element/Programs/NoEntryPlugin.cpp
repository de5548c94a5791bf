// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A shared module without the plugin entry point.
extern "C" __attribute__ ((visibility ("default"))) int noEntryPluginAnswer()
{
    return 42;
}
