// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Container/NativeDirectoryVector.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Startup/SystemStats.h"
#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Runtime/GroupTask.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/AttributedString.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/Framework/Value/Time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace qelStandardLibraryTest
{
/** The registration order of the library, all 78 classes. */
const char* const registrationOrder[] = {
    "State", "Accessor", "SelectionAccessor", "MemorySize", "BoundedMemorySize", "Rational", "Seed", "Color",
    "ColorWithAlpha", "ColorShift", "GammaCorrection", "PixelPoint", "PixelSize", "PixelRectangle", "Justification",
    "FrameSidesLink", "Time", "NativeFile", "NativeDirectory", "NativeDirectoryVector", "BufferComponentType",
    "BufferLayout", "Buffer", "ResizableBuffer", "MemoryBuffer", "UInt8Buffer", "Int32Buffer", "UInt32Buffer",
    "Float32Buffer", "Float64Buffer", "BufferWithLayout", "BufferArray", "SuccessState", "SuccessStatus", "Issue",
    "LeafIssue", "GroupIssue", "ActivationState", "Orientation", "SoftwareVersion", "ExtentedProcessorStats",
    "OperatingSystemType", "SystemStats", "ExecutionContext", "ToStringExecutionContext",
    "ToSuccessStatusExecutionContext", "Message", "MessageProcessor", "StoreMessageProcessor",
    "RemoteCallResultMessage", "RemoteCall", "MirroringRequestRemoteCall", "DiffObjectSpaceMessage",
    "MirroringMessage", "ClearObjectSpaceMessage", "Transaction", "DummyTransaction", "CompositeTransaction",
    "MirroredTransaction", "CreateObjectMirroredTransaction", "UpdateObjectMirroredTransaction",
    "DestroyObjectMirroredTransaction", "History", "Service", "Program", "DynamicVariable", "DynamicVariableVector",
    "Property", "MemoryBlockDescription", "AttributedString", "Preset", "DefaultPreset", "ObjectPresets",
    "PresetSelector", "MirrorablePresetSelector", "TaskState", "Task", "GroupTask"
};

/** Classes of the framework tree whose code does not exist yet; the library declares each at its
    place in the order once it does. Remove a name here when its class lands. */
const std::set<juce::String> pendingClasses {};

/** Generators and libraries of the tree that do not exist yet. */
const std::set<juce::String> pendingGenerators {};
// A name listed here makes loadGoldenTree() drop the library's line, and makes
// PendingNamesAreReallyMissing fail once the library exists under "Qel". The set is empty, so no
// library line is dropped.
const std::set<juce::String> pendingLibraries {};

// Gives the tests a running class system and access to the library under test. They share that
// system within the process, so a test that takes it down has to start it again before it ends.
class StandardLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qel::initializeClassSystem(); }

    // Looks the library up on each call instead of keeping a pointer. One test removes the library
    // and starts the class system anew, and a pointer kept from before would then be stale.
    static qel::Library& library()
    {
        auto* standard = qel::getTopLevelLibrary().findLibraryByPath ("Qel/Standard");
        // Stops in debug builds when the path is not found. The reference returned below depends
        // on it.
        jassert (standard != nullptr);
        return *standard;
    }
};

//==============================================================================
/** Text of a State, as the dump writes it. */
juce::String stateText (const qel::State& state)
{
    // Line breaks become spaces so that one value takes one line. The dump is compared with the
    // golden tree line by line, and a value spread over several lines would shift all that follow.
    return qel::toValueText (state, (unsigned) -1).replace ("\n", " ");
}

/** The class attributes a class declares itself, in declaration order. */
std::vector<std::pair<juce::String, juce::String>> ownAttributes (qel::Class& cls)
{
    // Declaring again into an empty map shows the class's own declarations in their order.
    const qel::StateMapHost saved (static_cast<const qel::StateMapHost&> (cls));
    // The class's live attributes are replaced by an empty map for a moment. declareAttributes()
    // then fills it with this class's own declarations, so inherited ones or later additions do
    // not show. No early return may come between here and the restore below, or the class would
    // lose its attributes.
    static_cast<qel::StateMapHost&> (cls) = qel::StateMapHost();
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    cls.declareAttributes (context);
    std::vector<std::pair<juce::String, juce::String>> result;
    // The entries are copied out as text before the saved map returns. An entry without a value
    // gets a marker, so a declaration that did not parse shows as a difference in the dump and
    // does not vanish.
    for (const auto& entry : cls.getEntries())
        result.emplace_back (entry.name, entry.value != nullptr ? stateText (*entry.value) : juce::String ("<unparsed>"));
    // Puts the original attributes back before errors are checked, so a failed expectation leaves
    // the class intact.
    static_cast<qel::StateMapHost&> (cls) = saved;
    EXPECT_TRUE (errors.isEmpty()) << cls.getName() << ": " << errors;
    return result;
}

// Writes one library as indented text: its name, its classes with their values, attributes and
// variables, then its generators, then its child libraries one level deeper. The golden file has
// the same order and indentation, so a change to either must be made in both.
void dumpLibrary (const qel::Library& library, int depth, juce::StringArray& lines)
{
    const juce::String indent = juce::String::repeatedString ("  ", depth);
    lines.add (indent + "library " + library.getName());
    for (auto* cls : library.getClasses())
    {
        // Runs before the base class, attributes and variables are read, so that the dump does not
        // depend on whether something used the class earlier.
        cls->initialize();
        juce::String line = indent + "  class " + cls->getName();
        if (auto* base = cls->getBaseClass())
            line << " : " << base->getName();
        if (cls->isAbstract())
            line << " abstract";
        lines.add (line);
        // An enumeration class with no elements of its own gets no "values" line, just like a
        // class that is no enumeration.
        if (auto* enumeration = dynamic_cast<qel::EnumerationClass*> (cls); enumeration != nullptr && enumeration->getNumElements() > 0)
        {
            juce::StringArray values;
            for (int i = 0; i < enumeration->getNumElements(); ++i)
                values.add (enumeration->getElementName (i) + "=" + juce::String (enumeration->getElementValue (i)));
            lines.add (indent + "    values " + values.joinIntoString (", "));
        }
        for (const auto& [name, text] : ownAttributes (*cls))
            lines.add (indent + "    attribute " + name + " = " + text);
        // Starts after the inherited variables, which are listed with the class that declares
        // them. A class that adds none writes no variable lines.
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            juce::String variable = indent + "    variable " + signature->name + " : " + (signature->variableClass != nullptr ? signature->variableClass->getName() : juce::String ("<none>"));
            if (signature->readOnly)
                variable << " read-only";
            // A default appears only where the declaration gives one that yields a State.
            if (auto declared = signature->getState ("default"))
                variable << " = " << stateText (*declared);
            lines.add (variable);
        }
    }
    for (auto* generator : library.getClassGenerators())
        lines.add (indent + "  generator " + generator->getName());
    // Each level adds two spaces, so a child library lines up with the classes of its parent.
    for (auto* child : library.getChildLibraries())
        dumpLibrary (*child, depth + 1, lines);
}

/** The golden tree with the lines of what does not exist yet left out, and its values written as
    the dump writes them. */
juce::StringArray loadGoldenTree()
{
    // JUCE returns an empty string for a file it cannot read. The list is then empty, and the test
    // that uses it stops at its size check.
    const auto file = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Library/QelLibraryTree.txt");
    juce::StringArray lines;
    // Stays set from one line to the next, because a class's attributes and variables follow on
    // lines of their own and have to go with it.
    bool skipping = false;
    for (auto line : juce::StringArray::fromLines (file.loadFileAsString()))
    {
        if (line.trim().isEmpty() || line.trimStart().startsWith ("#"))
            continue;
        const auto body = line.trimStart();
        // Cuts the line into indentation, keyword and name. "    class Color : Object" gives four
        // spaces, "class" and "Color". The indentation is kept apart so that it can be put back
        // unchanged.
        const auto indent = line.upToFirstOccurrenceOf (body, false, false);
        const auto word = body.upToFirstOccurrenceOf (" ", false, false);
        const auto name = body.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
        // Decided anew at each class, library or generator line and left alone by the others. With
        // a class pending, its attribute and variable lines are dropped as well, up to the next
        // such heading. A pending library drops just its own line, and its classes need entries in
        // their own list.
        if (word == "class" || word == "library" || word == "generator")
            skipping = (word == "class" && pendingClasses.count (name) > 0) || (word == "library" && pendingLibraries.count (name) > 0) || (word == "generator" && pendingGenerators.count (name) > 0);
        if (skipping)
            continue;

        // Values go through the object text reader and writer, as the declarations did.
        auto head = body;
        juce::String value;
        // The first " = " parts declaration and value, so a value may itself contain one. The
        // lines listing enumeration values are not touched, as their keyword is neither of the
        // two.
        const auto assignment = body.indexOf (" = ");
        if ((word == "attribute" || word == "variable") && assignment > 0)
        {
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            // Three characters are skipped for " = ". From "variable size : Integer = 5" the text
            // is "5" and the head becomes "variable size : Integer".
            const auto text = body.substring (assignment + 3);
            // Reading and writing the value again gives it the form that stateText() gives the
            // dump. The golden file may then write 1.0 where the dump has more decimals.
            auto state = qel::State::parse (context, text, "golden");
            EXPECT_NE (state, nullptr) << text << errors;
            head = body.substring (0, assignment);
            // A value that does not parse has been reported above and keeps its raw text, so its
            // line stays in place and later line numbers still agree.
            value = " = " + (state != nullptr ? stateText (*state) : text);
        }

        // Class expressions are written as the registry names the class they resolve to.
        if ((word == "class" || word == "variable") && head.contains (" : "))
        {
            // Everything after " : " is taken, including a trailing flag, which the loop below
            // cuts off.
            auto expression = head.fromFirstOccurrenceOf (" : ", false, false);
            juce::String flags;
            // A flag has to go before the lookup, since "Object abstract" is not the name of a
            // class. It is kept aside and added again after the resolved name.
            for (auto* flag : { " abstract", " read-only" })
                if (expression.endsWith (flag))
                {
                    flags = flag;
                    expression = expression.dropLastCharacters ((int) std::strlen (flag));
                }
            // An expression the registry does not know stays as written, so the mismatch shows in
            // the comparison.
            if (auto* cls = qel::findClassByName (expression))
                expression = cls->getName();
            // The true keeps the " : " in the first part, so the name and the flag can follow
            // directly.
            head = head.upToFirstOccurrenceOf (" : ", true, false) + expression + flags;
        }
        lines.add (indent + head + value);
    }
    return lines;
}

TEST_F (StandardLibrary, TheFrameworkTreeIsTheDeclaredOne)
{
    juce::StringArray dump;
    // The dump starts at "Qel" and not at the top, so libraries that tests add beside it do not
    // show up.
    dumpLibrary (*qel::getTopLevelLibrary().findChildLibrary ("Qel"), 0, dump);
    const auto golden = loadGoldenTree();
    // Guards against a missing or nearly empty data file. The loop below runs to the longer of the
    // two lists, and JUCE gives an empty string for an index past the end, so an extra line on
    // either side also counts as a difference.
    ASSERT_GT (golden.size(), 100);

    // Compare line by line so that a failure names the first difference.
    for (int i = 0; i < juce::jmax (dump.size(), golden.size()); ++i)
        ASSERT_EQ (dump[i], golden[i]) << "line " << i + 1 << " of the dump:\n"
                                       << dump.joinIntoString ("\n");
}

TEST_F (StandardLibrary, PendingNamesAreReallyMissing)
{
    // When one of these exists, it must be declared at its place and taken off the pending lists.
    // Test libraries that stand in for the framework meanwhile may declare them.
    auto* framework = qel::getTopLevelLibrary().findChildLibrary ("Qel");
    for (const auto& name : pendingClasses)
    {
        auto* cls = qel::findClassByName (name);
        // Climbs from the library that holds the class through its parents. Meeting the framework
        // library on the way means that the framework itself declares the name. A class found in a
        // test library beside it ends at null and passes.
        for (qel::Object* library = cls != nullptr ? cls->getLibrary() : nullptr; library != nullptr; library = library->getParent())
        {
            EXPECT_NE (library, framework) << name;
        }
    }
    // Looks directly below "Qel", where a library of that name would be placed.
    for (const auto& name : pendingLibraries)
        EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("Qel/" + name), nullptr) << name;
}

TEST_F (StandardLibrary, RegistersItsClassesInOrder)
{
    juce::StringArray expected, registered;
    // Pending names are taken out but the others keep their places, so the order is still checked
    // while classes are missing.
    for (auto* name : registrationOrder)
        if (pendingClasses.count (name) == 0)
            expected.add (name);
    for (auto* cls : library().getClasses())
        registered.add (cls->getName());
    // Comparing joined text puts both full lists in the failure message, which shows where the
    // order parts.
    EXPECT_EQ (registered.joinIntoString (" "), expected.joinIntoString (" "));
    // Counts the whole array, pending names included, so a name lost from the list is noticed even
    // if the class is missing as well.
    EXPECT_EQ (std::size (registrationOrder), 78u);

    EXPECT_EQ (library().getName(), "Standard");
    EXPECT_EQ (library().getDescription(), "");
    EXPECT_TRUE (library().getChildLibraries().empty());
    const auto& siblings = qel::getTopLevelLibrary().findChildLibrary ("Qel")->getChildLibraries();
    // Must stop the test here, because the next two lines index up to 4.
    ASSERT_GE (siblings.size(), 5u);
    EXPECT_EQ (siblings[3]->getName(), "Container");
    EXPECT_EQ (siblings[4], &library());

    // These classes declare neither a version nor a description, and each must name this library
    // as its owner.
    for (auto* cls : library().getClasses())
    {
        EXPECT_EQ (cls->getVersion(), 0) << cls->getName();
        EXPECT_EQ (cls->getDescription(), "") << cls->getName();
        EXPECT_EQ (cls->getLibrary(), &library()) << cls->getName();
    }
}

TEST_F (StandardLibrary, NamesAndClassPointers)
{
    // The wrapper around a State is registered under the shorter name, and its C++ type name finds
    // nothing. Code that looks a class up by type name would miss it.
    EXPECT_EQ (qel::findClassByName ("State"), qel::classOf<qel::StateObject>());
    EXPECT_EQ (qel::findClassByName ("StateObject"), nullptr);
    EXPECT_EQ (qel::findClassByName ("Color"), qel::classOf<qel::Color>());
    EXPECT_EQ (qel::findClassByName ("SuccessState"), qel::classOf<qel::SuccessState>());
    EXPECT_EQ (qel::findClassByName ("OperatingSystemType"), qel::classOf<qel::OperatingSystemType>());

    // A bare vector of native directories takes the generated class; the named subclass its own.
    qel::NativeDirectoryVector named;
    // NativeDirectoryVector has a registered name of its own, while the plain OwnedVector gets a
    // class named after its element type. The generated class is the base of the named one, so
    // both must come from the same registry.
    EXPECT_EQ (named.getClass(), qel::classOf<qel::NativeDirectoryVector>());
    qel::OwnedVector<qel::NativeDirectory> bare;
    EXPECT_EQ (bare.getClassName(), "OwnedVector(NativeDirectory)");
    EXPECT_EQ (qel::classOf<qel::NativeDirectoryVector>()->getBaseClass(), bare.getClass());

    qel::StateObject state;
    EXPECT_EQ (state.getClass(), qel::classOf<qel::StateObject>()) << "its type name is not its registered name";
}

TEST_F (StandardLibrary, InstancesMadeByTheClasses)
{
    for (auto* cls : library().getClasses())
    {
        // The reference frees the instance at the end of each round and is null when nothing was
        // made. The comparison below works both ways: an abstract class must make nothing and any
        // other must make something.
        qel::ObjectReference made (cls->createObject (nullptr));
        EXPECT_EQ (made.get() == nullptr, cls->isAbstract()) << cls->getName() << ": only abstract classes make none";
        if (made)
        {
            EXPECT_EQ (made->getClass(), cls) << cls->getName();
        }
    }

    // The name has to be registered, since the result of the lookup is used unchecked. A reference
    // returned without being stored lasts to the end of its full expression, long enough for the
    // checks made on one line. Where a cast pointer is used later, the reference is kept in a
    // variable first.
    auto make = [] (const char* name) { return qel::ObjectReference (qel::findClassByName (name)->createObject (nullptr)); };
    auto os = make ("OperatingSystemType");
    auto* type = dynamic_cast<qel::OperatingSystemType*> (os.get());
    ASSERT_NE (type, nullptr);
    // A new instance starts at 0, which is a named value of this enumeration and reads
    // "unknownOS".
    EXPECT_EQ (type->getValue(), 0);
    EXPECT_EQ (type->toString(), "unknownOS");
    // setValue() takes a number that no element has, and isValid() is what tells. 260 then names
    // an element again, so the bad value leaves nothing behind.
    type->setValue (257);
    EXPECT_FALSE (type->isValid()) << "257 is no OperatingSystemType value";
    type->setValue (260);
    EXPECT_EQ (type->toString(), "macOSX104");

    auto orientation = make ("Orientation");
    EXPECT_EQ (orientation->toString(), "vertical");
    // The class must make the C++ type itself. The text alone would also fit a general enumeration
    // object with the same elements.
    EXPECT_NE (dynamic_cast<qel::Orientation*> (orientation.get()), nullptr);
    EXPECT_NE (dynamic_cast<qel::ActivationState*> (make ("ActivationState").get()), nullptr);
    EXPECT_EQ (make ("Justification")->toString(), "centred");
    EXPECT_EQ (make ("FrameSidesLink")->toString(), "none");
    EXPECT_EQ (make ("SuccessState")->toString(), "success");

    auto status = make ("SuccessStatus");
    EXPECT_EQ (status->toString(), "success");
    // Defaults are read through the variables by name, which also shows that the names are
    // declared.
    EXPECT_EQ (make ("SoftwareVersion")->getVariableByName ("majorVersion")->toString(), "0");
    EXPECT_EQ (make ("StoreMessageProcessor")->getVariableByName ("name")->toString(), "store");
    EXPECT_EQ (make ("GammaCorrection")->toString(), "GammaCorrection(2.2, 2.2, 2.2, True)");
    EXPECT_EQ (make ("ColorWithAlpha")->toString(), "00000000");

    auto group = make ("GroupTask");
    auto* groupTask = dynamic_cast<qel::GroupTask*> (group.get());
    // Later lines use the pointer, so a failed cast has to end the test here.
    ASSERT_NE (groupTask, nullptr);
    EXPECT_FALSE (groupTask->isPausable());
    // cancelable is a variable of the task and starts as false, whereas isPausable() above is a
    // method.
    EXPECT_FALSE (groupTask->cancelable.getValue());
    EXPECT_EQ (make ("TaskState")->toString(), "uninitialized");
}

TEST_F (StandardLibrary, SchemaDetails)
{
    auto* systemStats = qel::findClassByName ("SystemStats");
    // Variable signatures are looked at after initialize(), as in dumpLibrary().
    systemStats->initialize();
    EXPECT_EQ (systemStats->getNumVariableSignatures(), 40);
    // The 40 variables have indices 0 to 39, so processorsStats is the last one. Adding a variable
    // changes the count, and inserting one before it moves this index too.
    EXPECT_EQ (systemStats->findVariableIndex ("processorsStats"), 39);
    // Index 0 means that the base class contributes no variables and all 40 are the class's own.
    EXPECT_EQ (systemStats->getFirstOwnVariable(), 0);

    auto* program = qel::findClassByName ("Program");
    program->initialize();
    EXPECT_TRUE (program->findVariableSignature ("startTime")->readOnly);
    EXPECT_TRUE (program->findVariableSignature ("softwareVersion")->readOnly);

    auto* activation = qel::findClassByName ("ActivationState");
    activation->initialize();
    // The attribute holds a class, and the lookup must give the very object that the registry has
    // for that name.
    EXPECT_EQ (activation->getClassAttribute ("interpolationKey", nullptr), qel::findClassByName ("Boolean"));
    // The fallback is false, so true can only come from the declaration.
    EXPECT_TRUE (activation->getBoolean ("learnable", false));
}

TEST_F (StandardLibrary, EveryClassIsGoneAfterShutdown)
{
    // The names are copied as strings before the library goes, because the class objects cannot be
    // asked afterwards.
    std::vector<juce::String> names;
    for (auto* cls : library().getClasses())
        names.push_back (cls->getName());

    // Removing the library unregisters every name it declared; the rest of the tree stays.
    qel::getTopLevelLibrary().findChildLibrary ("Qel")->removeChildLibrary ("Standard");
    for (const auto& name : names)
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    // A class of another library must survive the removal. This has to be asked before the
    // shutdown below, which ends the whole class system.
    EXPECT_NE (qel::findClassByName ("Boolean"), nullptr);
    qel::shutdownClassSystem();

    // classOf() must give null again for each type. A pointer left over from the old system would
    // be handed to code that runs after the restart, when other class objects have taken its
    // place.
    EXPECT_EQ (qel::classOf<qel::StateObject>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Rational>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Seed>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Color>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ColorWithAlpha>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ColorShift>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::GammaCorrection>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::PixelPoint>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::PixelSize>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::PixelRectangle>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Justification>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::FrameSidesLink>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Time>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::NativeFile>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::NativeDirectory>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::NativeDirectoryVector>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::SuccessState>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::SuccessStatus>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Issue>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::LeafIssue>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::GroupIssue>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ActivationState>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Orientation>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::SoftwareVersion>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ExtentedProcessorStats>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::OperatingSystemType>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::SystemStats>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ExecutionContext>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ToStringExecutionContext>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ToSuccessStatusExecutionContext>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Message>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::MessageProcessor>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::StoreMessageProcessor>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::RemoteCallResultMessage>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::RemoteCall>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::MirroringRequestRemoteCall>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::DiffObjectSpaceMessage>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::MirroringMessage>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::ClearObjectSpaceMessage>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Service>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Program>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::AttributedString>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::TaskState>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::Task>(), nullptr);
    EXPECT_EQ (qel::classOf<qel::GroupTask>(), nullptr);
    // The suite's setup has run already and is not repeated for the next test, so the system is
    // started again here. library() then finds the new instance by its path.
    qel::initializeClassSystem();
}

//==============================================================================
// The registry sweep of the library's classes.

TEST_F (StandardLibrary, SweepEveryDeclarationParsesAndDefaultsSurviveRoundTrips)
{
    for (auto* cls : library().getClasses())
    {
        cls->initialize();
        // Once a class is initialized, both ways of asking for the base must agree. An ASSERT ends
        // the whole sweep at the first class that fails, while an EXPECT goes on with the rest.
        ASSERT_EQ (cls->getInitializedBaseClass(), cls->getBaseClass()) << cls->getName();
        ASSERT_NE (cls->getBaseClass(), nullptr) << cls->getName();
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            // A variable needs a class that was found and that can hold a value, so Void is
            // refused too.
            EXPECT_NE (signature->variableClass, qel::findClassByName ("Void")) << cls->getName() << "::" << signature->name;
            // A declared default that yields no State did not parse. A variable without a default
            // is fine and is passed over.
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }
        // The same check for the attributes of the class: an entry without a State is a
        // declaration that did not parse.
        for (int i = 0; i < cls->size(); ++i)
            EXPECT_NE (cls->getStatePointerAt (i), nullptr) << cls->getName() << "::" << cls->getNameAt (i);

        // An abstract class makes no instance, so there is nothing to send through a round trip.
        if (cls->isAbstract())
            continue;

        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        // Saved once and then carried over two routes, as text and as binary. Both copies are
        // compared with the same default object, so a failure points to the route or to the
        // loading.
        auto state = qel::saveObjectToState (*prototype, false);
        juce::String errors;
        // Made anew for each class, so a message is not blamed on the wrong one.
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary));
        // With false the stream reads the bytes where they lie in binary without copying them, so
        // binary must not change or go away while input is in use.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        // The binary State is wrapped in a shared pointer so that both copies can take the same
        // path. The text copy comes first.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            // The reference frees the object at the end of each round, before the next copy is
            // made.
            qel::ObjectReference object (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_TRUE (object) << cls->getName() << errors;
            // The saved State has to name the class, and that name must lead back to this one. A
            // class registered under another name than it saves would show here.
            EXPECT_EQ (object->getClass(), cls) << cls->getName();
            EXPECT_TRUE (object->equals (*prototype)) << cls->getName() << ": " << object->toString();
        }
        // Covers the parsing and both creations, so a message fails the class even if the objects
        // came out equal.
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace qelStandardLibraryTest
