// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/Program.h"

#include <atomic>

namespace qel
{
namespace
{
    std::atomic<Program*> theProgram { nullptr };
}

Program* getProgram() noexcept
{
    return theProgram.load();
}

bool hasProgram() noexcept
{
    return theProgram.load() != nullptr;
}

Program::Program()
{
    theProgram = this;
}

Program::Program (const juce::String&, const juce::String&)
{
    theProgram = this;
}

Program::~Program()
{
    Program* self = this;
    // The exchange clears the pointer only while it still holds this object: if a second Program
    // was constructed later and registered itself, destroying the first leaves the second in
    // place.
    theProgram.compare_exchange_strong (self, nullptr);
}

} // namespace qel
