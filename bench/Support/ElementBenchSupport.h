// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the element benchmarks share: a rendering service with engine and data spaces, the program
// that finds it, and the framework classes the standard library does not declare yet.
#pragma once

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"

namespace elementBench
{
class BenchService : public qel::Service
{
    QEL_OBJECT (BenchService, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchService::engineSpace, "ObjectSpace", "engineSpace");
        c.variable (&BenchService::dataSpace, "ObjectSpace", "dataSpace");
    }
    BenchService() : qel::Service ("rendering"), engineSpace ("engine"), dataSpace ("data")
    {
        engineSpace.setParent (this);
        dataSpace.setParent (this);
    }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ObjectSpace engineSpace, dataSpace;
    qel::ExecutionContext context;
};

/** The framework classes the standard library does not declare yet, and the bench classes. */
class BenchLibrary : public qel::Library
{
public:
    BenchLibrary()
    {
        if (qel::findClassByName ("Service") == nullptr)
            qel::declareServiceClass (*this);
        if (qel::findClassByName ("DynamicVariable") == nullptr)
            qel::declareDynamicVariableClasses (*this);
        if (qel::findClassByName ("Preset") == nullptr)
            qel::declarePresetClasses (*this);
        // The engine's devices count arrivals with the tool library's classes.
        if (qel::findClassByName ("CountAndRate") == nullptr)
            vimor::declareArrivalStatisticsClasses (*this);
    }
    juce::String getName() const override { return "ElementBenchFramework"; }
};

struct BenchProgram : qel::Program
{
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID id) override { return service != nullptr && service->getServiceThreadId() == id ? service : nullptr; }
    qel::Service* findServiceByName (const juce::String& name) override { return service != nullptr && service->getName() == name ? service : nullptr; }
    qel::Service* service = nullptr;
};

template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

} // namespace elementBench
