// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Isf/IsfLayerElements.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

namespace vimor
{
// Turns ISF files into layer generators and layer modifiers. Both elements get their sources and
// properties from a shared loader base; here they declare those members, reject a file of the
// opposite kind and hand the frame to the renderer, the modifier with its input texture and the
// generator with none. Two converters create these elements from a file: canConvert() settles
// which kind fits, then convert() builds the element and points it at the file.
juce::File findMediaRootFolder (File* file)
{
    // The walk starts at the file itself and goes up, so the nearest enclosing media directory
    // wins. A null file skips the loop and gives an empty juce::File.
    for (qel::Object* object = file; object != nullptr; object = object->getParent())
        if (auto* media = qel::dynamicCast<MediaDirectory> (object))
            return media->getNativeFile();
    return {};
}

bool isIsfFileOfKind (const qel::Object& source, bool modifier)
{
    auto* isfFile = qel::dynamicCast<IsfFile> (const_cast<qel::Object*> (&source));
    if (isfFile == nullptr)
        return false;
    // A recorded generator or modifier type answers without reading the file; other values go on
    // to the parse below.
    switch (isfFile->type.getValue())
    {
        case IsfShaderType::generator:
            return ! modifier;
        case IsfShaderType::modifier:
            return modifier;
        default:
            break;
    }
    // This content is a temporary without parent, used for this check alone and separate from the
    // content an element holds.
    qel::ObjectReference content (qel::classOf<IsfFileContent>()->createObject (nullptr));
    auto* isf = static_cast<IsfFileContent*> (content.get());
    juce::String message;
    // A file that fails to load is neither kind, and its message is dropped. For an unknown file
    // without input image, false == false accepts it as a generator and false == true rejects it
    // as a modifier.
    return isf != nullptr && isf->loadFromFile (isfFile->getNativeFile(), message) && isf->hasInputImage.getValue() == modifier;
}

bool convertIsfFile (const qel::Object& source, qel::Object& target, qel::Class* cls)
{
    // The cast accepts a plain File, wider than the test in isIsfFileOfKind(), so the right kind
    // depends on canConvert() having been asked first.
    auto* isfFile = qel::dynamicCast<File> (const_cast<qel::Object*> (&source));
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (&target);
    if (isfFile == nullptr || pointer == nullptr || cls == nullptr)
        return false;
    auto* element = cls->createObject (nullptr);
    if (element == nullptr)
        return false;
    // The target owns the element before its file is set. An element without a variable named
    // "file" still counts as converted.
    pointer->set (element, true);
    if (auto* reference = dynamic_cast<FileReference*> (element->getVariableByName ("file")))
        reference->setFile (isfFile);
    return true;
}

namespace
{
template <class T>
void declareIsfVariables (qel::DeclarationContext& c)
{
    c.variable (&T::fragmentShader, "ShaderSourceCode", "fragmentShader");
    c.variable (&T::vertexShader, "ShaderSourceCode", "vertexShader");
    c.variable (&T::file, "FileReference(IsfFileContent)", "file");
    c.readOnlyVariable (&T::credit, "String", "credit");
    c.variable (&T::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
    c.variable (&T::renderer, "IsfRenderer", "renderer");
}
} // namespace

//==============================================================================
void IsfLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareIsfVariables<IsfLayerGenerator> (c);
}

IsfLayerGenerator::IsfLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

void IsfLayerGenerator::updateDynamicVariables (qel::DynamicVariableDeclarator& declarator)
{
    declareFromContent (declarator, false);
}

bool IsfLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (! IsfLoaderElement::checkValidity (result))
        return false;
    // Without content there is no kind to compare, so the base's result stands. A mismatch is only
    // a warning, yet the check returns false.
    if (auto* content = getIsfContent(); content != nullptr && content->hasInputImage.getValue())
    {
        result.setWarning (file.path.getValue() + " is a modifier. Consider using a 'ISF Shader 2d Modifier' instead");
        return false;
    }
    return true;
}

Texture* IsfLayerGenerator::getRawTexture()
{
    return renderer.render (getResolution(), getFrameNumber(), getRenderingGamma(), nullptr);
}

//==============================================================================
void IsfLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareIsfVariables<IsfLayerModifier> (c);
}

IsfLayerModifier::IsfLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    // output is not one of the declared variables, so its parent is set by hand.
    output.setParent (this);
}

void IsfLayerModifier::updateDynamicVariables (qel::DynamicVariableDeclarator& declarator)
{
    declareFromContent (declarator, true);
}

bool IsfLayerModifier::checkValidity (qel::SuccessStatus& result)
{
    if (! IsfLoaderElement::checkValidity (result))
        return false;
    // Inside a LocalElementObjectSpace a file without input image is accepted, an exception that
    // the generator's check does not make.
    if (auto* content = getIsfContent(); content != nullptr && ! content->hasInputImage.getValue() && dynamic_cast<LocalElementObjectSpace*> (getSpace()) == nullptr)
    {
        result.setWarning (file.path.getValue() + " is a generator. Consider using a 'ISF Shader 2d Generator' instead");
        return false;
    }
    return true;
}

Texture* IsfLayerModifier::modify (const LayerModifierInput& input)
{
    if (getIsfContent() == nullptr || input.texture == nullptr)
        return nullptr;
    // The passes are sized from the incoming picture, whereas the generator uses its own
    // resolution.
    const auto size = getInputResolution (input);
    auto* rendered = renderer.render ({ (float) size.x, (float) size.y }, getFrameNumber(), getRenderingGamma(), input.texture);
    if (rendered == nullptr)
        return nullptr;
    // output is a member refilled on each successful call, so the returned pointer belongs to this
    // modifier and a later call changes what it shows. A failed render returns earlier and leaves
    // the previous textures in it.
    output.inputTexture.set (input.texture, false);
    output.modifiedTexture.set (rendered, false);
    output.maskTexture.set (getMaskTexture (input), false);
    return &output;
}

//==============================================================================
bool FileToIsfLayerGenerator::canConvert (const qel::Object& source) const
{
    return isIsfFileOfKind (source, false);
}

bool FileToIsfLayerGenerator::convert (qel::ExecutionContext&, const qel::Object& source, qel::Object& target) const
{
    return convertIsfFile (source, target, qel::classOf<IsfLayerGenerator>());
}

bool FileToIsfLayerModifier::canConvert (const qel::Object& source) const
{
    return isIsfFileOfKind (source, true);
}

bool FileToIsfLayerModifier::convert (qel::ExecutionContext&, const qel::Object& source, qel::Object& target) const
{
    return convertIsfFile (source, target, qel::classOf<IsfLayerModifier>());
}

} // namespace vimor
