// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/**
    How an environment component looks its directional map up: the model element is itself the
    shader object (its class carries the source). Its owner points map at the directional map of
    its generator before every draw; the model does not own it.
*/
class ReflectanceModel : public AnnotatedElement
{
    /** Declares the shader interface.
        Declares map (internal). */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ReflectanceModel, AnnotatedElement);

    /** The directional map read (class DirectionalMap); refreshed by the owner. */
    qel::WeakPointer<qel::Object> map;

protected:
    /** No map yet. */
    ReflectanceModel();
};

/** The environment seen along the normal. */
class SimpleReflectanceModel : public ReflectanceModel
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (SimpleReflectanceModel, ReflectanceModel);
};

/** The environment seen in the mirror direction. */
class PureReflectionReflectanceModel : public ReflectanceModel
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (PureReflectionReflectanceModel, ReflectanceModel);
};

/** The environment seen through the surface, refracted by etaRatio. */
class PureRefractionReflectanceModel : public ReflectanceModel
{
    /** Declares the shader source.
        Declares etaRatio (1). */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (PureRefractionReflectanceModel, ReflectanceModel);
    PureRefractionReflectanceModel();

    /** The ratio of the refraction indices. */
    qel::PositiveReal etaRatio;
};

/** Refraction and reflection mixed by Schlick's Fresnel factor. */
class FresnelReflectanceModel : public ReflectanceModel
{
    /** Declares the shader source.
        Declares ratio (0.5) and exponent (5). */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (FresnelReflectanceModel, ReflectanceModel);
    FresnelReflectanceModel();

    /** The index ratio, of the factor's base and of the refraction. */
    qel::Percentage ratio;
    /** The exponent of the factor's angle term. */
    qel::PositiveReal exponent;
};

} // namespace vimor
