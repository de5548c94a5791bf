// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary binary States reach a service as object-space diffs, mirroring
// messages and clear messages for its space, which holds a small tree of counted objects. Every
// message must apply or be refused without crashing; native pointers are let through the reader
// so that their refusal by the messages is exercised too.
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace fuzzMirroring
{
class FuzzItem : public qel::Object
{
    QEL_OBJECT (FuzzItem, qel::Object)

public:
    FuzzItem()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &name, &value, &items })
            member->setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FuzzItem::name, "String", "name");
        c.variable (&FuzzItem::value, "Real", "value");
        c.variable (&FuzzItem::items, "OwnedVector(FuzzItem)", "items");
    }
    qel::StringObject name;
    qel::Real value;
    qel::OwnedVector<FuzzItem> items;
};

class FuzzService : public qel::Service
{
    QEL_OBJECT (FuzzService, qel::Service)

public:
    FuzzService() : qel::Service ("fuzz"), data ("data") { data.setParent (this); }
    ~FuzzService() override { data.clear(); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&FuzzService::data, "ObjectSpace", "data"); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ObjectSpace data;
    qel::ExecutionContext context;
};

class FuzzLibrary : public qel::Library
{
public:
    FuzzLibrary()
    {
        // The standard library declares the State objects, messages, remote calls and services.
        qel::declareClass<FuzzItem> (*this, "FuzzItem", "Object");
        qel::declareClass<FuzzService> (*this, "FuzzService", "Service");
    }
    juce::String getName() const override { return "Fuzz"; }
};

struct FuzzProgram : qel::Program
{
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID id) override
    {
        return service != nullptr && service->getServiceThreadId() == id ? service : nullptr;
    }
    qel::Service* findServiceByName (const juce::String&) override { return service; }
    FuzzService* service = nullptr;
};

struct World
{
    FuzzProgram program;
    FuzzService* service = nullptr;

    World()
    {
        qel::initializeClassSystem().addChildLibrary (new FuzzLibrary());
        service = new FuzzService();
        program.service = service;
        service->recordThreadId();
    }

    /** A root with UID 1 and two levels of items below it. */
    void resetSpace()
    {
        service->data.clear();
        auto* root = static_cast<FuzzItem*> (qel::classOf<FuzzItem>()->createObject (nullptr));
        for (int i = 0; i < 3; ++i)
        {
            auto* item = static_cast<FuzzItem*> (qel::classOf<FuzzItem>()->createObject (nullptr));
            item->items.append (static_cast<FuzzItem*> (qel::classOf<FuzzItem>()->createObject (nullptr)), false);
            root->items.append (item, false);
        }
        service->data.setRootObject (*root, true);
    }
};

World& world()
{
    static World* instance = new World(); // lives to the end of the process
    return *instance;
}
} // namespace fuzzMirroring

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace fuzzMirroring;
    if (size < 1)
        return 0;
    auto& w = world();

    // The first byte says which message the State becomes.
    static const char* const classes[] = { nullptr, "DiffObjectSpaceMessage", "MirroringMessage", "ClearObjectSpaceMessage" };
    const auto mode = data[0] % 4;

    auto state = std::make_shared<qel::State>();
    juce::MemoryInputStream input (data + 1, size - 1, false);
    juce::String error;
    // Native pointers are let through only into the mirroring messages, which must refuse them;
    // other messages of this process may carry them by design.
    qel::BinaryReadOptions options;
    options.inProcess = mode != 0;
    if (! qel::readBinary (*state, input, error, options))
        return 0;
    if (classes[mode] != nullptr)
        state->setClassExpression (qel::ClassRegistry::getInstance().internClassName (classes[mode]));

    w.resetSpace();
    w.service->postMessages ({ state }, w.service);
    w.service->processQueuedMessages (w.service->getExecutionContext());
    w.service->stepSpaceMirrorers();

    // An object a mirroring message made waits for a container to take it; none comes here.
    if (auto made = state->findVariable ("state"); made != nullptr && made->getType() == qel::State::Type::ownedPointerType && made->getOwnedPointer() != nullptr)
        if (auto* object = w.service->data.findObject (static_cast<std::uint64_t> (made->getOwnedPointer()->getUid())))
            if (object->getReferenceCounter() == 0 && object->getParent() == &w.service->data)
            {
                object->addReference();
                object->releaseReference (true);
            }
    return 0;
}
