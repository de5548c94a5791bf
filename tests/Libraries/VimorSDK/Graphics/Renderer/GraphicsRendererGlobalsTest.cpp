// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RendererTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

#include <glm/gtc/matrix_transform.hpp>

namespace graphicsRendererGlobalsTest
{
using GraphicsRendererGlobalsTest = renderertest::RendererTest;

void clearFlags (vimor::GraphicsRendererGlobals& g)
{
    g.updateDerivedMatrices();
    EXPECT_FALSE (g.windowDirty || g.projectionDirty || g.viewDirty || g.modelDirty);
}

TEST_F (GraphicsRendererGlobalsTest, StartsWithGammaTwoPointTwoAndEveryFlagSet)
{
    vimor::GraphicsRendererGlobals g;
    EXPECT_DOUBLE_EQ (g.renderingGamma.getValue(), 2.2);
    EXPECT_TRUE (g.windowDirty && g.projectionDirty && g.viewDirty && g.modelDirty);
    EXPECT_TRUE (g.model.isIdentity());
}

TEST_F (GraphicsRendererGlobalsTest, AModelOnlyChangeSetsOnlyTheModelFlagAndTinyChangesSetNone)
{
    vimor::GraphicsRendererGlobals g;
    clearFlags (g);
    g.model.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3)));
    EXPECT_TRUE (g.modelDirty);
    EXPECT_FALSE (g.windowDirty || g.projectionDirty || g.viewDirty);

    clearFlags (g);
    auto almost = g.model.getMatrix();
    almost[3][0] += 1e-5f; // squared difference 1e-10
    g.model.setMatrix (almost);
    g.window.setMatrix (glm::mat4 (1.0f));
    EXPECT_FALSE (g.windowDirty || g.projectionDirty || g.viewDirty || g.modelDirty);
}

TEST_F (GraphicsRendererGlobalsTest, DerivedMatricesFollowTheirInputs)
{
    vimor::GraphicsRendererGlobals g;
    const auto window = glm::scale (glm::mat4 (1.0f), glm::vec3 (2, -2, 1));
    const auto projection = glm::perspective (1.0f, 1.5f, 0.1f, 10.0f);
    const auto view = glm::translate (glm::mat4 (1.0f), glm::vec3 (0, 0, -5));
    const auto model = glm::rotate (glm::mat4 (1.0f), 0.5f, glm::vec3 (0, 1, 0));
    g.window.setMatrix (window);
    g.projection.setMatrix (projection);
    g.view.setMatrix (view);
    g.model.setMatrix (model);
    g.updateDerivedMatrices();

    const auto expectNear = [] (const glm::mat4& a, const glm::mat4& b, const char* what) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR (a[c][r], b[c][r], 1e-4) << what << " [" << c << "][" << r << "]";
    };
    expectNear (g.modelView.getMatrix(), view * model, "modelView");
    expectNear (g.projectionWindow.getMatrix(), window * projection, "projectionWindow");
    expectNear (g.modelViewProjectionWindow.getMatrix(), window * projection * view * model, "mvpw");
    expectNear (g.inverseModelViewProjectionWindow.getMatrix() * g.modelViewProjectionWindow.getMatrix(), glm::mat4 (1.0f), "inverse");
    expectNear (g.inverseWindow.getMatrix(), glm::inverse (window), "inverseWindow");
}

TEST_F (GraphicsRendererGlobalsTest, OnlyTheDerivedMatricesAProgramReadsAreComputedAndTheOthersFollowWhenRead)
{
    vimor::GraphicsRendererGlobals g;
    clearFlags (g);
    const auto window = glm::scale (glm::mat4 (1.0f), glm::vec3 (4, -4, 1));
    const auto view = glm::translate (glm::mat4 (1.0f), glm::vec3 (0, 0, -5));
    g.window.setMatrix (window);
    g.view.setMatrix (view);

    // A program reading the inverse window (and a variable that is no derived matrix) only.
    g.prepareUsedVariables ({ g.findVariableIndexByName ("inverseWindow"), g.findVariableIndexByName ("window") }, false);
    EXPECT_EQ (g.inverseWindow.getMatrix(), glm::inverse (window));
    EXPECT_TRUE (g.modelView.isIdentity());
    EXPECT_TRUE (g.modelViewProjectionWindow.isIdentity());

    // The full product brings its two factors up to date.
    g.prepareUsedVariables ({ g.findVariableIndexByName ("modelViewProjectionWindow") }, false);
    EXPECT_EQ (g.modelView.getMatrix(), view);
    EXPECT_EQ (g.projectionWindow.getMatrix(), window);
    EXPECT_EQ (g.modelViewProjectionWindow.getMatrix(), window * view);

    // Still stale: the inverse view, until a program reads every variable.
    EXPECT_TRUE (g.inverseView.isIdentity());
    g.prepareUsedVariables ({}, true);
    EXPECT_EQ (g.inverseView.getMatrix(), glm::inverse (view));
}

} // namespace graphicsRendererGlobalsTest
