// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The surface library without GL: its registrations, the renderer's defaults and shader building
// (active components in order, squared opacity, no notification for an unchanged stack), the
// components' properties held by their shaders, and the loading of older documents.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/ReflectanceModels.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceComponents.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

#include <numbers>

namespace surfaceLibraryTest
{
using maskTestSupport3d::create;
using maskTestSupport3d::make;
using maskTestSupport3d::parse;

// The dummy geometry and renderer stand in for a GL context wherever a test asks a component or a
// renderer for its shader.
class SurfaceLibrary : public maskTestSupport3d::MaskSuite
{
protected:
    /** A triangles geometry for the components' masks. */
    vimor::DummyGeometry geometry;
    vimor::DummyGraphicsRenderer renderer;

    // The property list has to be in place before a shader is asked for, because the geometry is
    // passed along with each such request.
    void SetUp() override { geometry.properties = { vimor::GeometryProperty::triangles }; }
};

TEST_F (SurfaceLibrary, RegistersItsClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("3dLayers")->findChildLibrary ("Renderer")->findChildLibrary ("Surface");
    ASSERT_NE (library, nullptr);
    // The names are gathered in the library's own order, so an index in this list is a class's
    // registration position.
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The order matters, but the list need not be complete: other classes may stand between these
    // without failing the test.
    const juce::StringArray mine { "LightedSurfaceFragmentColorShader", "SurfaceNodeRenderer", "NewGenericPBRSurfaceFragmentColorShader", "PBRSurfaceNodeRenderer", "DiffuseSurfaceComponentShader", "DiffuseSurfaceComponent",
                                   "AlphaSurfaceComponentShader", "AlphaSurfaceComponent", "SpecularSurfaceComponentShader", "SpecularSurfaceComponent",
                                   "NormalBumpSurfaceComponentShader", "NormalBumpSurfaceComponent", "HeightBumpSurfaceComponentShader", "HeightBumpSurfaceComponent",
                                   "ReflectanceModel", "SimpleReflectanceModel", "PureReflectionReflectanceModel", "PureRefractionReflectanceModel",
                                   "FresnelReflectanceModel", "EnvironmentSurfaceComponentShader", "EnvironmentSurfaceComponent", "VertexInfoColorMode",
                                   "VertexInfoColorSurfaceComponentShader", "VertexInfoColorSurfaceComponent", "CheckerBoard3dSurfaceComponentShader",
                                   "CheckerBoard3dSurfaceComponent" };
    // Starting at -1 lets the first name sit at index 0 and still rejects a missing one: indexOf
    // then gives -1, which is not greater than -1.
    int last = -1;
    for (const auto& name : mine)
    {
        const int at = names.indexOf (name);
        EXPECT_GT (at, last) << name;
        last = at;
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // ReflectanceModel is the one abstract class expected in the list; the rest must be
        // creatable.
        EXPECT_EQ (cls->isAbstract(), name == "ReflectanceModel") << name;
        // The second suffix covers the abstract model as well as the four concrete ones, so all of
        // them must name their shader source. Comparing the end of the path leaves the part before
        // it free.
        if (name.endsWith ("Shader") || name.endsWith ("ReflectanceModel"))
        {
            EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Renderer/Surface/" + name)) << name;
        }
    }
    // The class attribute ties a component to the class of its shader; the diffuse pair serves as
    // the example.
    EXPECT_EQ (qel::findClassByName ("DiffuseSurfaceComponent")->getClassAttribute ("shader", nullptr), qel::findClassByName ("DiffuseSurfaceComponentShader"));
}

TEST_F (SurfaceLibrary, ANewRendererHoldsADiffuseThenASpecularComponentOnTransparentBlack)
{
    // This local renderer hides the fixture's dummy renderer of the same name for the length of
    // the test.
    auto renderer = make ("SurfaceNodeRenderer");
    auto* surface = renderer.as<vimor::SurfaceNodeRenderer>();
    ASSERT_NE (surface, nullptr);
    // A fatal check, because the next lines index the first two entries.
    ASSERT_EQ (surface->components.size(), 2);
    EXPECT_EQ (surface->components[0]->getClass()->getName(), "DiffuseSurfaceComponent");
    EXPECT_EQ (surface->components[1]->getClass()->getName(), "SpecularSurfaceComponent");
    // Alpha is zero too, so the background adds no coverage of its own beneath the components.
    EXPECT_EQ (surface->diffuseBackground.getRgba(), (std::array<float, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ (surface->side.get(), vimor::SurfaceSide::front);
    EXPECT_FALSE (surface->flatShading.getValue());
    EXPECT_EQ (surface->getClass()->getString ("geometryRequirement", {}), "triangles");
}

TEST_F (SurfaceLibrary, ComponentsShowTheirShadersPropertiesAsTheirOwn)
{
    // One component, one of its properties and the value a new instance must show for it.
    struct Case
    {
        const char* component;
        const char* variable;
        double value;
    };
    // Shininess 80 is also the exponent that the GL tests of this renderer put into their formula,
    // so a new default has to be changed there too.
    for (const Case& c : { Case { "SpecularSurfaceComponent", "shininess", 80.0 }, Case { "NormalBumpSurfaceComponent", "intensity", 0.5 },
                           Case { "HeightBumpSurfaceComponent", "intensity", 1.0 }, Case { "CheckerBoard3dSurfaceComponent", "cubeSize", 0.1 } })
    {
        SCOPED_TRACE (c.component);
        auto component = make (c.component);
        auto* host = component.as<vimor::SurfaceComponent>();
        ASSERT_NE (host, nullptr);
        auto* shader = host->getShader();
        ASSERT_NE (shader, nullptr);
        auto* real = dynamic_cast<qel::Real*> (host->findVariable (c.variable));
        ASSERT_NE (real, nullptr);
        // Equal addresses mean a single property seen through two objects: setting it on the
        // component sets it on the shader at once.
        EXPECT_EQ (real, shader->findVariable (c.variable)) << "the shader's own property";
        EXPECT_DOUBLE_EQ (real->getValue(), c.value);
    }
    auto normal = make ("NormalBumpSurfaceComponent");
    // A normal map stores directions rather than colours, and a gamma curve would bend them.
    EXPECT_TRUE (normal.object->getClass()->getVariableBooleanAttribute (normal.object->getClass()->findVariableSignature ("map"), "ignoreGamma", false));
    auto environment = make ("EnvironmentSurfaceComponent");
    ASSERT_NE (environment.as<vimor::EnvironmentSurfaceComponent>(), nullptr);
    ASSERT_NE (environment.as<vimor::EnvironmentSurfaceComponent>()->reflectance.get(), nullptr);
    // A new environment component already has a model, so giving it a map is enough to make it
    // shade.
    EXPECT_EQ (environment.as<vimor::EnvironmentSurfaceComponent>()->reflectance.get()->getClass()->getName(), "PureReflectionReflectanceModel");
}

TEST_F (SurfaceLibrary, TheSurfaceShaderTakesTheActiveComponentsAndTheSquaredOpacity)
{
    auto made = make ("SurfaceNodeRenderer");
    auto* surface = made.as<vimor::SurfaceNodeRenderer>();
    ASSERT_NE (surface, nullptr);
    auto* checker = create<vimor::SurfaceComponent> ("CheckerBoard3dSurfaceComponent");
    auto* vertexInfo = create<vimor::SurfaceComponent> ("VertexInfoColorSurfaceComponent");
    // The default diffuse and specular entries go first, so the counts below speak of the two
    // components added here.
    surface->components.clear (false);
    surface->components.append (checker, false);
    surface->components.append (vertexInfo, false);
    // Both are switched on explicitly, since an inactive component is left out of the shader's
    // list.
    checker->setActive (true);
    vertexInfo->setActive (true);

    surface->opacity.setValue (0.5);
    auto* shader = dynamic_cast<vimor::LightedSurfaceFragmentColorShader*> (surface->prepareFragmentShader (renderer, geometry, 1.0));
    // The result is the renderer's own shader, not a new one, which is why this pointer can be
    // read again after each later call.
    ASSERT_EQ (shader, &surface->getSurfaceShader());
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.5) << "the incoming opacity times the renderer's";
    surface->prepareFragmentShader (renderer, geometry, 0.5);
    // The incoming value is multiplied by the renderer's 0.5: 0.5 gives 0.25, and 0.25 gives
    // 0.125. A caller whose incoming opacity already contains the renderer's therefore ends up
    // with its square.
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.25);
    surface->prepareFragmentShader (renderer, geometry, 0.25);
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.125);
    ASSERT_EQ (shader->components.size(), 2);
    // The entries are the components' own shaders, in the order of the stack.
    EXPECT_EQ (shader->components.get (0), checker->getShader());
    EXPECT_EQ (shader->components.get (1), vertexInfo->getShader());

    // An unchanged stack leaves the selection alone.
    vimortest::ChangeCounter counter (shader->components);
    // The counter was attached after the earlier calls, so it sees this one alone. The arguments
    // repeat the last call, and refilling the list with equal entries would already count as a
    // change.
    surface->prepareFragmentShader (renderer, geometry, 0.25);
    EXPECT_EQ (counter.count, 0);

    // The first deactivated: one entry fewer, the others in order. All off: nothing to draw.
    checker->setActive (false);
    surface->prepareFragmentShader (renderer, geometry, 1.0);
    ASSERT_EQ (shader->components.size(), 1);
    EXPECT_EQ (shader->components.get (0), vertexInfo->getShader());
    vertexInfo->setActive (false);
    // Null tells the caller to draw nothing. The shader object stays with the renderer, so the
    // pointer held here is still good for the check below.
    EXPECT_EQ (surface->prepareFragmentShader (renderer, geometry, 1.0), nullptr);

    surface->autoIlluminate.setValue (1.0);
    // One component has to be active again, or the next call has nothing to build. The new
    // autoIlluminate value is read from the shader after that call.
    vertexInfo->setActive (true);
    surface->prepareFragmentShader (renderer, geometry, 1.0);
    EXPECT_DOUBLE_EQ (shader->autoIlluminate.getValue(), 1.0);
}

TEST_F (SurfaceLibrary, TheEnvironmentComponentGivesItsModelTheMapAndClampsTheDispersion)
{
    auto made = make ("EnvironmentSurfaceComponent");
    auto* environment = made.as<vimor::EnvironmentSurfaceComponent>();
    ASSERT_NE (environment, nullptr);
    // The property takes the generator; the directional map that shading uses is the one the
    // generator hands out, as the checks below tell apart.
    environment->map.set (create<qel::Object> ("UniformDirectionalMapGenerator"), false);
    // 200 degrees is about 3.49 radians, above the upper limit of pi, so the shader must receive
    // 3.14159 and not the value set here.
    environment->chromaticDispersion.setValue (200.0 * std::numbers::pi / 180.0);
    environment->useEnvironmentOpacity.setValue (false);
    auto* shader = dynamic_cast<vimor::EnvironmentSurfaceComponentShader*> (environment->getSurfaceShader (renderer, geometry));
    ASSERT_NE (shader, nullptr);
    auto* model = dynamic_cast<vimor::ReflectanceModel*> (environment->reflectance.get());
    auto* generator = dynamic_cast<vimor::DirectionalMapGenerator*> (environment->map.get());
    // Model and shader must be given the same map object, since both are checked against the
    // generator's.
    EXPECT_EQ (model->map.get(), generator->getDirectionalMap());
    EXPECT_EQ (shader->reflectance.get(), model);
    EXPECT_EQ (shader->map.get(), generator->getDirectionalMap());
    EXPECT_DOUBLE_EQ (shader->chromaticDispersion.getValue(), std::numbers::pi);
    EXPECT_FALSE (shader->useEnvironmentOpacity.getValue());

    // Without a model or a map there is nothing to shade.
    environment->reflectance.set (nullptr, false);
    // The map is still set at this point, so the missing model alone is enough for a null shader.
    EXPECT_EQ (environment->getSurfaceShader (renderer, geometry), nullptr);
}

TEST_F (SurfaceLibrary, OlderDocumentsLoadTheirComponentsAndMasks)
{
    juce::String errors;
    // The older text calls the list layers. Its single entry must replace the two default
    // components, hence the size of 1 below.
    auto renderer = parse ("'SurfaceNodeRenderer {layers = {=> 'CheckerBoard3dSurfaceComponent {cubeSize = 0.5}}}", errors);
    auto* surface = renderer.as<vimor::SurfaceNodeRenderer>();
    ASSERT_NE (surface, nullptr) << errors;
    ASSERT_EQ (surface->components.size(), 1) << errors;
    EXPECT_EQ (surface->components[0]->getClass()->getName(), "CheckerBoard3dSurfaceComponent");
    // 0.5 differs from the default of 0.1, so the value can only have come from the text.
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (surface->components[0]->findVariable ("cubeSize"))->getValue(), 0.5);

    for (const char* component : { "AlphaSurfaceComponent", "HeightBumpSurfaceComponent" })
    {
        SCOPED_TRACE (component);
        // Cleared for each component, so a report from one round cannot fail the check at the end
        // of the next.
        errors.clear();
        auto loaded = parse (juce::String ("'") + component + " {mask = => 'ChannelMask {channel = \"green\"}}", errors);
        ASSERT_NE (loaded.object, nullptr) << errors;
        // The text sets mask, yet the result is looked for in colorSelector: a ChannelMask has to
        // arrive there as a ChannelColorSelector, without a report.
        auto* selector = dynamic_cast<qel::ObjectOwnedPointer*> (loaded.object->findVariable ("colorSelector"));
        ASSERT_NE (selector, nullptr);
        ASSERT_NE (selector->get(), nullptr);
        EXPECT_EQ (selector->get()->getClass()->getName(), "ChannelColorSelector");
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

TEST_F (SurfaceLibrary, BadValuesAreReportedAndTheRendererStillBuildsItsShader)
{
    juce::String errors;
    // Four components with faults of different kinds: a negative etaRatio, void pointers, a number
    // given for a mask, and an out-of-range mode with a negative level.
    auto loaded = parse ("'SurfaceNodeRenderer {components = {=> 'EnvironmentSurfaceComponent {map = => 'UniformDirectionalMapGenerator {}, reflectance = "
                         "=> 'PureRefractionReflectanceModel {etaRatio = -1.0}}, => 'EnvironmentSurfaceComponent {reflectance = void, map = void}, "
                         "=> 'AlphaSurfaceComponent {mask = 3, colorSelector = void}, => 'VertexInfoColorSurfaceComponent {colorMode = 9, level = -2.0}}}",
                         errors);
    auto* surface = loaded.as<vimor::SurfaceNodeRenderer>();
    ASSERT_NE (surface, nullptr) << errors;
    // A plain number for mask is not converted as a ChannelMask is; the name is then reported as
    // unknown.
    EXPECT_TRUE (errors.contains ("Unknown variable mask in AlphaSurfaceComponent")) << errors;
    // A bad value costs a component its setting, not its place in the list.
    ASSERT_EQ (surface->components.size(), 4);
    for (int i = 0; i < surface->components.size(); ++i)
        if (auto* component = surface->components[i])
            component->setActive (true);
    // The first environment component, and the vertex-info one, shade; the others decline.
    auto* shader = dynamic_cast<vimor::LightedSurfaceFragmentColorShader*> (surface->prepareFragmentShader (renderer, geometry, 1.0));
    ASSERT_NE (shader, nullptr);
    // The second environment component has neither model nor map and the alpha one has no
    // selector, so 4 - 2 = 2 remain. The odd etaRatio, mode and level do not stop the other two.
    EXPECT_EQ (shader->components.size(), 2);

    // A model is no component: the list is refused with a report.
    errors.clear();
    auto refused = parse ("'SurfaceNodeRenderer {components = {=> 'SimpleReflectanceModel {}}}", errors);
    // The renderer itself is still created; the wrong entry does not make the whole load fail.
    ASSERT_NE (refused.object, nullptr);
    EXPECT_TRUE (errors.contains ("SimpleReflectanceModel does not inherit from SurfaceComponent")) << errors;
}

} // namespace surfaceLibraryTest
