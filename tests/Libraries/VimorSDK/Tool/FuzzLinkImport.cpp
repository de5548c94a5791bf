// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any object text imported as a link bank with the tool library and test
// sources, targets and modifiers: links, their legacy "target" and "actions", banks with legacy
// "rules" and "editionMode". Nothing crashes or leaks, and what imports checks and saves again.
#include "LinkTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    static const bool loaded = [] {
        linkTestSupport::ensureLinkClasses();
        return true;
    }();
    (void) loaded;
    auto* cls = qel::findClassByName ("LinkBank");
    if (cls == nullptr)
    {
        std::fprintf (stderr, "class LinkBank missing\n");
        std::abort();
    }
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size), "fuzz");
    if (state == nullptr)
        return 0;
    auto* bank = static_cast<vimor::LinkBank*> (cls->createObject (nullptr));
    bank->addReference();
    qel::ObjectImporter importer (context, state);
    if (importer.importObject (*bank))
    {
        for (int i = 0; i < bank->links.size(); ++i)
            if (auto* link = bank->links.get (i))
            {
                qel::SuccessStatus status;
                (void) link->checkValidity (status);
            }
        if (auto saved = qel::exportToState (*bank, qel::ObjectExporter::skipDefaults | qel::ObjectExporter::savingFile))
            (void) qel::toText (*saved);
    }
    bank->releaseReference (true);
    return 0;
}
