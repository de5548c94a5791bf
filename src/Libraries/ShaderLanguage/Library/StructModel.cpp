// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/StructModel.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
namespace structModelDetail
{
// An empty result stands for a definition without prototype or name, which addFunction refuses to
// add.
std::string functionName (const GLSLFunctionDefinition* definition)
{
    if (definition == nullptr || definition->prototype == nullptr || definition->prototype->name == nullptr)
        return {};

    return definition->prototype->name->value;
}
} // namespace structModelDetail

using namespace structModelDetail;

// Gives the map a strict ordering using only the key's own less-than, tried in both directions:
// when neither key is smaller they count as equal, and stage and then generateEntry decide.
bool StructModel::InstanceCacheKey::operator<(const InstanceCacheKey& other) const
{
    if (key < other.key)
        return true;

    if (other.key < key)
        return false;

    if (stage != other.stage)
        return stage < other.stage;

    // False sorts before true. Two entries with equal flags are smaller in neither direction, so
    // the map treats them as the same instance.
    return ! generateEntry && other.generateEntry;
}

StructModel::StructModel (SourceLibrary* libraryToUse) : VariableTable (libraryToUse), customVariables (libraryToUse)
{
}

StructModel::~StructModel()
{
    // The functions and the base are not owned and are left alone. The declaration is deleted only
    // under ownsDeclaration; otherwise it belongs to a syntax tree that would delete it a second
    // time.
    instances.clear();
    ownedNodes.clear();

    if (ownsDeclaration)
        delete declaration;
}

bool StructModel::initialize (SourceLibrary* libraryToUse, SourceFile* file, const std::string& structName,
                              GLSLStructSpecifier* specifier, bool ownsSpecifier)
{
    library = libraryToUse;
    // customVariables is a table of its own with its own library pointer, so it has to be set
    // along with the model's.
    customVariables.library = libraryToUse;
    sourceFile = file;
    name = structName;
    declaration = specifier;
    ownsDeclaration = ownsSpecifier;

    if (declaration != nullptr && declaration->baseName != nullptr)
    {
        const auto baseName = tokenText (declaration->baseName);
        auto* base = library != nullptr ? library->findStruct (baseName) : nullptr;

        // A struct naming itself is registered but not yet declared.
        if (base == nullptr || base == this)
        {
            reportError ("Unknown base struct " + baseName);
            return false;
        }

        // Both lists are copied whole before the struct's own members are added. An inherited
        // function therefore has the same index here as in the base, which addFunction relies on
        // when it overrides. The copy is taken once, so functions added to the base later do not
        // reach this struct.
        baseStruct = base;
        variables = base->variables;
        functions = base->functions;
    }

    // A bad member has been reported; the model stays as far as it got, without a cascade of errors.
    if (! addDeclarations (declaration != nullptr ? declaration->declarations : nullptr))
        return true;

    // An interface may keep functions without a body; the check below is for structs only.
    if (isInterface())
        return true;

    // The struct's own bodiless functions were already refused by addFunction, so what this finds
    // is inherited. If an interface declares f at index 0 and the struct does not define f,
    // functions[0] is still the interface's prototype and is reported.
    for (auto* function : functions)
    {
        if (function != nullptr && function->body == nullptr)
        {
            reportError ("Function '" + name + "::" + functionName (function) + "' needs to be implemented");
            return false;
        }
    }

    return true;
}

bool StructModel::addDeclarations (GLSLStructDeclarationList* members)
{
    // Only a warning, since a struct may consist of inherited members alone.
    if (members == nullptr)
    {
        reportWarning ("No declarations in struct " + name);
        return true;
    }

    // Members of other node kinds are passed over without a message. Those added before a failure
    // stay in the model.
    for (auto* member : members->declarations)
    {
        if (member == nullptr)
            continue;

        if (auto* function = member->as<GLSLFunctionDefinition>())
        {
            if (! addFunction (function))
                return false;
        }
        else if (auto* list = member->as<GLSLDeclarationList>())
        {
            if (! addDeclarationList (list))
                return false;
        }
    }

    return true;
}

bool StructModel::addFunction (GLSLFunctionDefinition* definition)
{
    if (definition == nullptr || definition->prototype == nullptr)
    {
        reportError ("Missing function prototype in " + name);
        return false;
    }

    if (definition->prototype->name == nullptr)
    {
        reportError ("Missing name in function prototype in " + name);
        return false;
    }

    const auto f = definition->prototype->name->value;

    // Reads the declaration through isInterface, so initialize must have set it before members are
    // added.
    if (definition->body == nullptr && ! isInterface())
    {
        reportError ("Cannot declare abstract function '" + f + "' in struct " + name + ". Abstract functions are only allowed in interfaces");
        return false;
    }

    // The search goes through the base and not through this struct's list, so a second function of
    // a name introduced here is appended as an overload instead of being taken for an override.
    const int baseIndex = baseStruct != nullptr ? baseStruct->findFunction (f) : -1;

    // A new name, or another overload of a name this struct introduces.
    if (baseIndex < 0)
    {
        functions.push_back (definition);
        return true;
    }

    auto* inherited = baseStruct->functions[(size_t) baseIndex];

    // Only an interface gets here without a body. It may repeat a prototype that is abstract in
    // the base as well, but may not turn an implemented function back into an abstract one.
    if (definition->body == nullptr && inherited->body != nullptr)
    {
        reportError ("Abstract function '" + name + "::" + f + "' is masking '" + baseStruct->name + "::" + f + "'");
        return false;
    }

    // Prototypes are compared as printed text, and only with the first base function of that name.
    // An inherited name thus cannot gain an overload: if the base has f(float), declaring f(vec2)
    // here is an error.
    if (inherited->prototype == nullptr || definition->prototype->toString (true) != inherited->prototype->toString (true))
    {
        reportError ("Function '" + name + "::" + f + "' do not match prototype declared in " + baseStruct->name);
        return false;
    }

    // Overriding in place keeps the other indices: with a, b and c inherited, a new b replaces
    // functions[1] and c stays at 2. Structs derived from this one copy the list with the override
    // in it.
    functions[(size_t) baseIndex] = definition;
    return true;
}

// Matches by name alone, so among overloads the earliest wins. Inherited slots come first and
// already hold their overrides.
int StructModel::findFunction (const std::string& functionToFind) const
{
    for (size_t i = 0; i < functions.size(); ++i)
        if (functions[i] != nullptr && functionName (functions[i]) == functionToFind)
            return (int) i;

    return -1;
}

bool StructModel::isInterface() const
{
    // The keyword token decides; a model without a declaration counts as a struct.
    return declaration != nullptr && declaration->token != nullptr && declaration->token->symbol == glslSymbols::interfaceKeyword;
}

GLSLFunctionDefinition* StructModel::findMainFunction() const
{
    const int index = findFunction ("kglslMain");

    if (index < 0)
    {
        reportError ("Could not find main function in " + name);
        return nullptr;
    }

    // findFunction skips null entries, so main is not null here. The checks below let callers read
    // the prototype and its single parameter without testing them again.
    auto* main = functions[(size_t) index];

    if (main->prototype == nullptr)
    {
        reportError ("Missing prototype in " + name + "::kglslMain()");
        return nullptr;
    }

    if (main->prototype->parameters.size() != 1 || main->prototype->parameters.front() == nullptr)
    {
        reportError ("Invalid number of parameters in " + name + "::kglslMain()");
        return nullptr;
    }

    return main;
}

bool StructModel::getMainSignature (std::string& parameterType, std::string& returnType) const
{
    // On failure the message has been reported and both output strings keep their previous values.
    // For an entry point that takes VertexAttributes and returns Fragment, they become those two
    // names.
    auto* main = findMainFunction();

    if (main == nullptr)
        return false;

    parameterType = nodeToString (main->prototype->parameters.front()->type);
    returnType = nodeToString (main->prototype->returnType);
    return true;
}

int StructModel::findPositionMember() const
{
    const int index = findVariable ("position");

    if (index < 0)
    {
        reportError ("Struct " + name + " has no member variable called 'position'");
        return -1;
    }

    const auto type = getVariableTypeName (index);

    // The type is compared by name, so a vec2 position is rejected. Index 0 is a valid result, so
    // callers have to test for a negative value.
    if (type == "vec3" || type == "vec4")
        return index;

    reportError ("Variable " + name + "::position should be of type 'vec3' or 'vec4'");
    return -1;
}
} // namespace kglsl
