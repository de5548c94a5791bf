// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mapping component: its rows in order, its shader sources, the mappings' declared defaults
// read back from object text, and the placement and mapping rows removed in reverse.
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Plugins/Standard/3dLayers/Mapping/Wrapping3dMappings.h"

#include <map>

namespace mappingLibraryTest
{
using maskTestSupport3d::parse;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class MappingLibrary : public maskTestSupport3d::MaskSuite
{
};

TEST_F (MappingLibrary, RegistersTheWrappingMappingsFirstWithTheirSources)
{
    auto* root = qel::getTopLevelLibrary().findChildLibrary ("3dLayers");
    ASSERT_NE (root, nullptr);
    // The index is the library's place among the plugin's children, so a child added or removed
    // ahead of it changes this number.
    EXPECT_EQ (_3dLayersTestSupport::childNames (*root).indexOf ("Mapping"), 11);
    auto* library = root->findChildLibrary ("Mapping");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // Compares the whole list, order included: a class that is added, dropped or moved must be
    // edited here too. The last name is also the one the unloading test expects to go first.
    EXPECT_EQ (names, juce::StringArray ({ "Cylindrical3dMapping", "Spherical3dMapping", "CubeMapUnwrapper", "SingleFaceCubeMapUnwrapper",
                                           "CrossHorizontalCubeMapUnwrapper", "HorizontalSplitCubeMapUnwrapper", "DomeMasterCubeMapUnwrapper",
                                           "EquirectangularCubeMapUnwrapper", "ReferencedCubeMapLayerGenerator",
                                           "CubeMapFileToReferencedCubeMapLayerGenerator", "SphericalCamera", "AnaglyphStereoscopicMerger",
                                           "LeftAndRightStereoscopicMerger", "StereoscopicCamera" }))
        << names.joinIntoString (", ");
    for (const char* name : { "Cylindrical3dMapping", "Spherical3dMapping" })
    {
        SCOPED_TRACE (name);
        auto* cls = qel::findClassByName (name);
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Mapping3d"));
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), juce::String ("src/Plugins/Standard/3dLayers/Mapping/") + name);
        EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains (juce::String ("struct ") + name + " : Mapping3d"));
        // Starts at the class's first own variable, so those inherited from Mapping3d are not
        // checked. A variable that doesn't declare the attribute reads as false and passes.
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
            EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->getVariableSignature (i), "dynamic", false)) << "fixed into the shader";
    }
}

TEST_F (MappingLibrary, TheMappingsReadTheirDefaultsAndValuesFromObjectText)
{
    juce::String errors;
    auto cylinder = parse ("'Cylindrical3dMapping void", errors);
    // ASSERT rather than EXPECT, because the lines below dereference the same cast; a failed parse
    // ends the test here with the parser's message.
    ASSERT_NE (cylinder.as<vimor::Cylindrical3dMapping>(), nullptr) << errors;
    EXPECT_EQ (cylinder.as<vimor::Cylindrical3dMapping>()->width.getValue(), 1.0);
    EXPECT_EQ (cylinder.as<vimor::Cylindrical3dMapping>()->height.getValue(), 1.0);

    // Both values differ from the default of 1.0, so text that was ignored would show. 0.25 and
    // 3.5 are exact in binary, which lets the checks compare doubles with plain equality.
    auto edited = parse ("'Cylindrical3dMapping {width = 0.25, height = 3.5}", errors);
    ASSERT_NE (edited.as<vimor::Cylindrical3dMapping>(), nullptr) << errors;
    EXPECT_EQ (edited.as<vimor::Cylindrical3dMapping>()->width.getValue(), 0.25);
    EXPECT_EQ (edited.as<vimor::Cylindrical3dMapping>()->height.getValue(), 3.5);

    auto sphere = parse ("'Spherical3dMapping void", errors);
    auto* typed = sphere.as<vimor::Spherical3dMapping>();
    ASSERT_NE (typed, nullptr) << errors;
    EXPECT_EQ (typed->scale.getWidth(), 1.0);
    EXPECT_EQ (typed->scale.getHeight(), 1.0);
    EXPECT_TRUE (typed->scale.linked.getValue());
    EXPECT_EQ (typed->scale.getClass(), qel::findClassByName ("Size2d(Real)"));

    // Starts from the edited mapping, not the default one: a height lost while writing or reading
    // would come back as something other than 3.5.
    auto copy = vimortest::roundTripThroughText (*edited.as<vimor::Cylindrical3dMapping>(), errors);
    ASSERT_NE (copy.as<vimor::Cylindrical3dMapping>(), nullptr) << errors;
    EXPECT_EQ (copy.as<vimor::Cylindrical3dMapping>()->height.getValue(), 3.5);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

/** Probe(C) for any class C: the registry deletes it when C is removed, and its destructor
    writes C's name into the log, so the log gives the order in which classes went. */
struct RemovalLog
{
    // The class name for each probe, stored as a string under the probe's address, so that a
    // probe's destructor needn't touch the class it stands for.
    static inline std::map<const qel::Class*, juce::String> parameters;
    static inline juce::StringArray removed;
};

class ProbeClass : public qel::FixedBaseGeneratedClass<qel::Object>
{
public:
    ProbeClass() : FixedBaseGeneratedClass ("Object", "Probe of %1", "Probe") {}
    // The entry has to be made before the probe is deleted. For a probe without one, operator[]
    // inserts and returns an empty string, and that is what gets logged.
    ~ProbeClass() override { RemovalLog::removed.add (RemovalLog::parameters[this]); }
};

class ProbeGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new ProbeClass(); }
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("target", "Object"); }
};

class ProbeLibrary : public qel::Library
{
public:
    // Declaring the generator in the constructor means that an instance must exist before a test
    // can look the template up by name.
    ProbeLibrary() { declareClassGenerator (*this, "MappingLibraryTestRemovalProbe", new ProbeGenerator()); }
    juce::String getName() const override { return "MappingLibraryTestProbes"; }
};

TEST_F (MappingLibrary, UnloadingRemovesThePlacementAndMappingRowsInReverse)
{
    // Declared first, since the lookups below need its generator, and local to the test, so it
    // outlives the removal of the plugin's library.
    ProbeLibrary probes;
    auto& top = qel::getTopLevelLibrary();
    juce::StringArray expected;
    // The plugin's children go last first: the mappings before the placements.
    for (const char* path : { "3dLayers/Mapping", "3dLayers/Placement" })
    {
        auto* library = top.findLibraryByPath (path);
        ASSERT_NE (library, nullptr) << path;
        const auto& classes = library->getClasses();
        ASSERT_FALSE (classes.empty()) << path;
        // Walks each library backwards to build the order of removal. Mapping's last class,
        // StereoscopicCamera, becomes the first entry, and Placement's first class,
        // Decorator3dPlacement, the last.
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        {
            auto* probe = qel::findTemplateClass ("MappingLibraryTestRemovalProbe", *it);
            ASSERT_NE (probe, nullptr) << (*it)->getName();
            // Both names are copied now, while the class still exists; after the removal neither
            // it nor the probe may be dereferenced.
            RemovalLog::parameters[probe] = (*it)->getName();
            expected.add ((*it)->getName());
        }
    }
    // Drops whatever earlier deletions logged, so that the list holds just what the next line
    // causes.
    RemovalLog::removed.clear();
    top.removeChildLibrary ("3dLayers");
    // Keeps the names from the two libraries, in log order and with repeats. A class that goes
    // twice, not at all or out of turn therefore makes the comparison fail.
    juce::StringArray ours;
    for (const auto& name : RemovalLog::removed)
        if (expected.contains (name))
            ours.add (name);
    EXPECT_EQ (ours, expected) << ours.joinIntoString (", ");
    // Fixed names pin the two ends, because the expected list was itself read from the libraries.
    // If nothing was logged, StringArray gives an empty string for an index out of range, so these
    // lines fail without crashing.
    EXPECT_EQ (ours[0], "StereoscopicCamera");
    EXPECT_EQ (ours[ours.size() - 1], "Decorator3dPlacement");
    // The keys are addresses of deleted probes; a later probe placed at the same address would
    // otherwise find an old name.
    RemovalLog::parameters.clear();
    _3dLayersTestSupport::ensure3dLayersLibrary(); // for the suites that follow
    // Looks up a class from the Mapping library to show that loading again after the removal
    // brought its rows back.
    EXPECT_NE (qel::findClassByName ("SphericalCamera"), nullptr);
}

} // namespace mappingLibraryTest
