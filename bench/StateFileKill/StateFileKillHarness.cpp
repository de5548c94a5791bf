// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Saves documents with buffers in child processes and kills them, at each step of the save and at
// random moments, then loads the file after every kill: each load must give the last whole
// document or the new one, never a mix of the two, and stale temporaries must not pile up.
//
//   StateFileKillHarness [rounds] [megabytes per document]     (defaults: 100 rounds, 16 MB)
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Implementation/StateFileSaveSteps.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <array>
#include <map>
#include <random>
#include <thread>

namespace
{
using qel::State;
using qel::detail::SaveStep;

// The size follows the enum, so a step added before finished without a name here leaves a null
// last entry for the final report to print; the names must also keep the enum's order.
constexpr int numSteps = static_cast<int> (SaveStep::finished) + 1;
const char* const stepNames[numSteps] = { "temporaries created", "temporaries written", "companion set aside", "companion replaced", "text replaced", "finished" };

/** Generation g: a text value naming it and, unless g is a multiple of 5, four buffers whose
    every byte derives from g and the buffer's index, so that a mix of two generations shows. */
std::shared_ptr<State> makeDocument (int generation, int megabytes)
{
    auto doc = std::make_shared<State>();
    doc->addVariable ("generation", std::make_shared<State> (generation));
    doc->addVariable ("title", std::make_shared<State> (juce::String ("Generation ") + juce::String (generation)));
    if (generation % 5 != 0)
        for (int i = 0; i < 4; ++i)
        {
            // The four buffers together make up about the requested megabytes: with 16 MB,
            // generation 3 gets 4,194,304 + 3 * 1000 = 4,197,304 bytes in each. The added term
            // makes neighbouring generations differ in size as well as in content.
            const auto size = static_cast<size_t> (megabytes) * 1024 * 256 + static_cast<size_t> (generation % 7) * 1000;
            juce::MemoryBlock bytes (size);
            // Cut to a byte: generation 9 fills its first buffer with 279 mod 256 = 23 and its
            // second with 24. Successive generations lie 31 apart, so their fill values never
            // coincide.
            bytes.fillWith (static_cast<juce::uint8> (generation * 31 + i));
            auto buffer = std::make_shared<State>();
            buffer->setBuffer (size, bytes.getData(), true);
            doc->addUnnamedVariable (buffer);
        }
    return doc;
}

// Global because the hook lambda captures nothing and has to read its target here; -1 equals no
// step, so that save runs to its end.
std::atomic<int> killStep { -1 };
constexpr int savedExitCode = 3; // a killed child has none

int runChild (const juce::File& file, int generation, int step, int megabytes, bool elsewhere)
{
    killStep = step;
    // The hook has to be in place before saveToFile starts. SIGKILL cannot be caught, so no
    // destructor or clean-up runs and the files stay as the save had them at that step.
    qel::detail::setSaveStepHook ([] (SaveStep reached) {
        if (static_cast<int> (reached) == killStep)
            std::raise (SIGKILL);
        return false;
    });
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    const auto temporaryFolder = elsewhere ? file.getSiblingFile ("temporaries") : juce::File();
    const bool saved = qel::saveToFile (*makeDocument (generation, megabytes), context, file, temporaryFolder);
    return saved ? savedExitCode : 1;
}

// Looks at the folder's own files without descending, so the count for the main folder excludes
// its temporaries subfolder. bytes is overwritten, not added to, so the caller sums several
// folders itself.
int countTemporaries (const juce::File& folder, juce::int64& bytes)
{
    int count = 0;
    bytes = 0;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "temp_*"))
    {
        ++count;
        bytes += f.getSize();
    }
    return count;
}

struct Figures
{
    int rounds = 0, stepKills = 0, randomKills = 0, finishedBeforeKill = 0;
    // Each round adds to exactly one of oldWhole, newWhole, mixes and failures; completed and
    // restored count repairs among the whole loads.
    int oldWhole = 0, newWhole = 0, completed = 0, restored = 0, mixes = 0, failures = 0;
    int mostTemporaries = 0, temporariesAfterLoads = 0, mostElsewhere = 0;
    juce::int64 mostTemporaryBytes = 0;
    std::map<int, std::array<int, 3>> byStep; // step: old, new, saves that never reached the step
};
} // namespace

int main (int argc, char* argv[])
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    // The order and number of arguments mirror startChild: program, flag, file, generation, step,
    // megabytes and elsewhere make 7.
    if (argc == 7 && juce::String (argv[1]) == "--child")
        return runChild (juce::File (argv[2]), atoi (argv[3]), atoi (argv[4]), atoi (argv[5]), atoi (argv[6]) != 0);

    const int rounds = argc > 1 ? juce::jmax (1, atoi (argv[1])) : 100;
    const int megabytes = argc > 2 ? juce::jmax (1, atoi (argv[2])) : 16;

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-kill", "");
    folder.createDirectory();
    const auto file = folder.getChildFile ("demo.compo");
    const auto otherFolder = folder.getChildFile ("temporaries");
    otherFolder.createDirectory();

    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    if (! qel::saveToFile (*makeDocument (1, megabytes), context, file))
    {
        std::fprintf (stderr, "first save failed: %s\n", messages.toRawUTF8());
        return 1;
    }

    auto startChild = [&] (juce::ChildProcess& child, int generation, int step, bool elsewhere) {
        return child.start (juce::StringArray { self.getFullPathName(), "--child", file.getFullPathName(), juce::String (generation), juce::String (step), juce::String (megabytes), elsewhere ? "1" : "0" }, 0);
    };

    // How long a whole save takes in a child, process start included, sets the random moments.
    double saveMilliseconds = 0.0;
    {
        juce::ChildProcess child;
        const auto start = std::chrono::steady_clock::now();
        // Saves generation 1 again, which leaves the file's content as whole expects it below.
        startChild (child, 1, -1, false);
        child.waitForProcessToFinish (60000);
        saveMilliseconds = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    std::mt19937 random (20240611);
    Figures figures;
    int whole = 1;
    for (int round = 0; round < rounds; ++round)
    {
        // If the load gives the old document, the next round tries the same number again.
        const int generation = whole + 1;
        const bool atStep = round % 2 == 0;
        // Even rounds walk through the steps: round 4 aims at step 2, and with six steps round 12
        // starts over at 0. The division by 12 below thus switches folders once per full walk: the
        // even rounds from 24 to 34 cover all steps with the other folder, then round 36 returns
        // to the default.
        const int step = atStep ? (round / 2) % numSteps : -1;
        // Every third kill at a step writes its temporaries in another folder, where the load
        // does not look: only the old companion kept beside the file can repair the pair then.
        const bool elsewhere = atStep && (round / 12) % 3 == 2;

        juce::ChildProcess child;
        if (! startChild (child, generation, step, elsewhere))
        {
            std::fprintf (stderr, "could not start a child\n");
            return 1;
        }
        bool reached = true;
        if (atStep)
        {
            child.waitForProcessToFinish (60000);
            reached = child.getExitCode() != savedExitCode; // a save without that step finishes
            ++figures.stepKills;
        }
        else
        {
            // The range includes process start and building the document, so a kill may come
            // before the save has touched a file, and a late wake-up may find the child finished.
            std::uniform_real_distribution<double> moment (0.0, saveMilliseconds);
            std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (moment (random)));
            if (child.isRunning())
            {
                child.kill();
                ++figures.randomKills;
            }
            else
            {
                ++figures.finishedBeforeKill;
            }
            // The process has to be gone before files are counted and loaded, or it could still
            // change them.
            child.waitForProcessToFinish (60000);
        }

        juce::int64 bytes = 0, bytesElsewhere = 0;
        const int temporaries = countTemporaries (folder, bytes) + countTemporaries (otherFolder, bytesElsewhere);
        bytes += bytesElsewhere;
        figures.mostElsewhere = juce::jmax (figures.mostElsewhere, countTemporaries (otherFolder, bytesElsewhere));
        figures.mostTemporaries = juce::jmax (figures.mostTemporaries, temporaries);
        figures.mostTemporaryBytes = juce::jmax (figures.mostTemporaryBytes, bytes);

        // Emptied so that the phrases searched for below can only come from this load.
        messages.clear();
        const auto loaded = qel::loadFromFile (context, file);
        auto* generationValue = loaded != nullptr ? loaded->findVariablePointer ("generation") : nullptr;
        // -1 stands for a failed load or a missing value and matches no generation, since those
        // start at 1.
        const int found = generationValue != nullptr ? (int) generationValue->getInteger() : -1;
        const bool isOld = found == whole, isNew = found == generation;
        if (loaded == nullptr || (! isOld && ! isNew))
        {
            ++figures.failures;
            std::printf ("round %d: load failed or gave generation %d (expected %d or %d): %s\n", round, found, whole, generation, messages.toRawUTF8());
        }
        else if (! (*loaded == *makeDocument (found, megabytes)))
        {
            // The text value alone cannot show a mix. Text of generation 8 with buffers of
            // generation 7 passes the number check, but the first buffer holds 217 where a fresh
            // generation 8 has 248, so the comparison fails.
            ++figures.mixes;
            std::printf ("round %d: generation %d is not whole: %s\n", round, found, messages.toRawUTF8());
        }
        else
        {
            ++(isNew ? figures.newWhole : figures.oldWhole);
            if (atStep)
                ++figures.byStep[step][reached ? (isNew ? 1 : 0) : 2];
            // These phrases have to match the load's own messages; with other wording the round is
            // printed instead of counted.
            if (messages.contains ("the save was completed"))
                ++figures.completed;
            else if (messages.contains ("the previous companion was restored"))
                ++figures.restored;
            else if (messages.isNotEmpty())
                std::printf ("round %d: %s", round, messages.toRawUTF8());
            // Reached only for a whole document; after a mix or failure the next round expects the
            // same two generations.
            whole = found;
        }
        // Summed over all rounds, so one leftover in a single round fails the run. The other
        // folder is not included.
        figures.temporariesAfterLoads += countTemporaries (folder, bytes);
        ++figures.rounds;
    }

    std::printf ("State-file kill harness: %d rounds, documents of %d MB in four buffers, a whole save takes %.0f ms\n", figures.rounds, megabytes, saveMilliseconds);
    std::printf ("  kills at a step: %d, at random moments: %d (%d saves finished before the kill)\n", figures.stepKills, figures.randomKills, figures.finishedBeforeKill);
    for (const auto& [step, outcome] : figures.byStep)
        std::printf ("    after \"%s\": old document %d, new document %d (%d saves had no such step)\n", stepNames[step], outcome[0], outcome[1], outcome[2]);
    std::printf ("  loads: old document whole %d, new document whole %d (of which the load completed the save %d, restored the old companion %d)\n", figures.oldWhole, figures.newWhole, figures.completed, figures.restored);
    std::printf ("  mixed documents: %d, failed loads: %d\n", figures.mixes, figures.failures);
    std::printf ("  temporaries before a load: at most %d (%.1f MB), of which at most %d in the other folder; left beside the file after loads: %d\n", figures.mostTemporaries, (double) figures.mostTemporaryBytes / (1024.0 * 1024.0), figures.mostElsewhere, figures.temporariesAfterLoads);

    folder.deleteRecursively();
    return figures.mixes == 0 && figures.failures == 0 && figures.temporariesAfterLoads == 0 ? 0 : 1;
}
