// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Saving objects into States and loading them back, through the exporters and importers.
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"

namespace qel
{
// Writes the class version, then the variables in signature order. An object without a class
// writes nothing, as it has no signatures to go by.
void Object::save (ObjectExporter& exporter) const
{
    auto* cls = getClass();
    if (cls == nullptr)
        return;
    exporter.setVersion (cls->getVersion());
    const int n = cls->getNumVariableSignatures();
    for (int i = 0; i < n; ++i)
    {
        auto* variable = getVariable (i);
        // Fills in a missing metaClass from the declared signature before the variable is
        // exported. Although save is const, this changes the variable; a metaClass already set is
        // kept.
        if (variable != nullptr && variable->metaClass == nullptr)
            variable->metaClass = cls->getVariableSignature (i)->variableClass;
        saveVariable (exporter, i);
    }
}

void Object::saveVariable (ObjectExporter& exporter, int index) const
{
    // A variable that does not exist is left out without a report.
    if (auto* variable = getVariable (index))
        exporter.exportDeclaredVariable (*getVariableSignature (index), *variable);
}

// Reads a State's entries either by name or by position, never both. ObjectImporter::importObject
// calls this, and each entry goes back to importObject for its variable, which is how nested
// objects load. A failed entry makes the result false but does not stop the entries after it.
bool Object::load (ObjectImporter& importer)
{
    // Made only for a message: most loads have none.
    auto context = [this] { return getClassName() + "::load()"; };
    const auto kind = importer.getCurrentKind();
    if (kind != State::Type::variablesType && kind != State::Type::voidType)
    {
        importer.sendError (context(), "Unexpected state type");
        return false;
    }

    bool result = true;
    bool named = false, unnamed = false;
    const int entries = importer.getNumVariables();
    for (int i = 0; i < entries; ++i)
    {
        // The current State outlives the entry's scope: its name is not copied.
        const juce::String& name = importer.getCurrentState()->getVariableName (i);
        // Makes the entry current until the end of this iteration; loadVariable and importObject
        // below read whatever is current.
        ObjectImporter::VariableScope scope (importer, i);
        if (name.isNotEmpty())
        {
            named = true;
            // The call stands left of && on purpose: with result first, one failure would
            // short-circuit and skip loading all later entries.
            result = loadVariable (importer, name) && result;
        }
        else
        {
            unnamed = true;
            // Unnamed entries match variables by index. With two variables, entries 0 and 1 are
            // loaded and entry 2 ends the load with an error.
            if (i >= getNumVariables())
            {
                importer.sendError (context(), "Too many unnamed variables");
                return false;
            }
            auto* variable = getVariable (i);
            result = (variable != nullptr && importer.importObject (*variable)) && result;
        }
    }

    // Known only once all entries were seen, so by the time this fails their values have already
    // been loaded into the object.
    if (named && unnamed)
    {
        importer.sendError (context(), "Mixing named and unnamed variables");
        return false;
    }
    return result;
}

// Expects the entry's State to be current. An unknown name gives a warning and still counts as
// success, so a State with entries that the class lacks can be loaded.
bool Object::loadVariable (ObjectImporter& importer, const juce::String& name)
{
    if (auto* variable = getVariableByName (name))
        return importer.importObject (*variable);
    importer.sendUnknownVariableWarning (getClassName(), name);
    return true;
}

//==============================================================================
std::shared_ptr<State> saveObjectToState (const Object& object, bool skipDefaults)
{
    return exportToState (object, skipDefaults ? ObjectExporter::skipDefaults : 0u);
}

void saveObjectToState (const Object& object, State& out, bool skipDefaults)
{
    // When no State is produced, out keeps its previous content.
    if (auto state = saveObjectToState (object, skipDefaults))
        out = *state;
}

bool saveObjectToStateFile (const Object& object, ExecutionContext& context, const juce::File& file)
{
    auto state = exportToState (object, ObjectExporter::skipDefaults | ObjectExporter::savingFile);
    return state != nullptr && saveToFile (*state, context, file);
}

bool loadObjectFromState (Object& object, ExecutionContext& context, const std::shared_ptr<State>& state, int importFlags)
{
    ObjectImporter importer (context, state, nullptr, (std::uint32_t) importFlags);

    // The object and its owners up to the first counted one: their change handlers stay quiet.
    std::vector<Object*> marked;
    // Marked before the import and cleared after it, on success and failure alike, because the
    // result is stored first instead of being returned directly.
    object.markOwnershipChainVisited (marked);
    const bool result = importer.importObject (object);
    clearVisitedFlags (marked);
    return result;
}

bool loadObjectFromStateFile (Object& object, ExecutionContext& context, const juce::File& file)
{
    auto state = loadFromFile (context, file);
    return state != nullptr && loadObjectFromState (object, context, state, importDiscardsOutdated);
}

// The State itself must name the class, as there is no expected class to fall back on. Once the
// object is created it is returned even if its import reports errors, so callers learn of those
// from the context.
Object* createObjectFromState (ExecutionContext& context, const std::shared_ptr<State>& state, int importFlags, Object* parent)
{
    if (state == nullptr)
        return nullptr;
    juce::String error;
    auto* cls = state->getClass (&error);
    if (cls == nullptr)
    {
        context.error (error);
        return nullptr;
    }
    // An abstract class gives null without a message, whereas an unresolved class is reported
    // above.
    if (cls->isAbstract())
        return nullptr;
    auto* object = cls->createObject (parent);
    if (object == nullptr)
        return nullptr;
    ObjectImporter importer (context, state, nullptr, (std::uint32_t) importFlags);
    // The importer holds references only on objects from createPointedObject, so its destructor
    // does not release this one.
    importer.importObject (*object);
    return object;
}

} // namespace qel
