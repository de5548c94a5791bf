// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once
// What the plugin's libFuzzer targets share: the object an input describes, and the copy of an
// object through its saved state.

#include "../2dLayers/_2dLayersTestSupport.h"
#include "../Tool/ToolTestSupport.h"
#include "_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/File/Document.h"

#include <cstddef>
#include <cstdint>

namespace fuzzObjectTextSupport
{
/** A new folder under the temporary directory, made for this process's scratch files. */
inline juce::File makeScratchFolder (const char* prefix)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (prefix, "");
    folder.createDirectory();
    return folder;
}

/** Loads the tool, 2D and 3D layer libraries once. */
inline void ensurePluginLibraries()
{
    static const bool done = [] {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) done;
}

/** Saves object and loads the state into a fresh object of its class. */
inline void copyThroughState (qel::Object& object)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    if (auto state = qel::saveObjectToState (object, false))
        if (auto* copy = object.getClass()->createObject (nullptr))
        {
            copy->addReference();
            (void) qel::loadObjectFromState (*copy, context, state, qel::importDiscardsOutdated);
            copy->releaseReference();
        }
}

/** Makes the object of text and hands it to exercise. With className, the text is that class's
    body; a class not registered (a component still to come) makes nothing. */
template <class Exercise>
void withObjectOfText (juce::String text, const char* className, Exercise&& exercise)
{
    if (className != nullptr)
    {
        if (qel::findClassByName (className) == nullptr)
            return;
        text = "'" + juce::String (className) + " " + text;
    }
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    if (auto state = qel::State::parse (context, text, "fuzz"))
        if (auto* object = qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr))
        {
            object->addReference();
            exercise (*object);
            object->releaseReference();
        }
}

/** The object of an input laid out as a form byte (bit 0 set: the text is the body of an object of
    classNames[remaining bits]; otherwise a whole object text), a spare byte, then the text. */
template <std::size_t N, class Exercise>
void withObjectOfInput (const std::uint8_t* data, std::size_t size, const char* const (&classNames)[N], Exercise&& exercise)
{
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 2), (int) size - 2);
    withObjectOfText (text, (data[0] & 1) != 0 ? classNames[(data[0] >> 1) % N] : nullptr, exercise);
}

/** An input laid out as for withObjectOfInput, except that a form byte with bit 0 clear makes the
    text the whole content of a document (fileName in folder) whose content class is contentClass.
    exercise gets the object when it is a T. */
template <class T, std::size_t N, class Exercise>
void withObjectOrDocumentOfInput (const std::uint8_t* data, std::size_t size, const char* const (&classNames)[N], const juce::File& folder,
                                  const char* fileName, const char* contentClass, Exercise&& exercise)
{
    if ((data[0] & 1) != 0)
    {
        withObjectOfInput (data, size, classNames, [&exercise] (qel::Object& object) {
            if (auto* typed = qel::dynamicCast<T> (&object))
                exercise (*typed);
        });
        return;
    }
    const auto file = folder.getChildFile (fileName);
    file.replaceWithText (juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 2), (int) size - 2));
    vimor::Document document (file, qel::findClassByName (contentClass));
    document.open ({});
    if (auto* typed = qel::dynamicCast<T> (document.content.get()))
        exercise (*typed);
    document.content.set (nullptr, false);
}

} // namespace fuzzObjectTextSupport
