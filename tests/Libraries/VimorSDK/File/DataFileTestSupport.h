// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// File formats and content classes for the data-file tests: a PNG reader decoding with FreeImage,
// a stream format standing in for the audio and video readers of later components, and a table
// format whose content copies whole.
#pragma once

#include "FileTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/ImagePreview.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/File/PixelFileFormat.h"

#include <FreeImage.h>

#include <atomic>

namespace dataFileTestSupport
{
/** Decodes PNG pictures with FreeImage; counts its decodes. */
class FreeImagePngFormat : public vimor::PixelFileFormat
{
    QEL_OBJECT (FreeImagePngFormat, vimor::PixelFileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        static const char* const extensions[] = { "png", nullptr };
        return extensions;
    }
    bool canLoad (vimor::FileLoadContext&) const override { return true; }

    graphics::Color2dBuffer* loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const override
    {
        ++numDecodes;
        juce::MemoryBlock bytes;
        stream.readIntoMemoryBlock (bytes);
        FIMEMORY* memory = FreeImage_OpenMemory (static_cast<BYTE*> (bytes.getData()), (DWORD) bytes.getSize());
        FIBITMAP* decoded = FreeImage_GetFileTypeFromMemory (memory, 0) == FIF_PNG ? FreeImage_LoadFromMemory (FIF_PNG, memory, PNG_DEFAULT) : nullptr;
        FreeImage_CloseMemory (memory);
        if (decoded == nullptr)
        {
            errorMessage = "not a PNG picture";
            return nullptr;
        }
        FIBITMAP* rgba = FreeImage_ConvertTo32Bits (decoded);
        FreeImage_Unload (decoded);
        const int width = (int) FreeImage_GetWidth (rgba), height = (int) FreeImage_GetHeight (rgba);
        auto* picture = new graphics::OwnedColor2dBuffer (graphics::makeTexturePixelFormat (true), width, height);
        auto* pixels = static_cast<std::uint8_t*> (picture->lockForWriting());
        for (int y = 0; y < height; ++y)
            std::memcpy (pixels + (size_t) y * (size_t) picture->getLineStride(), FreeImage_GetScanLine (rgba, height - 1 - y), (size_t) width * 4);
        picture->unlockForWriting (pixels);
        FreeImage_Unload (rgba);
        return picture;
    }

    static inline std::atomic<int> numDecodes { 0 };
};

/** Stands in for the content of audio and video files. */
class StreamContent : public qel::Object
{
    QEL_OBJECT (StreamContent, qel::Object)
};

/** Accepts existing ".mp3" and ".mov" files as streams. */
class StreamFormat : public vimor::FileFormat
{
    QEL_OBJECT (StreamFormat, vimor::FileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        static const char* const extensions[] = { "mp3", "mov", nullptr };
        return extensions;
    }
    bool canLoad (vimor::FileLoadContext& context) const override { return context.nativeFile.existsAsFile(); }
    qel::Object* loadFileContent (vimor::FileLoadContext&) const override { return new StreamContent(); }
};

/** Reads ".cube" files as a table of one entry whose red is the file's size in bytes; counts its
    reads. Its tables copy whole. */
class CountedTableFormat : public vimor::FileFormat
{
    QEL_OBJECT (CountedTableFormat, vimor::FileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        static const char* const extensions[] = { "cube", nullptr };
        return extensions;
    }
    bool canLoad (vimor::FileLoadContext& context) const override { return context.nativeFile.existsAsFile(); }
    qel::Object* loadFileContent (vimor::FileLoadContext& context) const override
    {
        ++numReads;
        auto* table = new graphics::OwnedColor3dBuffer();
        const graphics::PixelFormat format (graphics::PixelColorSpace::rgb, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::float32,
                                            graphics::PixelCompression::none);
        table->allocate (format, 1, 1, 1);
        auto* entry = static_cast<float*> (table->lockForWriting());
        entry[0] = (float) context.nativeFile.getSize();
        table->unlockForWriting (entry);
        return table;
    }
    bool isContentCopyComplete() const override { return true; }

    static inline std::atomic<int> numReads { 0 };
};

/** The test formats and the content class of stream files. */
class DataFileTestClasses : public qel::Library
{
public:
    DataFileTestClasses()
    {
        qel::declareClass<FreeImagePngFormat> (*this, "DataFileTestPngFormat", "PixelFileFormat");
        if (qel::findClassByName ("AudioVideoStreamFactory") == nullptr)
            qel::declareClass<StreamContent> (*this, "AudioVideoStreamFactory", "Object");
        qel::declareClass<StreamFormat> (*this, "DataFileTestStreamFormat", "FileFormat(AudioVideoStreamFactory)");
        qel::declareClass<CountedTableFormat> (*this, "DataFileTestTableFormat", "FileFormat(Color3dBuffer)");
    }
    juce::String getName() const override { return "DataFileTestClasses"; }
};

/** Adds the file classes and the test formats once. */
inline void ensureDataFileClasses()
{
    fileTestSupport::ensureFileClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("DataFileTestClasses") == nullptr)
    {
        FreeImage_Initialise();
        top.addChildLibrary (new DataFileTestClasses());
    }
}

/** A suite with the test formats. */
class DataFileSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureDataFileClasses(); }
};

/** The bytes of a PNG picture of width × height drawn by FreeImage. */
inline juce::MemoryBlock makePng (int width, int height)
{
    FIBITMAP* drawn = FreeImage_Allocate (width, height, 32);
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory (FIF_PNG, drawn, memory, PNG_DEFAULT);
    FreeImage_Unload (drawn);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory (memory, &data, &size);
    juce::MemoryBlock bytes (data, size);
    FreeImage_CloseMemory (memory);
    return bytes;
}

} // namespace dataFileTestSupport
