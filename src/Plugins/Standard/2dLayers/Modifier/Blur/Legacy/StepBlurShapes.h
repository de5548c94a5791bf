// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/LegacyBlurShapes.h"

namespace vimor
{
/** The kernel along direction, centred on the pixel; the shape stores direction itself. */
class DirectionalBlurShape : public BlurShape1d
{
    QEL_OBJECT (DirectionalBlurShape, BlurShape1d)

public:
    /** Declares direction. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Direction 0: along x. */
    DirectionalBlurShape();
    /** (cos (direction) × distance.x, sin (direction) × distance.y). */
    glm::vec2 computeStepSize (const qel::Float32Buffer& kernel, glm::vec2 distance) override;

    /** The line's angle. */
    qel::Angle direction;
};

/** A zoom blur along the ray from center. */
class RadialStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (RadialStepBlurTexture, StepBlurTexture)

public:
    /** Declares centering, center. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    RadialStepBlurTexture();
    /** The centering parameter. */
    qel::SignedPercentage centering;
    /** The center parameter. */
    Canvas2dPosition center;
};

/** The shape drawn by a RadialStepBlurTexture; its parameters are the texture's from the fourth on. */
class RadialBlurShape : public BlurShape1d
{
    QEL_OBJECT (RadialBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    RadialBlurShape() = default;
};

/** An arc around center. */
class SpinStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (SpinStepBlurTexture, StepBlurTexture)

public:
    /** Declares baseAngle, centering, center. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    SpinStepBlurTexture();
    /** The baseAngle parameter. */
    qel::PositiveAngle baseAngle { 0.008726646 };
    /** The centering parameter. */
    qel::SignedPercentage centering;
    /** The center parameter. */
    Canvas2dPosition center;
};

/** The shape drawn by a SpinStepBlurTexture; its parameters are the texture's from the fourth on. */
class SpinBlurShape : public BlurShape1d
{
    QEL_OBJECT (SpinBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    SpinBlurShape() = default;
};

/** Streaks in up to eight directions. */
class StarStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (StarStepBlurTexture, StepBlurTexture)

public:
    /** Declares scale, rotation, highlights, amount, top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    StarStepBlurTexture();
    /** The scale parameter. */
    qel::PositiveReal scale { 1.0 };
    /** The rotation parameter. */
    qel::PositiveAngle rotation;
    /** The highlights parameter. */
    qel::PositiveReal highlights { 5.0 };
    /** The amount parameter. */
    qel::Percentage amount { 0.95 };
    /** The top parameter. */
    qel::PositiveReal top { 1.0 };
    /** The topRight parameter. */
    qel::PositiveReal topRight { 1.0 };
    /** The right parameter. */
    qel::PositiveReal right { 1.0 };
    /** The bottomRight parameter. */
    qel::PositiveReal bottomRight { 1.0 };
    /** The bottom parameter. */
    qel::PositiveReal bottom { 1.0 };
    /** The bottomLeft parameter. */
    qel::PositiveReal bottomLeft { 1.0 };
    /** The left parameter. */
    qel::PositiveReal left { 1.0 };
    /** The topLeft parameter. */
    qel::PositiveReal topLeft { 1.0 };
};

/** The shape drawn by a StarStepBlurTexture; its parameters are the texture's from the fourth on. */
class StarBlurShape : public BlurShape1d
{
    QEL_OBJECT (StarBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    StarBlurShape() = default;
};

/** A ring around the pixel. */
class CircularStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (CircularStepBlurTexture, StepBlurTexture)

public:
    /** Declares radius. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    CircularStepBlurTexture();
    /** The radius parameter. */
    qel::PositiveReal radius { 10.0 };
};

/** The shape drawn by a CircularStepBlurTexture; its parameters are the texture's from the fourth on. */
class CircularBlurShape : public BlurShape1d
{
    QEL_OBJECT (CircularBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    CircularBlurShape() = default;
};

/** A disc sampled along a golden-angle spiral. */
class CircularBokehStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (CircularBokehStepBlurTexture, StepBlurTexture)

public:
    /** Declares radius, randomSampling, highlights, amount. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    CircularBokehStepBlurTexture();
    /** The radius parameter. */
    qel::PositiveReal radius { 10.0 };
    /** The randomSampling parameter. */
    qel::Boolean randomSampling;
    /** The highlights parameter. */
    qel::PositiveReal highlights { 5.0 };
    /** The amount parameter. */
    qel::Percentage amount { 0.95 };
};

/** The shape drawn by a CircularBokehStepBlurTexture; its parameters are the texture's from the fourth on. */
class CircularBokehBlurShape : public BlurShape1d
{
    QEL_OBJECT (CircularBokehBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    CircularBokehBlurShape() = default;
    /** distance × radius / (r − 1), r the spiral's last radius for the kernel's length. */
    glm::vec2 computeStepSize (const qel::Float32Buffer& kernel, glm::vec2 distance) override;
};

/** Random points in a disc. */
class RandomStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (RandomStepBlurTexture, StepBlurTexture)

public:
    /** The declared defaults. */
    RandomStepBlurTexture();
};

/** The shape drawn by a RandomStepBlurTexture; its parameters are the texture's from the fourth on. */
class RandomBlurShape : public BlurShape1d
{
    QEL_OBJECT (RandomBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    RandomBlurShape() = default;
};

/** A walk along the luminance gradient. */
class DiffuseStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (DiffuseStepBlurTexture, StepBlurTexture)

public:
    /** Declares direction. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults. */
    DiffuseStepBlurTexture();
    /** The direction parameter. */
    qel::Angle direction;
};

/** The shape drawn by a DiffuseStepBlurTexture; its parameters are the texture's from the fourth on. */
class DiffuseBlurShape : public BlurShape1d
{
    QEL_OBJECT (DiffuseBlurShape, BlurShape1d)

public:
    /** Shows the step texture's variables from the fourth on. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No step texture yet. */
    DiffuseBlurShape() = default;
};

} // namespace vimor
