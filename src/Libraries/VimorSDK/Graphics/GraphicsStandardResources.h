// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/**
    The one object per rendering service that holds what every renderer shares. Its meta-class
    carries the engine's common shader include files ("Common.kglsl", "Random.kglsl", ...) as the
    class attributes shaderInclude<Name> and shaderInclude<Name>Origin, through which the shader
    source library resolves an include of one of them. The class is abstract: the rendering
    service builds the single instance.
*/
class GraphicsStandardResources : public qel::Object
{
    QEL_OBJECT (GraphicsStandardResources, qel::Object)

public:
    /** Declares the twenty include attributes, two per common include file. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Builds every member, CPU side only. */
    GraphicsStandardResources();
    /** Destroys the techniques, then the members. */
    ~GraphicsStandardResources() override;

protected:
    /** An object of the given class. */
    explicit GraphicsStandardResources (qel::Class* cls);
};

} // namespace vimor
