// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/ShaderPrograms/KglslProgramInstance.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/Graphics/Type/TypeConverters.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderChainVisitor.h"
#include "Libraries/Graphics/Shader/ConvertibleToShader.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/Graphics/Shader/ShaderGlobalsInterface.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <typeinfo>

namespace graphics
{
namespace
{
/** The n-th active element's position in the vector, or -1. */
int findActiveElement (const qel::ObjectOwnedVector& vector, int n)
{
    // The active test stands before n-- in the condition, so null and inactive elements don't use
    // up a count. With elements inactive, active, null, active and n = 1, the second element
    // lowers n to 0 and the fourth matches, which gives 3.
    for (int i = 0; i < vector.size(); ++i)
        if (auto* element = vector.getElement (i); element != nullptr && ShaderChainVisitor::isActiveElement (*element) && n-- == 0)
            return i;
    return -1;
}

/** The number after the last "_" of a component made of a name, "_" and digits only; -1 otherwise. */
int indexSuffixOf (const juce::String& component, juce::String& name)
{
    // Splitting at the last underscore keeps earlier ones in the name: "a_b_3" gives the name
    // "a_b" and 3.
    const int underscore = component.lastIndexOfChar ('_');
    const auto digits = component.substring (underscore + 1);
    // A missing underscore (-1) and a leading one (0) are both refused, so "_2" has no index;
    // "layer_" fails on its empty digits. On these paths name keeps what the caller passed.
    if (underscore <= 0 || digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return -1;
    name = component.substring (0, underscore);
    return digits.getIntValue();
}
} // namespace

KglslProgramInstance::KglslProgramInstance() = default;
KglslProgramInstance::~KglslProgramInstance() = default;

// Turns uniform names into recorded paths that apply can replay without looking up names again.
// The first part of a name picks the root object, resolve walks the rest, and a path is kept only
// if that walk succeeds. The variables that the globals paths start from are gathered last, since
// they are read from the finished bindings.
void KglslProgramInstance::bind (GLProgram* newProgram, qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, qel::Object* globals)
{
    program = newProgram;
    executionContext = qel::getExecutionContext();
    // An instance can be bound repeatedly, so what the previous binding recorded must go first;
    // its steps hold raw pointers to the objects of that time.
    for (auto& list : bindings)
        list.clear();
    usedGlobalsVariables.clear();
    usesAllGlobals = false;
    // Without a program the lists stay empty, and apply then has nothing to set and returns true.
    if (program == nullptr)
        return;

    // The position in this table is also the index into objects and bindings, and apply builds its
    // own objects array in the same order. A change of order has to be made in all of these
    // places.
    static const char* const roots[] = { "vertexShader", "geometryShader", "fragmentShader", "globals" };
    qel::Object* const objects[] = { vertex, geometry, fragment, globals };

    for (int i = 0; i < (int) program->uniforms.size(); ++i)
    {
        const auto& uniform = program->uniforms[(size_t) i];
        // "globals.light.colour" becomes the parts "globals", "light" and "colour"; the first
        // selects the root and the others are walked from it.
        auto components = juce::StringArray::fromTokens (uniform.name, ".", {});
        components.removeEmptyStrings();
        if (components.isEmpty())
            continue;

        for (int root = 0; root < 4; ++root)
        {
            // A null root object is passed over like a name that doesn't match, so the uniforms of
            // an absent stage get no binding.
            if (components[0] != roots[root] || objects[root] == nullptr)
                continue;
            // With the root's name gone, the parts left are relative to the root object. None are
            // left when the uniform is the root itself, which is why the member filter below tests
            // for an empty list.
            components.remove (0);
            // The driver reports every member of a record it keeps, read or not.
            if (root == 3 && ! readsAllGlobals && ! components.isEmpty())
                if (const auto member = components[0].upToFirstOccurrenceOf ("[", false, false);
                    std::find (readGlobalsMembers.begin(), readGlobalsMembers.end(), member) == readGlobalsMembers.end())
                    break;
            UniformBinding binding;
            binding.uniform = i;
            // A uniform that can't be resolved is left out altogether, so it doesn't make apply
            // return false later.
            if (resolve (binding, uniform, objects[root], components))
                bindings[root].push_back (std::move (binding));
            break;
        }
    }

    // Only a path whose first step reads a variable of the globals object itself can be narrowed
    // down to an index. If the globals are first reached through a pointer or a convertible, or
    // the uniform is the globals object as a whole, the index would not refer to its variables,
    // and usesAllGlobals is set instead.
    for (const auto& binding : bindings[3])
    {
        if (binding.steps.empty() || binding.steps[0].kind != 0 || binding.steps[0].expected != globals)
            usesAllGlobals = true;
        else if (const auto index = (int) binding.steps[0].index; std::find (usedGlobalsVariables.begin(), usedGlobalsVariables.end(), index) == usedGlobalsVariables.end())
            usedGlobalsVariables.push_back (index);
    }
}

// Looks at each occurrence of the word and stops at the first use that isn't a member access or a
// declaration. Members found before such a stop stay in the list, so the list counts only when the
// result is true. New names are added to those already there, which lets the texts of several
// stages share one list.
bool KglslProgramInstance::findGlobalsMembersRead (const juce::String& glsl, std::vector<juce::String>& members)
{
    const auto text = glsl.toStdString();
    const std::string name = "globals";
    const auto isIdentifierChar = [] (char c) { return std::isalnum ((unsigned char) c) != 0 || c == '_'; };
    const auto skipSpaces = [&text] (size_t i) {
        while (i < text.size() && std::isspace ((unsigned char) text[i]) != 0)
            ++i;
        return i;
    };
    for (auto at = text.find (name); at != std::string::npos; at = text.find (name, at + name.size()))
    {
        const auto end = at + name.size();
        // Only the whole word counts: "myglobals.x" and "globals2" are passed over.
        if ((at > 0 && isIdentifierChar (text[at - 1])) || (end < text.size() && isIdentifierChar (text[end])))
            continue;
        // White space is allowed on both sides of the dot, so "globals . time" yields "time" too.
        auto i = skipSpaces (end);
        if (i < text.size() && text[i] == '.')
        {
            i = skipSpaces (i + 1);
            const auto first = i;
            while (i < text.size() && isIdentifierChar (text[i]))
                ++i;
            // A dot without an identifier after it can't be attributed to a member, so the text
            // counts as using the whole record.
            if (i == first)
                return false;
            const juce::String member (text.substr (first, i - first));
            if (std::find (members.begin(), members.end(), member) == members.end())
                members.push_back (member);
            continue;
        }
        // "uniform <Record> globals;" declares the record; it reads nothing.
        const auto lineStart = text.rfind ('\n', at);
        // The part of the line before the word has to begin with "uniform " in its first column.
        // An indented declaration doesn't pass and leads to false, which merely means that more
        // members are bound.
        const auto line = text.substr (lineStart == std::string::npos ? 0 : lineStart + 1, at - (lineStart == std::string::npos ? 0 : lineStart + 1));
        if (i < text.size() && text[i] == ';' && line.rfind ("uniform ", 0) == 0)
            continue;
        return false;
    }
    return true;
}

// Alternates between two moves: unwrap pointers and convertibles until a plain object is reached,
// then use up one name part to go to a member. Each move is pushed as a step together with the
// object it starts from, in the order in which applyBinding repeats them. False leaves a partly
// filled binding, which bind discards.
bool KglslProgramInstance::resolve (UniformBinding& binding, const GLUniform& uniform, qel::Object* object, juce::StringArray components)
{
    // An empty pointer or a convertible without a shader object on the path is a normal state (a
    // geometry without buffers, say): the uniform is left unbound, without a report, since
    // instances are bound again after every garbage collection.
    for (;;)
    {
        // Repeats because wrappers can be nested, such as a pointer to a convertible whose shader
        // object is again a pointer.
        for (;;)
        {
            if (auto* owned = qel::dynamicCast<qel::ObjectOwnedPointer> (object))
            {
                // The step is recorded before object moves on, so its expected object is the
                // pointer and not the target. The other steps follow the same rule.
                binding.steps.push_back ({ 2, 0, object });
                if ((object = owned->get()) == nullptr)
                    return false;
            }
            else if (auto* shared = qel::dynamicCast<qel::ObjectSharedPointer> (object))
            {
                binding.steps.push_back ({ 3, 0, object });
                if ((object = shared->get()) == nullptr)
                    return false;
            }
            else if (auto* weak = qel::dynamicCast<qel::ObjectWeakPointer> (object))
            {
                binding.steps.push_back ({ 1, 0, object });
                if ((object = weak->get()) == nullptr)
                    return false;
            }
            else if (auto* convertible = dynamic_cast<ConvertibleToShader*> (object))
            {
                binding.steps.push_back ({ 4, 0, object });
                if ((object = convertible->getShaderObject()) == nullptr)
                    return false;
            }
            else
                break;
        }

        // The test comes after the unwrapping so that a pointer at the very end of the path is
        // followed as well.
        if (components.isEmpty())
            break;

        auto component = components[0];
        components.remove (0);
        // "precision" is a keyword in GLSL and can't name a member there, so the shader's
        // "precision_" stands for the variable "precision".
        if (component == "precision_")
            component = "precision";

        // A variable with exactly this name wins over the custom inputs and the indexed form
        // below, so a variable really called "map_2" is not taken for element 2 of "map".
        if (const int index = object->findVariableIndexByName (component); index >= 0)
        {
            binding.steps.push_back ({ 0, index, object });
            object = object->getVariable (index);
            if (object == nullptr)
                return false;
            continue;
        }

        if (auto* custom = dynamic_cast<CustomShaderInterface*> (object))
        {
            // Declared inputs are searched before dynamic variables, and the first match ends the
            // search; with equal names the input is used.
            bool found = false;
            for (int i = 0; i < custom->getNumShaderInputs() && ! found; ++i)
                if (auto* input = custom->getShaderInput (i); input != nullptr && input->getName() == component)
                {
                    binding.steps.push_back ({ 8, i, object });
                    object = custom->getShaderInputObject (i);
                    if (object == nullptr)
                        return false;
                    found = true;
                }

            // A dynamic variable matches by the "glslName" of its signature or by its friendly
            // name. The step keeps its position i, so the names aren't compared again when the
            // uniform is set.
            if (auto* variables = custom->getDynamicVariables(); variables != nullptr && ! found)
                for (int i = 0; i < variables->size() && ! found; ++i)
                    if (auto* variable = variables->get (i);
                        variable != nullptr && (variable->getValueSignature().getString ("glslName", {}) == component || variable->getFriendlyName() == qel::makeFriendlyName (component)))
                    {
                        binding.steps.push_back ({ 7, i, object });
                        object = variable->getValue();
                        if (object == nullptr)
                            return false;
                        found = true;
                    }

            if (found)
                continue;
        }

        juce::String name;
        // What remains is the indexed form, a container's variable name followed by a number:
        // "lights_1" asks for item 1 of the variable "lights".
        const int n = indexSuffixOf (component, name);
        const int index = n >= 0 ? object->findVariableIndexByName (name) : -1;
        auto* container = index >= 0 ? object->getVariable (index) : nullptr;
        if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (container))
        {
            // The number counts active elements only, while the step stores the real position.
            // With the first of three elements inactive, "lights_1" records position 2.
            const int position = findActiveElement (*vector, n);
            if (position < 0)
                return false;
            // Two steps are needed for one name part: from the object to the container, then from
            // the container to the element.
            binding.steps.push_back ({ 0, index, object });
            binding.steps.push_back ({ 6, position, container });
            object = vector->getElement (position);
            continue;
        }
        // In a selection the number is the position itself; inactive elements are not skipped
        // here.
        if (auto* selection = qel::dynamicCast<qel::ObjectSelection> (container); selection != nullptr && n < selection->size())
        {
            binding.steps.push_back ({ 0, index, object });
            binding.steps.push_back ({ 5, n, container });
            object = selection->get (n);
            if (object == nullptr)
                return false;
            continue;
        }
        return false;
    }

    auto* holderClass = uniform.holderClass;
    if (holderClass == nullptr)
        return false;

    auto* adapter = qel::dynamicCast<GLBufferAdapter> (object);
    // An object of the holder class or of a class derived from it can be set as it is. For a
    // buffer adapter the element class has to be exactly the holder class.
    binding.direct = (object->getClass() != nullptr && object->getClass()->inheritsFrom (holderClass)) || (adapter != nullptr && adapter->getElementClass() == holderClass);
    if (! binding.direct)
    {
        // The holder is created once here and reused by each later apply, so setting the uniform
        // needs no new object.
        binding.holder = holderClass->createObject (nullptr);
        if (! binding.holder)
            return false;
    }
    return true;
}

bool KglslProgramInstance::apply (GLFunctions& functions, qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, qel::Object* globals)
{
    qel::Object* const objects[] = { vertex, geometry, fragment, globals };
    // This has to run before the bindings are walked, because they read the globals' variables. It
    // is left out when no globals uniform is bound.
    if (! bindings[3].empty())
        if (auto* onDemand = cachedDynamicCast<ShaderGlobalsInterface> (globals))
            onDemand->prepareUsedVariables (usedGlobalsVariables, usesAllGlobals);
    bool result = true;
    for (int root = 0; root < 4; ++root)
        for (auto& binding : bindings[root])
            result = applyBinding (binding, functions, objects[root]) && result;
    return result;
}

// Replays the steps from the stage object, converts the object found if it isn't direct, and hands
// the value to the program. False means that the path no longer fits, the conversion failed or the
// program refused the value.
bool KglslProgramInstance::applyBinding (UniformBinding& binding, GLFunctions& functions, qel::Object* object)
{
    for (const auto& step : binding.steps)
    {
        // resolve tested the type of exactly this object, and the unchecked casts below rely on
        // that. If a pointer was set to another object or an element was replaced along the way,
        // the comparison ends the walk before such a cast.
        if (object == nullptr || object != step.expected)
            return false;

        switch (step.kind)
        {
            case 0:
                object = object->getVariable ((int) step.index);
                break;
            case 1:
                object = static_cast<qel::ObjectWeakPointer*> (object)->get();
                break;
            case 2:
                object = static_cast<qel::ObjectOwnedPointer*> (object)->get();
                break;
            case 3:
                object = static_cast<qel::ObjectSharedPointer*> (object)->get();
                break;
            case 4:
                object = cachedDynamicCast<ConvertibleToShader> (object)->getShaderObject();
                break;
            case 5:
            {
                auto* selection = static_cast<qel::ObjectSelection*> (object);
                // The selection may have shrunk since bind, so the index is checked again. Out of
                // range gives null, which the next round or the test after the loop turns into
                // false.
                object = step.index < selection->size() ? selection->get ((int) step.index) : nullptr;
                break;
            }
            case 6:
            {
                auto* vector = static_cast<qel::ObjectOwnedVector*> (object);
                object = step.index < vector->size() ? vector->getElement ((int) step.index) : nullptr;
                break;
            }
            case 7:
            {
                auto* variables = cachedDynamicCast<CustomShaderInterface> (object)->getDynamicVariables();
                // Both the list and its length can have changed since bind, so each is tested
                // before the index is used.
                auto* variable = variables != nullptr && step.index < variables->size() ? variables->get ((int) step.index) : nullptr;
                object = variable != nullptr ? variable->getValue() : nullptr;
                break;
            }
            case 8:
            {
                auto* custom = cachedDynamicCast<CustomShaderInterface> (object);
                object = step.index < custom->getNumShaderInputs() ? custom->getShaderInputObject ((int) step.index) : nullptr;
                break;
            }
            default:
                return false;
        }
    }

    // The loop tests only the object a step starts from; the result of the last step is tested
    // here.
    if (object == nullptr)
        return false;

    qel::Object* value = object;
    if (! binding.direct)
    {
        // The lookup waits until the first apply and is done once per binding. The flag is
        // separate from the pointer because null is a valid outcome that shouldn't be looked up
        // again.
        if (! binding.converterResolved)
        {
            binding.converter = qel::ObjectConverters::getInstance().findConverter (*object, program->uniforms[(size_t) binding.uniform].holderClass);
            binding.converterResolved = true;
            using Direct = UniformBinding::DirectConversion;
            // typeid of the dereferenced converter gives its actual class, so a class derived from
            // one of the two converters doesn't take the short way. typeid (void) stands in for a
            // null converter and equals neither.
            const auto& converterType = binding.converter != nullptr ? typeid (*binding.converter) : typeid (void);
            // The holder's type is tested here once, which is what allows the static casts on
            // later calls.
            if (converterType == typeid (ColorWithAlphaToVector4d) && dynamic_cast<Vector4d*> (binding.holder.get()) != nullptr)
                binding.directConversion = Direct::colourIntoVector;
            else if (converterType == typeid (PixelSizeToIVector2d) && dynamic_cast<IVector2d*> (binding.holder.get()) != nullptr)
                binding.directConversion = Direct::sizeIntoIntegerVector;
        }
        // The context recorded by bind is preferred; the current one serves only if there was none
        // at that time.
        auto* context = executionContext != nullptr ? executionContext : qel::getExecutionContext();
        if (binding.directConversion != UniformBinding::DirectConversion::none && context != nullptr)
        {
            // What the converter writes (each frame's colour of every layer, the target's size at
            // every draw), without telling the private holder's change to anyone.
            if (binding.directConversion == UniformBinding::DirectConversion::colourIntoVector)
            {
                auto* colour = cachedDynamicCast<qel::ColorWithAlpha> (object);
                // The short way was chosen for the object seen first, so the type of the present
                // object is tested each time.
                if (colour == nullptr)
                    return false;
                static_cast<Vector4d*> (binding.holder.get())->setValue (colour->getRed(), colour->getGreen(), colour->getBlue(), colour->getAlpha(), false);
            }
            else
            {
                auto* size = cachedDynamicCast<qel::PixelSize> (object);
                if (size == nullptr)
                    return false;
                static_cast<IVector2d*> (binding.holder.get())->setValue (size->getWidth(), size->getHeight(), false);
            }
            return program->setUniform (functions, binding.uniform, *binding.holder.get());
        }
        // Without a registered converter, the object's own conversion (canConvertTo, convertTo) serves.
        if (context == nullptr || (binding.converter == nullptr && ! object->canConvertTo (*binding.holder.get())) || ! qel::convertObjectWith (*object, *context, *binding.holder.get(), binding.converter))
            return false;
        value = binding.holder.get();
    }
    return program->setUniform (functions, binding.uniform, *value);
}
} // namespace graphics
