// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Color/LutColorModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

namespace vimor
{
// Brings a file's 3D colour table to the GPU and lets a colour shader read it. At preload the
// layer modifier points its shader at a texture node, sets how that node samples, then uploads the
// content and gives the shader the matching scale and offset. When the content changes only the
// buffer inside the node is replaced, so the shader's link stays as it is. Until a table is
// uploaded, modify hands the input texture back. The converter at the end wraps a file in such a
// modifier.
void LutColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LutColorModifier::lookUpTable, "WeakPointer(Texture3d)", "lookUpTable");
    c.variable (&LutColorModifier::inputScale, "Vector3d(Real)", "inputScale", { { "default", "{x=1.0, y=1.0, z=1.0}" }, { "internal", "True" } });
    c.variable (&LutColorModifier::inputOffset, "Vector3d(Real)", "inputOffset", { { "internal", "True" } });
}

LutColorModifier::LutColorModifier() : ColorModifier (staticMetaClass)
{
    // Repeats the declared default, so that a modifier built directly also starts with colours
    // read as they are; inputOffset needs no call.
    inputScale.setValue (1.0, 1.0, 1.0, false);
    for (auto* member : std::initializer_list<qel::Object*> { &lookUpTable, &inputScale, &inputOffset })
        member->setParentRecursively (this);
}

void LutColorModifier::setTableMapping (int size, const glm::vec3& minimum, const glm::vec3& maximum)
{
    // u = ((c − min) / (max − min)) × (N − 1) / N + 0.5 / N: entry k sits at the centre of texel k.
    const double n = std::max (size, 1);
    glm::dvec3 scale, offset;
    for (int i = 0; i < 3; ++i)
    {
        const double extent = (double) maximum[i] - (double) minimum[i];
        // For 33 entries over [0, 1] the scale is 32 / 33 and the offset 0.5 / 33, so colour 1
        // lands on 32.5 / 33, the centre of the last texel. An empty or reversed domain would
        // divide by zero or flip the axis; scale 0 sends every colour of that axis to the first
        // texel's centre instead.
        scale[i] = extent > 0.0 ? (n - 1.0) / (n * extent) : 0.0;
        // At the domain's minimum the two scaled terms cancel and 0.5 / n is left.
        offset[i] = 0.5 / n - (double) minimum[i] * scale[i];
    }
    inputScale.setValue (scale.x, scale.y, scale.z, true);
    inputOffset.setValue (offset.x, offset.y, offset.z, true);
}

//==============================================================================
void ReferencedLutFileLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedLutFileLayerModifier::file, "FileReference(Color3dBuffer)", "file",
                { { "default", "{path=\"Standard Pack/LUT/Ambient/Default.cube\"}" } });
}

ReferencedLutFileLayerModifier::ReferencedLutFileLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    tableTexture.setParent (this);
}

ReferencedLutFileLayerModifier::~ReferencedLutFileLayerModifier()
{
    // The table goes first, then the shader's pointer to tableTexture is cleared, as that node is
    // a member and ends with this object.
    releaseGpuTable();
    if (auto* shader = dynamic_cast<LutColorModifier*> (getExistingShader()))
        shader->lookUpTable.set (nullptr, false);
}

bool ReferencedLutFileLayerModifier::preload()
{
    if (! FileLoaderElement::preload())
        return false;
    // The shader is linked to the node, not to the buffer, so this holds even when no content has
    // arrived yet.
    if (auto* shader = dynamic_cast<LutColorModifier*> (getShader()))
        shader->lookUpTable.set (&tableTexture, true);
    auto& sampling = tableTexture.sampler.samplingParameters;
    sampling.setFilters (true, true);
    // Colours outside the table's domain take the nearest edge entry instead of wrapping round to
    // the opposite one.
    sampling.setWrapModes (graphics::TextureWrapMode::clampToEdge, graphics::TextureWrapMode::clampToEdge);
    // A table is a function, not a picture: one trilinear sample, never an anisotropic footprint
    // spread by how fast the colours change across the screen.
    sampling.anisotropy.setValue (1);
    // Does nothing when the content is not there yet; onContentChanged then builds the table
    // later.
    buildGpuTable();
    return true;
}

void ReferencedLutFileLayerModifier::unload()
{
    releaseGpuTable();
    FileLoaderElement::unload();
}

void ReferencedLutFileLayerModifier::onContentChanged()
{
    if (isPreloaded())
    {
        // The release has to come first: buildGpuTable returns at once while the node still holds
        // a buffer, and the old table would stay.
        releaseGpuTable();
        buildGpuTable();
    }
    auto* table = getContent();
    auto* lutFile = qel::dynamicCast<ColorLutFile> (file.file.get());
    // Without content, or with a file of another type, the recorded resolution keeps its last
    // value.
    if (table == nullptr || lutFile == nullptr)
        return;
    qel::VolatileTransactionBuilder transaction (*lutFile);
    lutFile->resolution.setValue (table->getWidth(), table->getHeight(), table->getDepth());
}

Texture* ReferencedLutFileLayerModifier::modify (const LayerModifierInput& input)
{
    if (gpuTable == nullptr || tableTexture.sampler.pixelBuffer.get() == nullptr)
        return input.texture;
    return ColorLayerModifier::modify (input);
}

void ReferencedLutFileLayerModifier::buildGpuTable()
{
    auto* table = getContent();
    // An existing buffer makes a repeated call do nothing.
    if (table == nullptr || tableTexture.sampler.pixelBuffer.get() != nullptr)
        return;
    auto* context = getGraphicsContext();
    // With no graphics context the table stays unbuilt and modify passes the layer through.
    if (context == nullptr)
        return;
    gpuTable = context->createColorPixel3dBuffer ({ table }, false);
    tableTexture.setPixelBuffer (gpuTable.get());
    if (auto* shader = dynamic_cast<LutColorModifier*> (getShader()))
    {
        // ".cube" tables carry the input domain they were written for; other tables span [0, 1].
        auto* lut = dynamic_cast<LutColor3dBuffer*> (table);
        // Set at each build, since new content may have another size or domain. One size serves
        // the three axes, so the width stands for height and depth too.
        shader->setTableMapping (table->getWidth(), lut != nullptr ? lut->domainMinimum : glm::vec3 (0.0f), lut != nullptr ? lut->domainMaximum : glm::vec3 (1.0f));
    }
}

void ReferencedLutFileLayerModifier::releaseGpuTable()
{
    if (gpuTable != nullptr)
    {
        if (auto* context = getGraphicsContext())
            context->releasePixel3dBuffer (*gpuTable);
        gpuTable.reset();
    }
    if (tableTexture.sampler.pixelBuffer.get() != nullptr)
        tableTexture.setPixelBuffer (nullptr);
}

//==============================================================================
bool FileToReferencedLutFileLayerModifier::canConvert (const qel::Object&) const
{
    // The types are tested in convert, which returns false for a pair it cannot handle.
    return true;
}

bool FileToReferencedLutFileLayerModifier::convert (qel::ExecutionContext&, const qel::Object& source, qel::Object& target) const
{
    auto* lutFile = qel::dynamicCast<File> (const_cast<qel::Object*> (&source));
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (&target);
    if (lutFile == nullptr || pointer == nullptr)
        return false;
    auto* modifier = static_cast<ReferencedLutFileLayerModifier*> (qel::classOf<ReferencedLutFileLayerModifier>()->createObject (nullptr));
    // The target owns the modifier before the file is assigned, so the assignment acts on an
    // object already in its place.
    pointer->set (modifier, true);
    modifier->file.setFile (lutFile);
    return true;
}

} // namespace vimor
