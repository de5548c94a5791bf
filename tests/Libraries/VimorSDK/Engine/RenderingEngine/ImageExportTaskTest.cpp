// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RenderingEngineTestSupport.h"

namespace imageExportTaskTest
{
using namespace renderingEngineTestSupport;
using ImageExport = RenderingEngineFixture;

// No engine is started here: initialize() only checks its inputs, the element before the file.
TEST_F (ImageExport, StartingNeedsAnElementAndAFile)
{
    vimortest::Held held (make<vimor::ImageExportTask> ("ImageExportTask"));
    auto* task = held.as<vimor::ImageExportTask>();
    juce::String error;
    EXPECT_FALSE (task->initialize (error));
    EXPECT_EQ (error, "Element is not specified");

    vimortest::Held generator (make<FixedGenerator> ("RenderingEngineTestGenerator"));
    task->element.set (generator.object, false);
    // Emptied so that the next message cannot be one left over from the first call.
    error.clear();
    EXPECT_FALSE (task->initialize (error));
    EXPECT_EQ (error, "Output file is not specified");

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("export.png");
    task->outputFile.setValue (file, false);
    EXPECT_TRUE (task->initialize (error));
    // The chosen file can also be found through the task's variable "relatedFile", which a lookup
    // by name must keep finding.
    EXPECT_EQ (dynamic_cast<qel::NativeFile*> (task->findVariable ("relatedFile"))->getFile(), file);
}

TEST_F (ImageExport, EachFailureBecomesTheStatusAndTheStepEndsWithDone)
{
    // The random name ensures that no earlier file can upset the check that nothing was written.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-export-" + juce::Uuid().toString() + ".png");
    vimortest::Held noTexture (make<FixedGenerator> ("RenderingEngineTestGenerator"));
    noTexture.as<FixedGenerator>()->withTexture = false;
    noTexture.as<FixedGenerator>()->label.setValue ("Blank", false);
    // This is an Element but no generator, so it gets past initialize() and is refused only in
    // step().
    vimortest::Held notAGenerator (make<vimor::Element> ("DescriptionTool"));

    struct Case
    {
        qel::Object* element;
        juce::String message;
    };
    for (const auto& c : { Case { notAGenerator.object, "Don't know how to export elements of kind " + notAGenerator.object->getClassFriendlyName() },
                           Case { noTexture.object, "Could not compute texture of Blank" } })
    {
        vimortest::Held held (make<vimor::ImageExportTask> ("ImageExportTask"));
        auto* task = held.as<vimor::ImageExportTask>();
        task->element.set (c.element, false);
        task->outputFile.setValue (file, false);
        juce::String error;
        // Both cases start without complaint; their errors appear only when the step runs.
        ASSERT_TRUE (task->initialize (error)) << error;
        double progress = 0.0;
        juce::String text;
        EXPECT_FALSE (task->step (progress, text));
        // Progress, text and return value are those of a finished export, so a caller has to read
        // the status to notice the failure.
        EXPECT_EQ (progress, 1.0);
        EXPECT_EQ (text, "Done");
        EXPECT_EQ (task->getStatus().getState(), qel::SuccessStatus::error);
        EXPECT_EQ (task->getStatus().getMessage(), c.message);
        EXPECT_FALSE (file.exists());
    }
}

} // namespace imageExportTaskTest
