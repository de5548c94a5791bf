// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
//==============================================================================
void ReferentialVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferentialVertexModifier::modifier, "WeakPointer(ReferentialModifier)", "modifier");
}

ReferentialVertexModifier::ReferentialVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ReferentialVertexModifier::~ReferentialVertexModifier()
{
    modifier.set (nullptr, false);
}

//==============================================================================
ReferentialNodeModifier::ReferentialNodeModifier()
{
    adapter.setParent (this);
}

ReferentialNodeModifier::~ReferentialNodeModifier()
{
    adapter.modifier.set (nullptr, false);
}

VertexModifier* ReferentialNodeModifier::getVertexModifier (Geometry&)
{
    auto* hosted = getShader();
    if (hosted == nullptr)
        return nullptr;
    // The pointer is set only when the target differs, so repeated calls with the same hosted
    // object leave the adapter untouched.
    if (adapter.modifier.get() != hosted)
        adapter.modifier.set (hosted, true);
    return &adapter;
}

// Looks up the hosted object with getExistingShader, so a notification never creates one. The
// child is forwarded only if it is one of the hosted variables, and the hosted object hears of it
// before the base class does, so its derived values can be updated first.
void ReferentialNodeModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // The hosted properties are this element's children; the hosted object derives values from them.
    if (auto* hosted = getExistingShader(); hosted != nullptr && child != nullptr && child != hosted)
        for (int i = 0; i < hosted->getNumVariables(); ++i)
            if (hosted->getVariable (i) == child)
            {
                hosted->childChanged (child, origin);
                break;
            }
    ShaderHost::childChanged (child, origin);
}

bool ReferentialNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The name is tested first: for a variable that is already known, the short circuit skips
    // getShader, which may create the hosted object.
    if (getVariableByName (name) == nullptr && getShader() == nullptr)
    {
        auto* shaderClass = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
        const juce::String className = shaderClass != nullptr ? shaderClass->getName() : juce::String ("(none)");
        importer.sendError (getClassName() + " -> " + name, "Cannot load " + name + ": no object of class " + className + " can be created");
        // True marks the variable as dealt with, although nothing was stored, so the import
        // continues after the error.
        return true;
    }
    return ShaderHost::loadVariable (importer, name);
}

} // namespace vimor
