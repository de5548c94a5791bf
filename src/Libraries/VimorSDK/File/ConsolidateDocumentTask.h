// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vimor
{
class Document;

/**
    A data-service task that gathers a document and the data files its content refers to into one
    folder: each file is copied there under a unique name ("a.b.png" gives "a_b.png", then
    "a_b 1.png"), the references point at the copies and the content is written as the folder's
    ".content". Referenced documents are consolidated by tasks of their own into the folder of
    their name inside it. Files of the standard media directories stay where they are unless the
    configuration asks otherwise.

    Everything is written into a temporary folder beside the target, swapped in after the last
    copy: until then, a failure leaves the document and the target as they were. What the swap
    replaces goes to the trash. An empty destination consolidates the document in place (a
    single-file document becomes a folder document). Pausable.
*/
class ConsolidateDocumentTask : public VimorTask
{
    QEL_OBJECT (ConsolidateDocumentTask, VimorTask)

public:
    /** Declares document and destination. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A task without document (the class's factory). */
    ConsolidateDocumentTask();
    /** The task "Consolidate <data path>[ to <destination>]". */
    ConsolidateDocumentTask (Document* document, const juce::String& destination);
    /** Removes a temporary folder left by an unfinished task. */
    ~ConsolidateDocumentTask() override;

    /** True. */
    bool isPausable() override { return true; }
    /** Collects the copies, rewrites the references and writes the content into the temporary
        folder; false with the reason when nothing can be done. */
    bool initialize (juce::String& message) override;
    /** One copy per step ("Copy <source>"), then the swap and "Done[ (<n> data file(s) copied)]". */
    bool step (double& progress, juce::String& message) override;
    /** Nothing. */
    void onCancel() override {}

    /** The document to consolidate. */
    qel::WeakPointer<Document> document;
    /** The folder to gather into; empty for the document's own place. */
    qel::NativeFile destination;

    /** The name a file takes in the target folder: its stem with every "." replaced by "_" and its
        extension; with " 1", " 2"… before the extension while the name is among used. */
    static juce::String makeUniqueName (const juce::File& source, const std::vector<juce::String>& used);

private:
    std::vector<std::pair<juce::File, juce::File>> copies;
    std::int64_t nextIndex = 0;
    juce::File target, staging;

    bool swapIn (qel::ExecutionContext& context);
};

} // namespace vimor
