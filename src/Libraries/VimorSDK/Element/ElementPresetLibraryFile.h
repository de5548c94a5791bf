// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"

namespace vimor
{
class ElementPresetLibrary;

/**
    The file object of a ".presets" directory in a media directory. Its ".preset" files are no
    file objects; it counts them, and when includeInPresetLibraries is set it joins the library
    files of the preset libraries (reachable on the user-interface thread only). The standard
    pack's two libraries are always included.
*/
class ElementPresetLibraryFile : public CompositeFile
{
    QEL_OBJECT (ElementPresetLibraryFile, CompositeFile)

public:
    /** Declares includeInPresetLibraries and numPresets (read-only). */
    static void declareVariables (qel::DeclarationContext& c);

    /** A library file for path (empty for none). */
    explicit ElementPresetLibraryFile (const juce::File& path = {});
    ~ElementPresetLibraryFile() override;

    /** Includes a standard library file, then joins the library files when included. */
    void initializeVariables() override;
    /** A change of includeInPresetLibraries adds the file to the library files or removes it. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** includeInPresetLibraries is fixed for a standard library file. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The file's dependencies, numPresets and includeInPresetLibraries. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Counts the ".preset" files into numPresets and shows it. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The file's text followed by the number of presets. */
    juce::AttributedString getInformationText() const override;
    /** Always empty: the ".preset" files are no file objects. */
    std::vector<juce::String> listChildPaths() override;
    /** Always null. */
    File* findChild (const juce::String& name) override;

    /** Whether the data path is one of the standard pack's two libraries. */
    bool isStandardLibraryFile() const;
    /** The number of ".preset" files directly in the directory. */
    int countPresetFiles() const;

    /** The library made from this file, or null (no variable). */
    ElementPresetLibrary* getLibrary() const noexcept { return library; }
    /** Sets the library made from this file. */
    void setLibrary (ElementPresetLibrary* newLibrary) noexcept { library = newLibrary; }

    /** Whether the library joins the preset libraries. */
    qel::Boolean includeInPresetLibraries;
    /** The number of ".preset" files. */
    qel::PositiveInteger numPresets;

private:
    ElementPresetLibrary* library = nullptr;
};

} // namespace vimor
