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
    /** Declares map (internal). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReflectanceModel, AnnotatedElement);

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
};

/** The environment seen in the mirror direction. */
class PureReflectionReflectanceModel : public ReflectanceModel
{
    QEL_OBJECT (PureReflectionReflectanceModel, ReflectanceModel)

public:
};

/** The environment seen through the surface, refracted by etaRatio. */
class PureRefractionReflectanceModel : public ReflectanceModel
{
    /** Declares etaRatio (1). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PureRefractionReflectanceModel, ReflectanceModel);
    PureRefractionReflectanceModel();

    /** The ratio of the refraction indices. */
    qel::PositiveReal etaRatio;
};

/** Refraction and reflection mixed by Schlick's Fresnel factor. */
class FresnelReflectanceModel : public ReflectanceModel
{
    /** Declares ratio (0.5) and exponent (5). */
    VIMOR_OBJECT_DECLARING_VARIABLES (FresnelReflectanceModel, ReflectanceModel);
    FresnelReflectanceModel();

    /** The index ratio, of the factor's base and of the refraction. */
    qel::Percentage ratio;
    /** The exponent of the factor's angle term. */
    qel::PositiveReal exponent;
};

} // namespace vimor
