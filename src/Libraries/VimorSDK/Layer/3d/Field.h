// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace qel
{
class ObjectSelection;
}

namespace vimor
{
class HelpersHost;

/**
    A force or behaviour applied to particles, weighted by masks and an intensity. Particle systems
    gather the fields of their element and its ancestors (collectFields); the concrete fields
    implement processParticleWithIntensity in their shader text.
*/
class Field : public AnnotatedElement
{
    QEL_OBJECT (Field, AnnotatedElement)

public:
    /** Declares extension, the shader source and mainValue. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity and masks. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Full intensity, no masks. */
    Field();

    /** Gets the field ready for this frame's particles; nothing here. */
    virtual void prepare();
    /** Registers the field, then its active masks, with host. */
    virtual void collectUsedElements (HelpersHost& host);

    /** The visitor's visitField. */
    void accept (ElementVisitor& visitor) override;
    /** (127, 255, 253). */
    std::uint32_t getDisplayColour() const override;

    /** How strongly the field acts. */
    qel::Percentage intensity { 1.0 };
    /** Where it acts. */
    qel::OwnedVector<VertexMask> masks;
};

/** Adds to selection, once each and in order, the active fields of the variable "fields" of
    element and then of each enclosing element, preparing each. */
void collectFields (qel::Object& element, qel::ObjectSelection& selection);

} // namespace vimor
