// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/_2dLayersFileFormatLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/FileFormat/DdsGLColor2dBuffer.h"
#include "Plugins/Standard/2dLayers/FileFormat/DdsPixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImageColor2dBuffer.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/JucePixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/LibTiffColor2dBuffer.h"
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"
#include "Plugins/Standard/2dLayers/FileFormat/TdiIffPixelFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/TextFileFormat.h"
#include "Plugins/Standard/2dLayers/FileFormat/TiffPixelFileFormat.h"

#include <new>

namespace vimor
{
// Registers the readers and buffers of this library under the class names by which the type system
// finds them. Each call ties a C++ type to its name and to the name of its parent class. No parent
// is declared in this list, so all of them must come from libraries declared earlier.
_2dLayersFileFormatLibrary::_2dLayersFileFormatLibrary()
{
    qel::declareClass<DdsGLColor2dBuffer> (*this, "DdsGLColor2dBuffer", "Color2dBuffer");
    qel::declareClass<DdsPixelFileFormat> (*this, "DdsPixelFileFormat", "PixelFileFormat");
    qel::declareClass<TdiIffPixelFileFormat> (*this, "TdiIffPixelFileFormat", "PixelFileFormat");
    qel::declareClass<FreeImageColor2dBuffer> (*this, "FreeImageColor2dBuffer", "Color2dBuffer");
    qel::declareClass<FreeImagePixelFileFormat> (*this, "FreeImagePixelFileFormat", "PixelFileFormat");
    // loadColor2dBuffer of TiffPixelFileFormat creates this class directly, so it is declared
    // beside its reader.
    qel::declareClass<LibTiffColor2dBuffer> (*this, "LibTiffColor2dBuffer", "Color2dBuffer");
    qel::declareClass<TiffPixelFileFormat> (*this, "TiffPixelFileFormat", "PixelFileFormat");
    qel::declareClass<JucePixelFileFormat> (*this, "JucePixelFileFormat", "PixelFileFormat");
    // The C++ base is DummyFileFormat, but the declared parent is FileFormat(String); that name
    // gives the format its String content.
    qel::declareClass<TextFileFormat> (*this, "TextFileFormat", "FileFormat(String)");
    // The two LUT formats name Color3dBuffer as their content, so they stand apart from the image
    // readers under PixelFileFormat.
    qel::declareClass<CubeLutFileFormat> (*this, "CubeLutFileFormat", "FileFormat(Color3dBuffer)");
    qel::declareClass<LookLutFileFormat> (*this, "LookLutFileFormat", "FileFormat(Color3dBuffer)");
    qel::declareClass<LutColor3dBuffer> (*this, "LutColor3dBuffer", "OwnedColor3dBuffer");
}

juce::String _2dLayersFileFormatLibrary::getName() const
{
    return "FileFormat";
}

qel::Library* create2dLayersFileFormatLibrary()
{
    // Only a failed allocation of the library object itself gives null; an exception thrown while
    // the constructor declares its classes would still reach the caller.
    return new (std::nothrow) _2dLayersFileFormatLibrary();
}

} // namespace vimor
