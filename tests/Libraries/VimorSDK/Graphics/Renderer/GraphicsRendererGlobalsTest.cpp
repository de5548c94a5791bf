// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RendererTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace graphicsRendererGlobalsTest
{
using GraphicsRendererGlobalsTest = renderertest::RendererTest;

// Computing all derived matrices clears the four flags. Tests call this first, so that a flag
// found set afterwards comes from their own change.
void clearFlags (vimor::GraphicsRendererGlobals& g)
{
    g.updateDerivedMatrices();
    EXPECT_FALSE (g.windowDirty || g.projectionDirty || g.viewDirty || g.modelDirty);
}

TEST_F (GraphicsRendererGlobalsTest, StartsWithGammaTwoPointTwoAndEveryFlagSet)
{
    vimor::GraphicsRendererGlobals g;
    EXPECT_DOUBLE_EQ (g.renderingGamma.getValue(), 2.2);
    // The flags start set so that the first update computes every derived matrix, although no
    // input has been assigned yet.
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
    // The comparison has a tolerance: one entry moves by 1e-5, which squares to 1e-10 and counts
    // as no change. Assigning the window the identity it already holds sets no flag either.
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
    // All four inputs are assigned before this single call, so the order of the assignments does
    // not matter.
    g.updateDerivedMatrices();

    // Entries are compared one by one with a tolerance, because the products may be formed in a
    // different order and round differently.
    const auto expectNear = [] (const glm::mat4& a, const glm::mat4& b, const char* what) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR (a[c][r], b[c][r], 1e-4) << what << " [" << c << "][" << r << "]";
    };
    expectNear (g.modelView.getMatrix(), view * model, "modelView");
    expectNear (g.projectionWindow.getMatrix(), window * projection, "projectionWindow");
    expectNear (g.modelViewProjectionWindow.getMatrix(), window * projection * view * model, "mvpw");
    // Multiplying an inverse by its matrix and expecting the identity checks it without relying on
    // a second inversion.
    expectNear (g.inverseModelViewProjectionWindow.getMatrix() * g.modelViewProjectionWindow.getMatrix(), glm::mat4 (1.0f), "inverse");
    expectNear (g.inverseWindow.getMatrix(), glm::inverse (window), "inverseWindow");
    expectNear (g.inverseViewProjectionWindow.getMatrix() * window * projection * view, glm::mat4 (1.0f), "window to world");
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
    // The model is still the identity, so a computed modelView would equal the view. Finding the
    // identity here shows that it was left alone.
    EXPECT_TRUE (g.modelView.isIdentity());
    EXPECT_TRUE (g.modelViewProjectionWindow.isIdentity());

    // The full product is current at every draw while the window moves; its two factors, read by
    // no program, are left as they were until one reads them.
    for (const float scale : { 4.0f, 8.0f, 2.0f })
    {
        // The first scale repeats the window set above, so that round checks a product left stale
        // by the earlier read; the other two check a window that really moves.
        const auto moved = glm::scale (glm::mat4 (1.0f), glm::vec3 (scale, -scale, 1));
        g.window.setMatrix (moved);
        g.prepareUsedVariables ({ g.findVariableIndexByName ("modelViewProjectionWindow") }, false);
        // Projection and model are both the identity, which reduces the full product to window
        // times view and allows an exact comparison.
        EXPECT_EQ (g.modelViewProjectionWindow.getMatrix(), moved * view) << scale;
        EXPECT_TRUE (g.modelView.isIdentity() && g.projectionWindow.isIdentity()) << scale;
    }
    // Both factors missed several changes and now catch up in one step. The window comes from the
    // last round, with scale 2, not from the first change they missed.
    g.prepareUsedVariables ({ g.findVariableIndexByName ("projectionWindow"), g.findVariableIndexByName ("modelView") }, false);
    EXPECT_EQ (g.modelView.getMatrix(), view);
    EXPECT_EQ (g.projectionWindow.getMatrix(), glm::scale (glm::mat4 (1.0f), glm::vec3 (2, -2, 1)));

    // Still stale: the inverse view, until a program reads every variable.
    EXPECT_TRUE (g.inverseView.isIdentity());
    // With true as the second argument the list does not matter: every derived matrix is brought
    // up to date, even with an empty list.
    g.prepareUsedVariables ({}, true);
    EXPECT_EQ (g.inverseView.getMatrix(), glm::inverse (view));
}

TEST_F (GraphicsRendererGlobalsTest, ADerivedMatrixReadAloneIsCurrentAndTheOnesNotReadCatchUpLater)
{
    vimor::GraphicsRendererGlobals g;
    clearFlags (g);
    const auto window = glm::scale (glm::mat4 (1.0f), glm::vec3 (2, -2, 1));
    const auto projection = glm::perspective (1.0f, 1.5f, 0.1f, 10.0f);
    auto view = glm::translate (glm::mat4 (1.0f), glm::vec3 (0, 0, -5));
    auto model = glm::rotate (glm::mat4 (1.0f), 0.5f, glm::vec3 (0, 1, 0));
    g.window.setMatrix (window);
    g.projection.setMatrix (projection);
    g.view.setMatrix (view);
    g.model.setMatrix (model);

    // The tolerance grows with the expected entry but not below 1e-3: an entry of 100 may differ
    // by 0.1, one of 0.01 by 0.001. Inverses of a projection can have large entries, for which a
    // fixed limit would be too strict.
    const auto near = [] (const glm::mat4& a, const glm::mat4& b) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::abs (a[c][r] - b[c][r]) > 1e-3f * std::max (1.0f, std::abs (b[c][r])))
                    return false;
        return true;
    };
    // Only the named matrix is prepared, as for a program that reads nothing else. The result
    // refers to the member in g, so it changes with later updates, and the name has to be that of
    // a matrix because the cast is dereferenced unchecked.
    const auto read = [&g] (const char* name) -> const graphics::Matrix4d& {
        g.prepareUsedVariables ({ g.findVariableIndexByName (name) }, false);
        return *dynamic_cast<graphics::Matrix4d*> (g.getVariableByName (name));
    };

    // The full product alone: the inverses do not follow.
    EXPECT_TRUE (near (read ("modelViewProjectionWindow").getMatrix(), window * projection * view * model));
    // The members are looked at directly, since going through read would bring them up to date and
    // hide that they were stale.
    for (auto* inverse : { &g.inverseModelView, &g.inverseProjectionWindow, &g.inverseModelViewProjectionWindow, &g.inverseModel, &g.inverseViewProjectionWindow })
        EXPECT_TRUE (inverse->isIdentity());

    // Each matrix read afterwards, alone, is current; so is each after the model moves again,
    // and after the camera turns.
    for (int round = 0; round < 3; ++round)
    {
        // The expected values are rebuilt in each round from the local matrices. Inverses come
        // before the products they belong to: inverseModelView has to be right although modelView
        // has not been asked for in that round.
        const std::pair<const char*, glm::mat4> cases[] = {
            { "inverseModelView", glm::inverse (view * model) },
            { "inverseModelViewProjectionWindow", glm::inverse (window * projection * view * model) },
            { "inverseProjectionWindow", glm::inverse (window * projection) },
            { "inverseViewProjectionWindow", glm::inverse (window * projection * view) },
            { "inverseModel", glm::inverse (model) },
            { "modelView", view * model },
            { "modelViewProjectionWindow", window * projection * view * model },
        };
        for (const auto& [name, expected] : cases)
            EXPECT_TRUE (near (read (name).getMatrix(), expected)) << name << " in round " << round;
        // The local matrix and the one in g have to move together, or the expected values of the
        // next round would no longer match. Round 0 sees the first inputs, round 1 a moved model,
        // and round 2 a model moved again and a turned view.
        model = glm::translate (model, glm::vec3 (0.25f, -1, 2));
        g.model.setMatrix (model);
        if (round == 1)
        {
            view = glm::rotate (view, 0.3f, glm::vec3 (1, 0, 0));
            g.view.setMatrix (view);
        }
    }
}

} // namespace graphicsRendererGlobalsTest
