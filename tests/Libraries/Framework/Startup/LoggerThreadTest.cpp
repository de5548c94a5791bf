// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/LoggerThread.h"

#include <gtest/gtest.h>

namespace loggerThreadTest
{
// Checks the queue of file operations behind the logger, with a temporary text file for each test.
// Posting only queues an entry; writePendingEntries, called on the test's own thread, drains the
// queue and tells whether there was anything to do. Only the stopping test starts the thread, to
// show that stopThread loses nothing.
struct LoggerThreadTest : ::testing::Test
{
    juce::TemporaryFile temporary { ".txt" };
    juce::File file = temporary.getFile();
    // Declared after the temporary file, so it is destroyed before that file is deleted.
    qel::LoggerThread logger;

    void post (int operation, const juce::String& text = {}) { logger.post ({ file, operation, text }); }
};

TEST_F (LoggerThreadTest, WritesEntriesInQueueOrderAsUtf8)
{
    post (qel::LoggerThread::write, "one ");
    post (qel::LoggerThread::write, juce::String::fromUTF8 ("t\xc3\xa9l\xc3\xa9"));
    post (qel::LoggerThread::flush);
    EXPECT_FALSE (logger.isIdle());
    EXPECT_TRUE (logger.writePendingEntries());
    EXPECT_TRUE (logger.isIdle());
    EXPECT_EQ (file.loadFileAsString(), juce::String::fromUTF8 ("one t\xc3\xa9l\xc3\xa9"));
    EXPECT_FALSE (logger.writePendingEntries());
}

TEST_F (LoggerThreadTest, WriteAfterCloseReopensAndAppends)
{
    post (qel::LoggerThread::write, "a");
    post (qel::LoggerThread::close);
    post (qel::LoggerThread::write, "b");
    post (qel::LoggerThread::close);
    logger.writePendingEntries();
    EXPECT_EQ (file.loadFileAsString(), "ab");
}

TEST_F (LoggerThreadTest, StoppingWritesWhatIsStillQueued)
{
    logger.startThread();
    for (int i = 0; i < 1000; ++i)
        post (qel::LoggerThread::write, juce::String (i % 10));
    post (qel::LoggerThread::write, "bye");
    logger.stopThread (2000);
    const auto text = file.loadFileAsString();
    // 1000 single digits and the three letters of "bye"; the last digit is 999 % 10 = 9.
    EXPECT_EQ (text.length(), 1003);
    EXPECT_TRUE (text.endsWith ("9bye"));
}

TEST_F (LoggerThreadTest, FileThatCannotBeOpenedLosesItsEntries)
{
    // Opening a new file in /proc fails. The dropped entry must neither hold up the next one nor
    // keep the logger from becoming idle.
    const juce::File unwritable ("/proc/vimor-cannot-write-here.txt");
    logger.post ({ unwritable, qel::LoggerThread::write, "lost" });
    post (qel::LoggerThread::write, "kept");
    post (qel::LoggerThread::flush);
    logger.writePendingEntries();
    EXPECT_TRUE (logger.isIdle());
    EXPECT_EQ (file.loadFileAsString(), "kept");
}
} // namespace loggerThreadTest
