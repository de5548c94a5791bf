// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/ImageExportTask.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// Exports one element's current picture in a single step. initialize checks that an element and an
// output path are set, then step resolves the element and hands it to exportElement, which reads
// the texture back through the generator's graphics context, keeps a reduced copy as the task's
// image and saves the full-size picture. Failures travel back as the message string, which step
// turns into the task status.
void ImageExportTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ImageExportTask::element, "WeakPointer(Element)", "element");
    c.variable (&ImageExportTask::outputFile, "NativeFile", "outputFile");
}

ImageExportTask::ImageExportTask()
{
    qel::parentDeclaredMembers (*this);
}

bool ImageExportTask::initialize (juce::String& error)
{
    // An element counts as missing when it has neither an address nor a stored target. An address
    // that leads nowhere passes here and is reported by step, where get() gives null.
    if (element.hasEmptyAddress() && element.getStoredTarget() == nullptr)
    {
        error = "Element is not specified";
        return false;
    }
    if (outputFile.getPath().isEmpty())
    {
        error = "Output file is not specified";
        return false;
    }
    qel::VolatileTransactionBuilder transaction (relatedFile);
    relatedFile.setValue (outputFile.getFile(), true);
    return true;
}

bool ImageExportTask::step (double& progression, juce::String& text)
{
    juce::String message;
    auto* target = element.get();
    if (target == nullptr)
        status.setError ("Element is not specified");
    else if (! exportElement (target, outputFile.getPath(), message))
        status.setError (message);
    else if (message.isNotEmpty())
        status.setWarning (message);
    progression = 1.0;
    text = "Done";
    return false;
}

namespace
{
// The alphaLayer of a composition's rasterizer; true for any other generator.
bool exportsAlpha (LayerGenerator& generator)
{
    auto* compo = qel::dynamicCast<Compo> (&generator);
    return compo == nullptr || compo->rasterizer.alphaLayer.getValue();
}
} // namespace

bool ImageExportTask::exportElement (qel::Object* object, const juce::String& path, juce::String& message)
{
    auto* generator = qel::dynamicCast<LayerGenerator> (object);
    if (generator == nullptr)
    {
        message = "Don't know how to export elements of kind " + (object != nullptr ? object->getClassFriendlyName() : juce::String());
        return false;
    }
    auto* texture = generator->getTexture();
    if (texture == nullptr)
    {
        message = "Could not compute texture of " + generator->getFriendlyName();
        return false;
    }
    const bool alpha = exportsAlpha (*generator);
    const auto resolution = generator->getResolution();
    const graphics::GammaValue gamma (generator->getRenderingGamma().getValue());
    auto* context = generator->getGraphicsContext();
    if (context == nullptr)
    {
        message = "Could not encode texture";
        return false;
    }
    const auto image = encodeTextureToImage (*context, texture, gamma, (int) resolution.x, (int) resolution.y, alpha, message);
    if (! image.isValid())
    {
        // The encoder's own message is kept when it left one; the general text fills in for an
        // empty one, so that a failed step has a reason to show.
        if (message.isEmpty())
            message = "Could not encode texture";
        return false;
    }
    const auto preview = getPreviewSize (resolution);
    // The cast cuts fractions off, so a preview side of 0.6 would become 0; jmax keeps each side
    // at 1 pixel or more. The preview is set before saving, so it is there even if writing the
    // file fails.
    setImage (image.rescaled (juce::jmax (1, (int) preview.x), juce::jmax (1, (int) preview.y)));
    return saveImageToFile (image, juce::File (path), message);
}

} // namespace vimor
