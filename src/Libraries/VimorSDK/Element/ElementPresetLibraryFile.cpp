// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementPresetLibraryFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/Element/ElementPresetSelector.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// The flag is declared editable and the count read-only, because numPresets mirrors what is on
// disk and is refreshed by collectSummaryVariables.
void ElementPresetLibraryFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementPresetLibraryFile::includeInPresetLibraries, "Boolean", "includeInPresetLibraries");
    c.readOnlyVariable (&ElementPresetLibraryFile::numPresets, "PositiveInteger", "numPresets");
}

ElementPresetLibraryFile::ElementPresetLibraryFile (const juce::File& path)
    : CompositeFile (path)
{
    qel::parentDeclaredMembers (*this);
}

ElementPresetLibraryFile::~ElementPresetLibraryFile()
{
    // Clears the library's link back to this file so that it does not go on naming an object being
    // destroyed. The comparison matters: a library whose link already names another file keeps it.
    if (library != nullptr && library->file.get() == this)
        library->file.set (nullptr, false);
}

bool ElementPresetLibraryFile::isStandardLibraryFile() const
{
    const auto path = getDataPath();
    return path == "Standard Pack/Presets/Default.presets" || path == "Standard Pack/Presets/Advanced Presets.presets";
}

int ElementPresetLibraryFile::countPresetFiles() const
{
    // An empty path is ruled out explicitly and yields 0, as does a path that is not an existing
    // directory.
    const auto folder = getNativeFile();
    if (nativeFile.getPath().isEmpty() || ! folder.isDirectory())
        return 0;
    return folder.getNumberOfChildFiles (juce::File::findFiles, "*.preset");
}

void ElementPresetLibraryFile::initializeVariables()
{
    CompositeFile::initializeVariables();
    // The standard libraries are forced on before the flag is read below, so they join even if the
    // flag held false until now. Off the user-interface thread findElementPresetLibraries answers
    // null and joining is skipped.
    if (isStandardLibraryFile())
        includeInPresetLibraries.setValue (true, false);
    if (includeInPresetLibraries.getValue())
        if (auto* libraries = findElementPresetLibraries())
            libraries->libraryFiles.add (this, true, true);
}

void ElementPresetLibraryFile::childChanged (qel::Object* child, qel::Object* origin)
{
    // Changes that arrive before initialization are ignored here, since initializeVariables reads
    // the final flag and joins the library files itself.
    if (child == &includeInPresetLibraries && isInitialized() && isUserInterfaceThread())
        if (auto* libraries = findElementPresetLibraries())
        {
            if (includeInPresetLibraries.getValue())
                libraries->libraryFiles.add (this, true, true);
            else
                libraries->libraryFiles.remove (this, true);
        }
    CompositeFile::childChanged (child, origin);
}

bool ElementPresetLibraryFile::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &includeInPresetLibraries && isStandardLibraryFile())
        return false;
    return CompositeFile::isVariableEditable (variable, declarator);
}

void ElementPresetLibraryFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    CompositeFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&numPresets);
    declarator.declareDependency (&includeInPresetLibraries);
}

void ElementPresetLibraryFile::collectSummaryVariables (FileSummary& summary)
{
    // The directory is counted at this moment; files added later show up in numPresets only after
    // the next summary.
    numPresets.setValue (countPresetFiles(), true);
    summary.firstDimension = &numPresets;
}

juce::AttributedString ElementPresetLibraryFile::getInformationText() const
{
    // Counts afresh instead of reading numPresets, so the text is right even when no summary has
    // been collected.
    auto text = CompositeFile::getInformationText();
    text.append ("Number of presets in library: ", juce::Font (12.0f, juce::Font::bold));
    text.append (juce::String (countPresetFiles()) + "\n", juce::Font (12.0f));
    return text;
}

std::vector<juce::String> ElementPresetLibraryFile::listChildPaths()
{
    return {};
}

File* ElementPresetLibraryFile::findChild (const juce::String&)
{
    return nullptr;
}

} // namespace vimor
