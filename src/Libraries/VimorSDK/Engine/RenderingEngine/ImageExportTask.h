// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

namespace vimor
{
/**
    Writes the current picture of one element (a layer generator) into an image file, in the
    format of the file's extension; an existing file is replaced only once the new one is whole.
    One step, always ending with progress 1 and "Done"; a failure becomes the task's error.

    @code
    task->element.set (composition, false);
    task->outputFile.setValue (juce::File ("/tmp/frame.png"), false);
    engine.tasks.tasks.append (task, true);
    @endcode
*/
class ImageExportTask : public VimorTask
{
    QEL_OBJECT (ImageExportTask, VimorTask)

public:
    /** Declares element and outputFile. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No element, no file. */
    ImageExportTask();

    /** False with "Element is not specified" or "Output file is not specified"; else relatedFile
        takes outputFile. */
    bool initialize (juce::String& error) override;
    /** Exports once; the status takes a failure as error, a message of a success as warning. */
    bool step (double& progression, juce::String& text) override;
    /** Nothing to undo. */
    void onCancel() override {}

    /** Reads the texture of element (a layer generator) back at its canvas resolution and
        rendering gamma and writes it to path; false with message set on failure. */
    bool exportElement (qel::Object* element, const juce::String& path, juce::String& message);

    /** What is exported. */
    qel::WeakPointer<Element> element;
    /** Where it is written. */
    qel::NativeFile outputFile;
};

} // namespace vimor
