// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Objects built in C++ with no class declared: nothing here loads a library, so run alone (as
// ctest does, one process per test) no meta-class exists when the members are parented.
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"

#include <gtest/gtest.h>

namespace declaredMembersTest
{
class Part : public qel::Object
{
    QEL_OBJECT (Part, qel::Object)

public:
    Part() { qel::parentDeclaredMembers (*this); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&Part::weight, "Real", "weight"); }

    qel::Real weight;
};

class Assembly : public Part
{
    QEL_OBJECT (Assembly, Part)

public:
    explicit Assembly (Part& shownPart) : shown (&shownPart) { qel::parentDeclaredMembers (*this); }

    static void declareVariables (qel::DeclarationContext& c)
    {
        // Declarations that reach the class or the context declare no member; they must neither
        // fail nor report without a class.
        c.getClass().declareVariablesOf ("Part", 0, -1);
        c.getClass().declareVariable (c.getContext(), "NoSuchClass", "missing", false, {});
        c.variableAttribute ("weight", "default", "2.0");
        c.variable (&Assembly::count, "Integer", "count");
        // A variable of another object: shown, not owned.
        c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<Assembly&> (object).shown->weight; }, "Real", "shownWeight");
        c.readOnlyVariable (&Assembly::done, "Boolean", "done");
    }

    /** Its generated classes' own variable. */
    static void declareGeneratedVariables (qel::DeclarationContext& c) { c.variable (&Assembly::generated, "Real", "generated"); }

    qel::Integer count;
    qel::Boolean done;
    qel::Real generated;
    Part* shown;
};

TEST (DeclaredMembers, ObjectsBuiltWithoutAnyClassDeclaredHaveTheirMembersParented)
{
    ASSERT_EQ (Assembly::staticMetaClass, nullptr);
    Part other;
    Assembly assembly (other);
    for (auto* member : std::initializer_list<qel::Object*> { &assembly.weight, &assembly.count, &assembly.done, &assembly.generated })
        EXPECT_EQ (member->getParent(), &assembly);
    EXPECT_EQ (other.weight.getParent(), &other);

    // Framework classes, whatever this process declared before.
    const qel::NetworkAddress address ("localhost", 80);
    EXPECT_EQ (address.host.getParent(), &address);
    EXPECT_EQ (address.port.getParent(), &address);
    qel::LeafIssue issue;
    EXPECT_EQ (issue.getStatus().getParent(), &issue);
    EXPECT_EQ (issue.getNumOccurences().getParent(), &issue);
    // A member's change reaches its object.
    qel::SuccessStatus& status = issue.getStatus();
    const auto before = status.getNumChanges();
    status.setError ("broken");
    EXPECT_GT (status.getNumChanges(), before);
}

} // namespace declaredMembersTest
