// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The line library without GL: its registrations, the renderers' defaults and the geometry stage
// variables they show as their own, shader preparation, the tube's side limit and the loading of
// older documents.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLines3dGeometryShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/TubeLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/WireframeLinesNodeRenderer.h"

namespace linesLibraryTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;

// Checks the line renderers and their geometry stages without drawing: what the library registers,
// which variables a renderer shows, what prepareFragmentShader returns, and how text turns into
// objects. Objects come either from make, with their defaults, or from parse, which also fills an
// error string that the loading tests expect to stay empty. Several tests change a property
// through the renderer and read it from the geometry stage, or the other way round, because both
// refer to the same variable. The last test ties the library to the fuzz seeds kept on disk.
class LinesLibrary : public maskTestSupport3d::MaskSuite
{
};

TEST_F (LinesLibrary, RegistersItsClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("3dLayers")->findChildLibrary ("Renderer")->findChildLibrary ("Lines");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // Each class becomes one entry of name, base class and version, such as
    // "ThickLinesNodeRenderer:NodeRenderer v1", with a star after the name if it is abstract. One
    // joined string thus pins order, bases, versions and the absence of abstract classes together;
    // adding a class or raising a version means updating it.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + (cls->isAbstract() ? "*" : "") + ":" + cls->getBaseClass()->getName() + " v" + juce::String (cls->getVersion()));
    EXPECT_EQ (rows.joinIntoString (" "), "LineAntiAliasing:Enumeration v0 WireframeLinesNodeRenderer:NodeRenderer v0 ThickLinesAlgorithm:Enumeration v0 "
                                          "ThickLinesGeometryShader:GeometryShader v0 ThickLinesNodeRenderer:NodeRenderer v1 "
                                          "ThickLines3dGeometryShader:GeometryShader v0 TubeLinesGeometryShader:GeometryShader v0 "
                                          "TubeLinesNodeRenderer:SurfaceNodeRenderer v0");

    for (const char* name : { "ThickLinesGeometryShader", "ThickLines3dGeometryShader", "TubeLinesGeometryShader" })
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Renderer/Lines/" + juce::String (name))) << name;
        EXPECT_EQ (cls->getString ("outputGeometryType", {}), "triangles") << name;
    }
    EXPECT_EQ (qel::findClassByName ("ThickLines3dGeometryShader")->getString ("inputGeometryType", {}), "lines");
    EXPECT_EQ (qel::findClassByName ("TubeLinesGeometryShader")->getString ("inputGeometryType", {}), "linesAdjacency");
    EXPECT_EQ (qel::findClassByName ("ThickLinesAlgorithm")->getString ("friendlyName", {}), "Thick Lines Algorithm selector");
    EXPECT_EQ (qel::findClassByName ("WireframeLinesNodeRenderer")->getString ("geometryRequirement", {}), "lines");

    // The scene's default line renderer is the thick-line one.
    vimortest::Held lines (vimor::createDefaultNodeRenderer (vimor::GeometryProperty::lines, false));
    // The cast also yields null when no renderer was created, so this covers both a missing and a
    // wrong default.
    EXPECT_NE (dynamic_cast<vimor::ThickLinesNodeRenderer*> (lines.object), nullptr);
}

/** The names of the variables of object, in order. */
juce::StringArray variableNames (qel::Object& object)
{
    juce::StringArray names;
    auto* cls = object.getClass();
    // Signatures are read by index, so the result keeps the class's own order, which the callers
    // compare exactly.
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    return names;
}

TEST_F (LinesLibrary, RenderersShowTheirGeometryStagesPropertiesAfterTheirOwn)
{
    auto thick = make ("ThickLinesNodeRenderer");
    auto& renderer = *thick.as<vimor::ThickLinesNodeRenderer>();
    auto names = variableNames (renderer);
    const int map = names.indexOf ("map");
    ASSERT_GE (map, 0);
    // Drops everything listed before "map" and keeps "map" itself as the first name compared.
    names.removeRange (0, map);
    EXPECT_EQ (names, juce::StringArray ({ "map", "thickness", "constantSizeInPixels", "algorithm", "miterLimit", "textureCoordinates", "textureRepetitions", "textureOffset" }));
    EXPECT_EQ (renderer.autoIlluminate.getValue(), 1.0);
    auto& stage = renderer.getGeometryShader();
    EXPECT_EQ (stage.thickness.getValue(), 10.0);
    EXPECT_EQ (stage.algorithm.getValue(), vimor::ThickLinesAlgorithm::algorithm2);
    EXPECT_EQ (stage.miterLimit.getValue(), 0.75);
    EXPECT_EQ (stage.textureRepetitions.getValue(), 1.0);
    auto* mask = stage.textureCoordinates.get();
    ASSERT_NE (mask, nullptr);
    EXPECT_EQ (mask->getClassName(), "FunctionVertexMask");
    // The default coordinates are nested: a function mask that owns, in its "mask" variable, the
    // mask reading the texture coordinate.
    EXPECT_EQ (qel::dynamicCast<qel::ObjectOwnedPointer> (mask->findVariable ("mask"))->get()->getClassName(), "TextureCoordinateVertexMask");
    ASSERT_NE (renderer.map.get(), nullptr);
    EXPECT_EQ (renderer.map.get()->getClassName(), "UniformLayerGenerator");

    // The renderer's variable is the shader's uniform, and it saves and loads through the renderer.
    EXPECT_EQ (renderer.findVariable ("thickness"), &stage.thickness);
    juce::String errors;
    // Loading goes through the renderer, yet the checks below read the stage. Both values differ
    // from the defaults checked above (10.0 and algorithm2), so they can only come from this text.
    ASSERT_TRUE (vimortest::loadText (renderer, "{thickness = 3.0, algorithm = \"algorithm4\"}", errors)) << errors;
    EXPECT_EQ (stage.thickness.getValue(), 3.0);
    EXPECT_EQ (stage.algorithm.getValue(), vimor::ThickLinesAlgorithm::algorithm4);
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (renderer, false)).contains ("thickness = 3.0"));

    auto tube = make ("TubeLinesNodeRenderer");
    auto& tubes = *tube.as<vimor::TubeLinesNodeRenderer>();
    names = variableNames (tubes);
    // The + 1 removes "components" as well, leaving the names after it. Were it absent, indexOf
    // would give -1, nothing would be removed and the comparison would fail.
    names.removeRange (0, names.indexOf ("components") + 1);
    EXPECT_EQ (names, juce::StringArray ({ "radius", "segments", "textureCoordinates", "textureRepetitions", "textureOffset" }));
    EXPECT_EQ (tubes.getGeometryShader().segments.getValue(), 10);
    EXPECT_EQ (tubes.getGeometryShader().radius.getValue(), 0.1);
    // Addresses are compared, not values: the renderer must expose the stage's own variable, since
    // a copy with an equal value would not follow later changes.
    EXPECT_EQ (tubes.findVariable ("radius"), &tubes.getGeometryShader().radius);

    auto wire = make ("WireframeLinesNodeRenderer");
    auto& wireframe = *wire.as<vimor::WireframeLinesNodeRenderer>();
    EXPECT_EQ (wireframe.antiAliasing.getValue(), vimor::LineAntiAliasing::normal);
    EXPECT_EQ (wireframe.autoIlluminate.getValue(), 1.0);
    auto three = make ("ThickLines3dGeometryShader");
    EXPECT_EQ (three.as<vimor::ThickLines3dGeometryShader>()->size.getValue(), 0.1);
}

TEST_F (LinesLibrary, TheShaderTakesTheMapsTextureAndTheSquaredOpacityOrNothingIsDrawn)
{
    auto thick = make ("ThickLinesNodeRenderer");
    auto& renderer = *thick.as<vimor::ThickLinesNodeRenderer>();
    vimor::DummyGraphicsRenderer graphics;
    vimor::DummyGeometry geometry;
    renderer.opacity.setValue (0.5);
    renderer.autoIlluminate.setValue (1.0);
    // renderNode hands over the user's opacity times the pass's; the shader multiplies it again.
    auto* shader = dynamic_cast<vimor::DiffuseTextureFragmentColorShader*> (renderer.prepareFragmentShader (graphics, geometry, 0.5 * 1.0));
    ASSERT_NE (shader, nullptr);
    // The argument 0.5 is multiplied by the renderer's own opacity of 0.5, giving 0.25. This is
    // deliberate behaviour that the drawing test OpacityActsTwice also relies on.
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.25);
    EXPECT_EQ (shader->autoIlluminate.getValue(), 1.0);
    EXPECT_NE (shader->texture.get(), nullptr);

    renderer.map.set (nullptr, true);
    // Without a map there is no texture to shade with, and a null shader is the signal for that.
    // Callers have to expect null here.
    EXPECT_EQ (renderer.prepareFragmentShader (graphics, geometry, 1.0), nullptr);
}

TEST_F (LinesLibrary, MoreThan24TubeSidesWarn)
{
    auto tube = make ("TubeLinesNodeRenderer");
    auto& tubes = *tube.as<vimor::TubeLinesNodeRenderer>();
    // 24 is the last accepted count, 25 the first over it, and 100 lies far beyond.
    for (int sides : { 24, 25, 100 })
    {
        tubes.getGeometryShader().segments.setValue (sides);
        // A fresh status for each count, so a warning from one round can't show up in the next.
        qel::SuccessStatus status;
        const bool valid = tubes.checkValidity (status);
        // Too many sides make checkValidity return false, although the status holds a warning.
        EXPECT_EQ (valid, sides <= 24) << sides;
        EXPECT_EQ (status.isWarning(), sides > 24) << sides;
        if (sides > 24)
        {
            EXPECT_EQ (status.getMessage(), "Tube segments limited to 24");
        }
    }
}

TEST_F (LinesLibrary, OlderDocumentsLoad)
{
    struct Case
    {
        // A whole object text: the class name after a quote, optionally a version such as #1, then
        // the body. The first case has neither version nor map and receives the gradient. The
        // second has no version but names a map, which is kept. The third states version 1, so the
        // missing map is simply the current default.
        const char* text;
        const char* mapClass;
    };
    // Before version 1 thick lines had no map: they get a white gradient fading out along them.
    for (const Case& c : { Case { "'ThickLinesNodeRenderer {thickness = 4.0}", "LinearGradientLayerGenerator" },
                           Case { "'ThickLinesNodeRenderer {map = => 'UniformLayerGenerator void}", "UniformLayerGenerator" },
                           Case { "'ThickLinesNodeRenderer #1 {thickness = 4.0}", "UniformLayerGenerator" } })
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        auto loaded = parse (c.text, errors);
        ASSERT_NE (loaded.object, nullptr) << errors;
        // An upgrade must be silent: a successfully loaded object with a report attached still
        // fails.
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto& renderer = *loaded.as<vimor::ThickLinesNodeRenderer>();
        ASSERT_NE (renderer.map.get(), nullptr);
        EXPECT_EQ (renderer.map.get()->getClassName(), c.mapClass);
    }
    juce::String errors;
    // An object with an empty body and no version takes the same upgrade path, so the gradient
    // does not depend on any property being present.
    auto gradient = parse ("'ThickLinesNodeRenderer void", errors);
    auto* map = gradient.as<vimor::ThickLinesNodeRenderer>()->map.get();
    ASSERT_NE (map, nullptr);
    const auto text = qel::toText (*qel::saveObjectToState (*map, false));
    // The zero alpha in the saved gradient is its faded end, which tells it apart from a gradient
    // between opaque colours.
    EXPECT_TRUE (text.contains ("alpha = 0.0")) << text;

    // The wireframe's old size is read and dropped without a word.
    errors = {};
    // The dropped property comes first, so this also shows that reading continues after it.
    // "nicer" is used because the default is normal, and a value that failed to load would be
    // noticed.
    auto wire = parse ("'WireframeLinesNodeRenderer {size = 3.0, antiAliasing = \"nicer\"}", errors);
    ASSERT_NE (wire.object, nullptr);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (wire.as<vimor::WireframeLinesNodeRenderer>()->antiAliasing.getValue(), vimor::LineAntiAliasing::nicer);
}

TEST_F (LinesLibrary, TheLineAndPointRendererFuzzSeedsLoadWithoutReports)
{
    // Each seed is a fuzz input: a form byte (even: a whole object text follows), a spare byte,
    // then the text.
    const auto folder = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("FuzzLinePointRenderersSeeds");
    // The folder sits beside Renderer, two levels above this source file's own folder. Its path
    // comes from __FILE__, so the source tree must be present when the test runs. Subfolders are
    // not searched.
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false, "*.txt");
    // Without this minimum, a missing or empty folder would leave the loop with nothing to do and
    // the test would pass.
    ASSERT_GE (seeds.size(), 20);
    for (const auto& seed : seeds)
    {
        juce::MemoryBlock input;
        ASSERT_TRUE (seed.loadFileAsData (input));
        // Must come before the reads below: the form byte is input[0], and the text length is the
        // size minus 2, which would turn negative for a shorter file.
        ASSERT_GE (input.getSize(), 2u) << seed.getFileName();
        // An odd form byte would mean that the text is only a body, with the class chosen by
        // number. parse is given no class here, so the seeds have to name their own.
        ASSERT_EQ (input[0] & 1, 0) << seed.getFileName();
        juce::String errors;
        // The length is passed explicitly because the loaded bytes carry no terminating zero.
        auto held = parse (juce::String::fromUTF8 (static_cast<const char*> (input.getData()) + 2, (int) input.getSize() - 2), errors);
        ASSERT_NE (held.object, nullptr) << seed.getFileName() << errors;
        EXPECT_TRUE (errors.isEmpty()) << seed.getFileName() << errors;
    }
}

} // namespace linesLibraryTest
