// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The scene-file converters of the root: what each file is offered, the heavy-scene thresholds
// and warning, an import without format, and the references' new objects.
#include "_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Library/Scene3dFileConverters.h"

namespace scene3dFileConvertersTest
{
/** Stands in for the reference renderable of the element references, created by name. */
class StandInReferenceRenderable : public vimor::Renderable
{
    QEL_OBJECT (StandInReferenceRenderable, vimor::Renderable)
};

/** The reference renderable the reference converter creates, registered once for the rest of the run. */
class StandInLibrary : public qel::Library
{
public:
    StandInLibrary()
    {
        // The name declared here, not the C++ class name, is what a lookup by name finds. A
        // converter that creates a "ReferenceRenderable" by name therefore gets this class, and
        // the last test recognises it by a cast.
        qel::declareClass<StandInReferenceRenderable> (*this, "ReferenceRenderable", "Renderable");
    }
    // The same text is the key of the lookup in SetUpTestSuite; if the two differed, the check
    // there would not find the library and would add another one.
    juce::String getName() const override { return "Scene3dFileConverterStandIns"; }
};

class Scene3dFileConverters : public _3dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        PluginSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a repeated set-up in one process finds the
        // library by name and does not declare the class twice.
        if (top.findChildLibrary ("Scene3dFileConverterStandIns") == nullptr)
            top.addChildLibrary (new StandInLibrary());
    }

    /** The texts of the scene-file converters offered for file, in registration order. */
    static juce::StringArray offered (vimor::Scene3dFile& file)
    {
        juce::StringArray texts;
        // The texts come out in the order of this list, and the expected strings joined with "|"
        // in the first test rely on it.
        for (const char* name : { "Scene3dFileToGroup3d", "Scene3dFileToReferenceRenderable", "Scene3dFileToReferencedNodeGenerator" })
        {
            auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (name));
            // An EXPECT, since an ASSERT cannot be used in a function that returns a value; the
            // check below then skips a converter that was not found.
            EXPECT_NE (converter, nullptr) << name;
            if (converter == nullptr || ! converter->canConvert (file))
                continue;
            bool secret = false;
            // The secret question is asked on the concrete converter types. The reference
            // renderable converter matches neither cast, so it keeps secret at false and is listed
            // whenever canConvert accepts the file.
            if (auto* c = dynamic_cast<vimor::Scene3dFileToGroup3d*> (converter))
                secret = c->isSecretFor (file);
            else if (auto* r = dynamic_cast<vimor::Scene3dFileToReferencedNodeGenerator*> (converter))
                secret = r->isSecretFor (file);
            if (! secret)
                texts.add (converter->toString());
        }
        return texts;
    }
};

TEST_F (Scene3dFileConverters, ABlendFileIsOfferedReferenceOnlyAndAnObjFileAllThree)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    for (const auto& c : { Case { "model.blend", "Reference" }, Case { "model.dae", "Reference" },
                           Case { "model.obj", "Import as 3D Group|Reference|Reference Geometry" },
                           Case { "model.fbx", "Import as 3D Group|Reference|Reference Geometry" } })
    {
        // The test creates no such file on disk. The cases differ only in the name, so the
        // extension alone decides which converters are offered.
        vimor::Scene3dFile file (juce::File ("/tmp").getChildFile (c.name));
        EXPECT_EQ (offered (file).joinIntoString ("|"), c.expected) << c.name;
    }
}

TEST_F (Scene3dFileConverters, AHeavySceneIsOneAboveAnyThresholdAndItsWarningNamesTheCounts)
{
    struct Case
    {
        std::int64_t meshes, triangles, vertices;
        bool heavy;
    };
    // The first case sits exactly on all three limits and is still not heavy, so the comparison is
    // strict. Each other case exceeds one limit by one with the other counts at zero, which shows
    // that one count is enough: 101 meshes are heavy even with 0 triangles.
    for (const auto& c : { Case { 100, 2000000, 6000000, false }, Case { 101, 0, 0, true }, Case { 0, 2000001, 0, true }, Case { 0, 0, 6000001, true } })
    {
        vimor::Scene3dFile file (juce::File ("/tmp/car.obj"));
        file.meshes.setValue (c.meshes);
        file.triangles.setValue (c.triangles);
        file.vertices.setValue (c.vertices);
        EXPECT_EQ (vimor::isHeavyScene (file), c.heavy) << c.meshes << " " << c.triangles << " " << c.vertices;
    }
    vimor::Scene3dFile file (juce::File ("/tmp/car.obj"));
    // Three different counts, so that two of them swapped in the message would show. Only the
    // start and the end of the text are compared below, which leaves the wording between them
    // free.
    file.meshes.setValue (101);
    file.triangles.setValue (7);
    file.vertices.setValue (9);
    EXPECT_TRUE (vimor::getHeavySceneMessage (file).startsWith ("      car.obj is heavy: 101 meshes, 7 triangles and 9 vertices.\n      The loading"));
    EXPECT_TRUE (vimor::getHeavySceneMessage (file).endsWith ("merge the maximum of meshes with your modeler to avoid long loading times,\n       see documentation for details)."));
}

TEST_F (Scene3dFileConverters, ImportWithoutAFormatReportsItAndLeavesTheTargetEmpty)
{
    // An extension no test registers a format for (the import tests add one for ".ply").
    vimor::Scene3dFile file (juce::File ("/tmp/nothing-reads-this.unread3d"));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::OwnedPointer<qel::Object> target;
    // The target starts with an unrelated object, so the null expected below shows that the failed
    // conversion cleared it and did not merely leave an empty target alone.
    target.set (new vimor::Scene3dFile(), false);
    auto& import = *qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("Scene3dFileToGroup3d"));
    EXPECT_FALSE (import.convert (context, file, target));
    EXPECT_EQ (target.get(), nullptr);
    // The whole report is compared, so a second message or a missing line end fails as well.
    EXPECT_EQ (errors, "Error: Could not find file format to open " + file.getFriendlyName() + "\n");
}

TEST_F (Scene3dFileConverters, TheReferencesPointTheirNewObjectAtTheFile)
{
    vimor::Scene3dFile file (juce::File ("/tmp/car.obj"));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);

    qel::OwnedPointer<qel::Object> target;
    auto& geometry = *qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("Scene3dFileToReferencedNodeGenerator"));
    ASSERT_TRUE (geometry.convert (context, file, target)) << errors;
    auto* generator = dynamic_cast<vimor::File3dNodeGenerator*> (target.get());
    ASSERT_NE (generator, nullptr);
    // Compares addresses: the generator must refer to this very file object, not to a copy or to
    // another object with the same path.
    EXPECT_EQ (generator->file.file.get(), &file);
    // Empties the target, so that what the second conversion leaves in it cannot be the generator
    // of the first.
    target.set (nullptr, false);

    auto& reference = *qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("Scene3dFileToReferenceRenderable"));
    ASSERT_TRUE (reference.convert (context, file, target)) << errors;
    EXPECT_NE (dynamic_cast<StandInReferenceRenderable*> (target.get()), nullptr);
    target.set (nullptr, false);
    // Both conversions wrote to the same string, so this covers the two of them.
    EXPECT_EQ (errors, "");
}

} // namespace scene3dFileConvertersTest
