// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

namespace fileRegistrySweepTest
{
using namespace fileTestSupport;

using FileRegistrySweep = FileSuite;

std::vector<qel::Class*> classesOf (qel::Library& library)
{
    std::vector<qel::Class*> classes;
    library.collectClasses (qel::classOf<qel::Object>(), true, classes);
    return classes;
}

TEST_F (FileRegistrySweep, EveryConcreteClassInstantiatesUnderItsOwnNameWithResolvedVariables)
{
    auto* file = qel::getTopLevelLibrary().findChildLibrary ("File");
    ASSERT_NE (file, nullptr);
    auto* messages = file->findChildLibrary ("Message");
    ASSERT_NE (messages, nullptr);
    auto classes = classesOf (*file);
    for (auto* cls : classesOf (*messages))
        classes.push_back (cls);
    ASSERT_GE (classes.size(), 20u);

    for (auto* cls : classes)
    {
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (FileRegistrySweep, AbstractBasesMakeNoInstances)
{
    for (auto* name : { "File", "CompositeFile", "FileMessage", "FileFormat", "FileFormat(Color2dBuffer)", "PixelFileFormat" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
    }
}

} // namespace fileRegistrySweepTest
