// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include <juce_graphics/juce_graphics.h>

namespace vimorTaskTest
{
using VimorTasks = vimortest::SdkTest;

/** A task that renders nothing. */
class PreviewTask : public vimor::VimorTask
{
    QEL_OBJECT (PreviewTask, vimor::VimorTask)
public:
    bool step (double& progression, juce::String&) override
    {
        progression = 1.0;
        return false;
    }
};

TEST_F (VimorTasks, PreviewsAreHalvedWhileAtLeast640By360)
{
    struct Case
    {
        glm::vec2 rendered, preview;
    };
    for (const auto& c : { Case { { 1920, 1080 }, { 480, 270 } }, Case { { 1280, 720 }, { 320, 180 } }, Case { { 639, 2000 }, { 639, 2000 } },
                           Case { { 640, 359 }, { 640, 359 } }, Case { { 4096, 4096 }, { 512, 512 } } })
        EXPECT_EQ (vimor::VimorTask::getPreviewSize (c.rendered), c.preview) << c.rendered.x << " x " << c.rendered.y;
}

TEST_F (VimorTasks, TheImageIsACopyOfTheToolkitImage)
{
    PreviewTask task;
    EXPECT_TRUE (task.image.isEmpty());
    EXPECT_EQ (task.getName(), "");

    juce::Image picture (juce::Image::ARGB, 32, 16, true);
    picture.setPixelAt (3, 2, juce::Colours::red);
    task.setImage (picture);
    EXPECT_EQ (task.image.getWidth(), 32);
    EXPECT_EQ (task.image.getHeight(), 16);
    EXPECT_FALSE (task.image.isEmpty());

    task.setImage (juce::Image());
    EXPECT_TRUE (task.image.isEmpty());
    EXPECT_EQ (task.image.getWidth(), 0);
}

TEST_F (VimorTasks, TheClassIsAnAbstractTaskWithAReadOnlyImage)
{
    auto* cls = qel::classOf<vimor::VimorTask>();
    ASSERT_NE (cls, nullptr);
    EXPECT_TRUE (cls->isAbstract());
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Task"));
    const int image = cls->findVariableIndex ("image");
    ASSERT_EQ (image, cls->getNumVariableSignatures() - 1);
    EXPECT_TRUE (cls->getVariableSignature (image)->readOnly);
    PreviewTask task;
    EXPECT_EQ (cls->getVariable (&task, image), &task.image);
}

} // namespace vimorTaskTest
