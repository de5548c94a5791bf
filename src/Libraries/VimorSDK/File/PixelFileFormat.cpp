// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/PixelFileFormat.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"

namespace vimor
{
// Opens the file's stream, lets the subclass decode it through loadColor2dBuffer and names the
// result, reporting an error before each null return.
qel::Object* PixelFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* stream = context.getInputStream();
    if (stream == nullptr)
    {
        context.getExecutionContext().error ("Could not open file " + context.fileName);
        return nullptr;
    }

    juce::String errorMessage;
    auto* picture = loadColor2dBuffer (*stream, errorMessage);
    if (picture == nullptr)
    {
        context.getExecutionContext().error ("Could not load pixels from " + context.fileName + (errorMessage.isNotEmpty() ? " : " + errorMessage : juce::String()));
        return nullptr;
    }

    // The decoder's name is read before setName replaces it: "a.png" with the decoder name "left"
    // gives "a.png left", and with an empty one just "a.png".
    const auto decoderName = picture->getName();
    picture->setName (decoderName.isEmpty() ? context.fileName : context.fileName + " " + decoderName);
    return picture;
}

} // namespace vimor
