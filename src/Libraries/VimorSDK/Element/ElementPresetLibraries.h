// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/ElementPresetLibrary.h"

namespace vimor
{
/**
    The preset libraries known to the program: the user's library (the folder "user-presets" of
    the data root) and the included libraries, the first standard library first. A variable of
    the service named "userinterface", used on its thread only.
*/
class ElementPresetLibraries : public qel::Object
{
    QEL_OBJECT (ElementPresetLibraries, qel::Object)

public:
    /** Declares userLibrary and libraries. */
    static void declareVariables (qel::DeclarationContext& c);

    ElementPresetLibraries();

    /** "user" gives the user library; else the first library of that exact name; else null. */
    ElementPresetLibrary* findLibrary (const juce::String& name);
    /** loadAll of every included library (not the user library). */
    void loadAll (qel::ExecutionContext& context);
    /** saveAll of the user library, then of every library. */
    void saveAll();
    /** Appends every loaded preset of the included libraries whose name contains text; with a
        class, only presets of that class or of classes deriving from it. */
    void findPresetsByName (const juce::String& text, std::vector<qel::Preset*>& result, qel::Class* elementClass = nullptr);
    /** Appends a library of the directory, unless it is the user library's. */
    ElementPresetLibrary* addLibrary (const juce::File& directory);
    /** The included library at index, or null. */
    ElementPresetLibrary* getLibrary (int index) const;
    /** Whether the library is one of the standard pack's two. */
    static bool isStandardLibrary (const ElementPresetLibrary& library);

    /** Keeps the first standard library in front. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The user's own library. */
    ElementPresetLibrary userLibrary;
    /** The included libraries. */
    qel::OwnedVector<ElementPresetLibrary> libraries;

private:
    bool reordering = false;
};

} // namespace vimor
