// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Runtime/ExecutionContext.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace qel
{
class Service;

/**
    The process-wide object that frames a run: created once before anything else of the
    framework is used, it owns the program's execution context (the one every report made
    outside a service reaches), the logger thread and the crash handler.

    A concrete program supplies its libraries, its services and its run.

    @see getProgram, getExecutionContext
*/
class Program : public Object
{
    QEL_OBJECT (Program, Object)

public:
    /** A program with empty names; registers itself as the program of the process. */
    Program();

    /** A program named programName on branchName, version 0.0.0; registers itself as the program of the process. */
    Program (const juce::String& programName, const juce::String& branchName);

    /** Stops a remaining logger thread, resets the process-wide pointer and deletes the context's views. */
    ~Program() override;

    /** The program's own execution context. */
    ExecutionContext& getExecutionContext() noexcept { return context; }

private:
    ExecutionContext context;
};

/** The program of the process; null before it exists and after shutdown. */
Program* getProgram() noexcept;

/** Whether a program exists. */
bool hasProgram() noexcept;

} // namespace qel
