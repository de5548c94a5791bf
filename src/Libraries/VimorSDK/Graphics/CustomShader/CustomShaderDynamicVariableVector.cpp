// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShaderDynamicVariableVector.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <limits>

namespace vimor
{
namespace
{
/** The class a built-in or structure type gives; null for none. */
qel::Class* classOfType (kglsl::VariableTypeKind kind, const juce::String& type)
{
    // Basic types are looked up by exact spelling. One that is not in the table, such as mat2,
    // gives null, and the caller then reports the uniform and skips it.
    if (kind == kglsl::basic)
    {
        static const std::pair<const char*, const char*> classes[] = { { "bool", "Boolean" }, { "int", "Integer" }, { "float", "Real" }, { "vec2", "Vector2d" }, { "vec3", "Vector3d(Real)" }, { "vec4", "Vector4d" }, { "ivec2", "IVector2d" }, { "ivec3", "IVector3d" }, { "ivec4", "IVector4d" }, { "mat3", "Matrix3d" }, { "mat4", "Matrix4d" } };
        for (auto& [glsl, name] : classes)
            if (type == glsl)
                return qel::findClassByName (name);
        return nullptr;
    }
    // Texture and DirectionalMap do not follow the general rule at the end: they become pointers
    // to generator classes with other names. Any other structure Foo maps to "OwnedPointer(Foo)".
    if (type == "Texture")
        return qel::findClassByName ("OwnedPointer(LayerGenerator)");
    if (type == "DirectionalMap")
        return qel::findClassByName ("OwnedPointer(DirectionalMapGenerator)");
    return qel::findClassByName ("OwnedPointer(" + type + ")");
}

bool inheritsFrom (const qel::Object& object, const char* className)
{
    // The class is looked up by name on each call, and an unregistered name counts as "does not
    // inherit" rather than as an error.
    auto* cls = qel::findClassByName (className);
    return cls != nullptr && object.getClass() != nullptr && object.getClass()->inheritsFrom (cls);
}
} // namespace

juce::String ElementWithCustomShaderDynamicVariablesInterface::getShaderSource()
{
    return {};
}

//==============================================================================
void CustomShaderDynamicVariableVector::declareDynamicVariables (qel::DynamicVariableDeclarator& declarator)
{
    // Climbs from the direct parent and stops at the nearest element with the interface. The call
    // goes through that element, whose usual implementation comes back to updateFromShaderSource,
    // so an element can override what gets declared.
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* element = dynamic_cast<ElementWithCustomShaderDynamicVariablesInterface*> (owner))
        {
            element->updateDynamicVariables (declarator);
            return;
        }
}

bool CustomShaderDynamicVariableVector::isValueClass (const qel::Class* cls)
{
    // A class without a library is refused here, so a path below that finds nothing cannot match
    // it by comparing null with null.
    if (cls == nullptr || cls->getLibrary() == nullptr)
        return false;
    auto& top = qel::getTopLevelLibrary();
    // The class's own library must be one of these four; a class in a child library of one of them
    // does not pass.
    for (const char* path : { "Qel/Atomic", "Qel/Standard", "Graphics/Type", "VimorSDK/Type" })
        if (cls->getLibrary() == top.findLibraryByPath (path))
            return true;
    return false;
}

void CustomShaderDynamicVariableVector::updateFromShaderSource (qel::DynamicVariableDeclarator& declarator)
{
    auto* element = getParent();
    if (element == nullptr)
        return;
    juce::String text;
    // The text is found by class, not by variable name, and the first match ends the search.
    // Without a match the text stays empty.
    if (auto* sourceClass = qel::findClassByName ("ShaderSourceCode"))
        for (int i = 0; i < element->getNumVariables(); ++i)
            if (auto* variable = element->getVariable (i); variable != nullptr && variable->getClass() != nullptr && variable->getClass()->inheritsFrom (sourceClass))
            {
                if (auto* string = dynamic_cast<qel::StringObject*> (variable))
                    text = string->getValue();
                break;
            }

    auto& context = *qel::getExecutionContext();
    kglsl::SourceLibrary library (context);
    juce::String common;
    if (auto* resources = qel::findClassByName ("GraphicsStandardResources"))
        common = resources->getString ("shaderIncludeCommon", {});
    // The common source and the interfaces are registered before the user's text is fetched. If
    // the resources class is not found, the common source is empty but still registered, so
    // setCommonFile has a file to name.
    library.addSource ("Common.kglsl", common.toStdString());
    library.setCommonFile ("Common.kglsl");

    juce::StringArray interfaceNames;
    if (auto* owner = dynamic_cast<ElementWithCustomShaderDynamicVariablesInterface*> (element))
        if (auto* shaderInterface = owner->getCustomShaderInterface())
            shaderInterface->getInterfaceNames (interfaceNames);
    for (auto& name : interfaceNames)
        if (auto* cls = qel::findClassByName (name))
        {
            const auto fileName = cls->getName() + ".kglsl";
            library.addSource (fileName.toStdString(), cls->getString ("shaderSourceCode", {}).toStdString());
            // The returned file is not needed; the call makes the library take in the interface
            // before it reaches the user's text.
            library.getFile (fileName);
        }

    // An element parented directly to a class holds that class's default values and has no useful
    // name of its own, hence the fixed label. Otherwise the source is named after the element.
    juce::String sourceName = "Class default";
    if (dynamic_cast<qel::Class*> (element->getParent()) == nullptr)
        sourceName = dynamic_cast<Element*> (element) != nullptr ? static_cast<Element*> (element)->getDisplayName (256) : element->getFriendlyName();
    library.addSource (sourceName.toStdString(), text.toStdString());
    auto* file = library.getFile (sourceName);
    // Without a parsed file nothing is declared at all, whereas the errors inside the loop below
    // drop a single uniform and go on.
    if (file == nullptr)
        return;

    for (int i = 0; i < file->getNumVariables(); ++i)
    {
        if (! file->isUniformVariable (i))
            continue;
        const juce::String name (file->getVariableName (i));
        const auto kind = file->getVariableTypeKind (i);
        // A structArrayOrInterface type passes only when the variable is not an array: "uniform
        // Foo f" can be accepted, while "uniform Foo f[4]" of that kind is reported and skipped.
        if (kind != kglsl::basic && kind != kglsl::structure && ! (kind == kglsl::structArrayOrInterface && ! file->isArrayVariable (i)))
        {
            context.error ("Unrecognized glsl variable type for " + name);
            continue;
        }

        qel::Class* cls = nullptr;
        std::shared_ptr<qel::State> defaultState;
        const juce::String initializer (file->getVariableDefaultValue (i));
        if (initializer.isNotEmpty())
        {
            auto state = qel::State::parse (context, initializer, "Default value of " + name);
            // An initializer is either a class expression, which can replace the class implied by
            // the GLSL type, or a plain state, which only sets the starting value.
            if (state != nullptr && state->getType() == qel::State::Type::classExpressionType)
            {
                // A plain class name, or Name(state) giving the class and its default.
                const auto expression = initializer.trim();
                // For "Name(0.5)" the class name is "Name" and the state text is "0.5". Cutting at
                // the first parenthesis and dropping only the last character keeps nested ones
                // whole: "A(B(1))" gives "A" and "B(1)".
                const auto className = expression.upToFirstOccurrenceOf ("(", false, false).trim();
                auto* named = qel::findClassByName (className);
                if (expression.containsChar ('(') && expression.endsWithChar (')'))
                    defaultState = qel::State::parse (context, expression.fromFirstOccurrenceOf ("(", false, false).dropLastCharacters (1),
                                                      "Default value of " + name);
                // User shaders come from media files: only value types may be made from them.
                if (named != nullptr && isValueClass (named))
                    cls = named;
                else
                {
                    // After this error cls is still null, so the uniform is declared anyway with
                    // the class of its GLSL type. The default is dropped because it was written
                    // for the refused class.
                    context.error ("Unrecognized class expression '" + initializer + "' for " + name);
                    defaultState = nullptr;
                }
            }
            else
                defaultState = state;
        }
        // Reached with null when there was no class expression or when it was refused; a class
        // accepted above takes priority over the GLSL type.
        if (cls == nullptr)
            cls = classOfType (kind, juce::String (file->getVariableTypeName (i)));
        if (cls == nullptr)
        {
            context.error ("Could not find class for variable " + name);
            continue;
        }

        auto* value = cls->createObject (nullptr);
        if (value == nullptr)
        {
            context.error ("Could not find class for variable " + name);
            continue;
        }
        // Keeps the object alive while it is loaded and declared. The matching release follows
        // declare, and every path between the two must reach it.
        value->addReference();
        // Only a state of version 0 is loaded. The branches exclude each other, so an explicit
        // default also suppresses the special starting values below.
        if (defaultState != nullptr && defaultState->getVersion() == 0)
            qel::loadObjectFromState (*value, context, defaultState, 0);
        else if (inheritsFrom (*value, "StandalonePlayableCueTransport"))
        {
            // The largest double stands for a length that playback will not reach.
            if (auto* length = dynamic_cast<qel::Real*> (value->getVariableByName ("length")))
                length->setValue (std::numeric_limits<double>::max(), true);
        }
        else if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (value))
        {
            // With no default given, the pointer is filled with the implementation named by its
            // target class. If either attribute is missing, it stays empty.
            if (auto* target = cls->getClassAttribute ("target", nullptr))
                if (auto* implementation = target->getClassAttribute ("defaultKglslImpl", nullptr))
                    pointer->set (implementation->createObject (nullptr), true);
        }
        // The property is shown under a friendly name, while glslName keeps the exact identifier
        // that the shader binder needs to find the uniform.
        declarator.declare (qel::makeFriendlyName (name, true), *value, value, { { "glslName", std::make_shared<qel::State> (name) } });
        value->releaseReference();
    }
}

std::int64_t CustomShaderDynamicVariableVector::getChangeStamp() const
{
    // Starting from the size makes adding a variable count even before it is edited. Three
    // variables with 2, 0 and 5 changes give 3 + 7 = 10.
    std::int64_t stamp = size();
    for (int i = 0; i < size(); ++i)
        if (auto* variable = (*this)[i]; variable != nullptr && variable->getValue() != nullptr)
            stamp += (std::int64_t) variable->getValue()->getNumChanges();
    return stamp;
}

qel::Object* CustomShaderDynamicVariableVector::getIntensity() const
{
    // The first variable with this friendly name decides: if its value is not a Percentage the
    // answer is null, and later variables are not tried.
    for (int i = 0; i < size(); ++i)
        if (auto* variable = (*this)[i]; variable != nullptr && variable->getFriendlyName() == "Intensity")
            return variable->getValue() != nullptr && inheritsFrom (*variable->getValue(), "Percentage") ? variable->getValue() : nullptr;
    return nullptr;
}

qel::Object* CustomShaderDynamicVariableVector::findCueTransport() const
{
    // Goes by the class of the value, not by name, so with several transports the first in vector
    // order wins.
    for (int i = 0; i < size(); ++i)
        if (auto* variable = (*this)[i]; variable != nullptr && variable->getValue() != nullptr && inheritsFrom (*variable->getValue(), "CueTransport"))
            return variable->getValue();
    return nullptr;
}

//==============================================================================
void UpdateShaderSourceCodeMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UpdateShaderSourceCodeMessage::shaderClass, "ClassObject", "shaderClass");
    c.variable (&UpdateShaderSourceCodeMessage::sourceCode, "String", "sourceCode");
}

UpdateShaderSourceCodeMessage::UpdateShaderSourceCodeMessage()
{
    qel::parentDeclaredMembers (*this);
}

void UpdateShaderSourceCodeMessage::process (qel::ExecutionContext&)
{
    // Runs before the checks below, so renderers are invalidated even when the message then
    // returns early.
    FrameBufferRenderer::invalidateAll();
    if (findEngine (this) == nullptr)
        return;
    // On any service other than the rendering one the cast gives null, so graphicsContext is null
    // too and the source is left as it was.
    auto* service = dynamic_cast<RenderingService*> (qel::getCurrentService());
    auto* graphicsContext = service != nullptr ? service->graphicsContext.get() : nullptr;
    if (graphicsContext == nullptr || shaderClass.getValue() == nullptr)
        return;
    graphicsContext->updateSourceCode (*shaderClass.getValue(), sourceCode.getValue());
}

} // namespace vimor
