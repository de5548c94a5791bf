// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The LED screen tests' stand-in for the lights' rectangular light shader, and a fixture giving a
// screen a content area of a chosen resolution.
#pragma once

#include "../SetupTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"

namespace ledtest
{
/** The shadow parameters of the stand-in light. */
class TestShadowParameters : public qel::Object
{
    QEL_OBJECT (TestShadowParameters, qel::Object)

public:
    // Declared as a variable so that it can be reached by the name "intensity" as well as through
    // the C++ member.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestShadowParameters::intensity, "Real", "intensity"); }
    TestShadowParameters() { intensity.setParent (this); }
    qel::Real intensity;
};

/** Stands for the lights' area light: the variables an LED screen sets, by name. */
class RectangularLightShader : public vimor::LightShader
{
    QEL_OBJECT (RectangularLightShader, vimor::LightShader)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The strings are the contract with the screens, which set these variables by name.
        // Changing one here breaks that link without a compile error.
        c.variable (&RectangularLightShader::lightWorldMatrix, "Matrix4d", "lightWorldMatrix");
        c.variable (&RectangularLightShader::inverseLightWorldMatrix, "Matrix4d", "inverseLightWorldMatrix");
        c.variable (&RectangularLightShader::shadowParameters, "TestShadowParameters", "shadowParameters");
        // A weak pointer, as for the texture: the shader refers to the fall-off but does not keep
        // it alive.
        c.variable (&RectangularLightShader::attenuation, "WeakPointer(Function)", "attenuation");
        c.variable (&RectangularLightShader::influenceRadius, "Real", "influenceRadius");
        c.variable (&RectangularLightShader::horizontalViewingAngle, "Vector2d", "horizontalViewingAngle");
        c.variable (&RectangularLightShader::verticalViewingAngle, "Vector2d", "verticalViewingAngle");
        c.variable (&RectangularLightShader::areaNumSamples, "Integer", "areaNumSamples");
        c.variable (&RectangularLightShader::areaNoise, "Real", "areaNoise");
        c.variable (&RectangularLightShader::size, "Vector2d", "size");
        c.variable (&RectangularLightShader::texture, "WeakPointer(Texture)", "texture");
        c.variable (&RectangularLightShader::side, "Integer", "side");
    }
    RectangularLightShader()
    {
        // Every declared variable gets the shader as its parent. A new one has to be added in
        // three places: the member, declareVariables and this list.
        for (qel::Object* v : std::initializer_list<qel::Object*> { &lightWorldMatrix, &inverseLightWorldMatrix, &shadowParameters, &attenuation, &influenceRadius,
                                                                    &horizontalViewingAngle, &verticalViewingAngle, &areaNumSamples, &areaNoise, &size, &texture, &side })
            v->setParent (this);
        // Starts at 7, so a test can tell whether a screen has written another value.
        side.setValue (7, false);
    }
    graphics::Matrix4d lightWorldMatrix, inverseLightWorldMatrix;
    TestShadowParameters shadowParameters;
    qel::WeakPointer<vimor::Function> attenuation;
    qel::Real influenceRadius;
    graphics::Vector2d horizontalViewingAngle, verticalViewingAngle;
    qel::Integer areaNumSamples;
    qel::Real areaNoise;
    graphics::Vector2d size;
    qel::WeakPointer<vimor::Texture> texture;
    qel::Integer side;
};

/** A fall-off stand-in defined from 0 to reach. */
class TestFalloff : public vimor::Function
{
    QEL_OBJECT (TestFalloff, vimor::Function)

public:
    TestFalloff() = default;
    // Returning true says that bounds exist. They are read from reach at each call, so a test may
    // change it at any time; by default they are 0 and 7.5.
    bool getDefinitionBounds (double& min, double& max) override
    {
        min = 0.0;
        max = reach;
        return true;
    }
    // Gives no value and leaves the result object untouched: only the bounds of this function are
    // of use.
    bool evaluate (double, qel::Object&) override { return false; }
    double reach = 7.5;
};

/** Registers the stand-ins once (the light only when asked: screens must cope without it). */
inline void ensureLightClasses()
{
    auto& top = qel::getTopLevelLibrary();
    // The guard makes repeated calls harmless. It looks for the same name that getName returns
    // below, so the two must stay equal.
    if (top.findChildLibrary ("LedScreenTests") != nullptr)
        return;
    struct Library : qel::Library
    {
        Library()
        {
            // Comes before RectangularLightShader, which has a variable of this type.
            qel::declareClass<TestShadowParameters> (*this, "TestShadowParameters", "Object");
            qel::declareClass<RectangularLightShader> (*this, "RectangularLightShader", "LightShader");
            qel::declareClass<TestFalloff> (*this, "TestFalloff", "Function");
        }
        ~Library() override
        {
            // A copy of the list, since removeClass alters the library's own while the loop runs.
            // Going backwards removes the shader before the shadow parameters it uses.
            const auto classes = getClasses();
            for (auto it = classes.rbegin(); it != classes.rend(); ++it)
                removeClass (*it);
        }
        juce::String getName() const override { return "LedScreenTests"; }
    };
    auto* library = new Library();
    top.addChildLibrary (library);
    library->initialize();
}

/** Sets a pixel size's extents, with notification. */
inline void setPixelSize (qel::PixelSize& size, int width, int height)
{
    qel::PixelSize (width, height).copyTo (size);
    // Called after the copy, so whatever reacts to the change finds both new extents in place.
    size.changed();
}

/** A screen of class T showing an area of the given resolution. */
template <class T>
struct Shown
{
    // Only the screen is named here; the area is built from its default initialiser, and before
    // the screen, because it is declared first.
    Shown (const char* cls, glm::ivec2 content) : screen (cls)
    {
        area->resolution.setResolution (content);
        screen->source.set (area.get(), false);
        // The screen gets the content's resolution, so its pixels and the area's match one to one.
        // A test wanting another ratio changes it afterwards.
        screen->resolution.setResolution (content);
    }
    // Must stay declared above the screen: members are destroyed in reverse order, so the area is
    // still held while the screen, whose source points at it, goes away.
    layer3dtest::Held<vimor::ContentArea> area { "ContentArea" };
    layer3dtest::Held<T> screen;
    T* operator->() { return screen.get(); }
};
} // namespace ledtest
