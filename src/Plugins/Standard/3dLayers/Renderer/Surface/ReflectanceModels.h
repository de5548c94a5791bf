// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"

namespace vimor
{
/**
    How an environment component looks its directional map up: the model element is itself the
    shader object (its class carries the source). Its owner points map at the directional map of
    its generator before every draw; the model does not own it.
*/
class ReflectanceModel : public AnnotatedElement
{
    QEL_OBJECT (ReflectanceModel, AnnotatedElement)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares map (internal). */
    static void declareVariables (qel::DeclarationContext& c);

    /** The directional map read (class DirectionalMap); refreshed by the owner. */
    qel::WeakPointer<qel::Object> map;

protected:
    /** No map yet. */
    ReflectanceModel();
};

/** The environment seen along the normal. */
class SimpleReflectanceModel : public ReflectanceModel
{
    QEL_OBJECT (SimpleReflectanceModel, ReflectanceModel)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
};

/** The environment seen in the mirror direction. */
class PureReflectionReflectanceModel : public ReflectanceModel
{
    QEL_OBJECT (PureReflectionReflectanceModel, ReflectanceModel)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
};

/** The environment seen through the surface, refracted by etaRatio. */
class PureRefractionReflectanceModel : public ReflectanceModel
{
    QEL_OBJECT (PureRefractionReflectanceModel, ReflectanceModel)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares etaRatio (1). */
    static void declareVariables (qel::DeclarationContext& c);
    PureRefractionReflectanceModel();

    /** The ratio of the refraction indices. */
    qel::PositiveReal etaRatio;
};

/** Refraction and reflection mixed by Schlick's Fresnel factor. */
class FresnelReflectanceModel : public ReflectanceModel
{
    QEL_OBJECT (FresnelReflectanceModel, ReflectanceModel)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares ratio (0.5) and exponent (5). */
    static void declareVariables (qel::DeclarationContext& c);
    FresnelReflectanceModel();

    /** The index ratio, of the factor's base and of the refraction. */
    qel::Percentage ratio;
    /** The exponent of the factor's angle term. */
    qel::PositiveReal exponent;
};

} // namespace vimor
