// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The GL fixture the modifier tests share: a rendering service stand-in, an engine, objects held
// for the test, and nodes drawn into RGBA targets and read back.
#pragma once

#include "ModifierTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <functional>

namespace modifierTestSupport
{
using Rgba = std::array<double, 4>;

/** The rendering service as elements find it: its name and its graphics context. */
class ModifierRenderingStandIn : public qel::Service
{
    QEL_OBJECT (ModifierRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ModifierRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    ModifierRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~ModifierRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class ModifierGLClasses : public qel::Library
{
public:
    ModifierGLClasses() { qel::declareClass<ModifierRenderingStandIn> (*this, "ModifierRenderingStandIn", "Service"); }
    ~ModifierGLClasses() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ModifierGLClasses"; }
};

/** Modifier nodes drawn on Mesa into straight-alpha targets at gamma 1 and read back, with the
    rendering service and an engine that elements reach their graphics context through. */
class ModifierGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        ensureModifierTestClasses();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ModifierGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ModifierGLClasses());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        held.clear();
        pass.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An object of the class named name, held for the test. */
    template <class T>
    T* make (const juce::String& name)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        if (object != nullptr)
            held.push_back (std::make_unique<vimortest::Held> (object));
        // Elements reach the graphics context through the engine they are bound to.
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    /** Draws node over a width × height straight-alpha target of the pixel type and reads every
        pixel, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, int width, int height, graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                    graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        pass->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares every pixel (texture-space centre u, v, v downwards) with reference; skip leaves
        pixels out. Reports the first few mismatches. */
    void expectPixels (vimor::Texture& node, int width, int height, const std::function<Rgba (double, double)>& reference, const char* what,
                       double tolerance = 1e-4, const std::function<bool (double, double)>& skip = {},
                       graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        const auto pixels = render (node, width, height, type);
        if (pixels.empty())
            return;
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                const double u = (x + 0.5) / width, v = (y + 0.5) / height;
                if (skip && skip (u, v))
                    continue;
                const auto expected = reference (u, v);
                const auto& actual = pixels[(size_t) (y * width + x)];
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= tolerance))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    /** The first pixel of node. */
    std::array<float, 4> firstPixel (vimor::Texture& node)
    {
        const auto pixels = render (node, 2, 2);
        return pixels.empty() ? std::array<float, 4> {} : pixels.front();
    }

    ModifierRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

} // namespace modifierTestSupport
