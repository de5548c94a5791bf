// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Graphics/Shader/ShaderSourceCode.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Plugins/Standard/2dLayers/Isf/IsfValues.h"

#include <juce_core/juce_core.h>

#include <glm/vec2.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace vimor
{
/** One entry of a file's INPUTS. */
struct IsfInputDeclaration
{
    /** "bool", "int", "float", "vec2", "vec4" or "Texture". */
    juce::String glslType;
    /** The uniform's name. */
    juce::String name;
    /** The property's display name. */
    juce::String label;
    /** A new value of the input's class, holding the default. */
    qel::ObjectReference value;
    /** "glslName", and "minimum" and "maximum" when given. */
    std::vector<std::pair<juce::String, std::shared_ptr<qel::State>>> attributes;
};

/** One entry of a file's IMPORTED. */
struct IsfImportedImage
{
    juce::String name;
    /** As written in the file. */
    juce::String path;
};

/** One entry of a file's PASSES. */
struct IsfPassDeclaration
{
    /** Empty for a pass that renders to the output. */
    juce::String target;
    bool persistent = false;
    bool floatTarget = false;
    juce::Expression width;
    juce::Expression height;
};

/**
    A parsed ISF shader file: the JSON header's fields, inputs, imported images and passes, and the
    fragment and vertex sources.

    @code
    juce::String message;
    if (! content.parse ("blur.fs", fragmentText, vertexText, message))
        report (message);
    @endcode
*/
class IsfFileContent : public qel::Object
{
    /** Declares the header fields and the two sources. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfFileContent, qel::Object);

    /** Version "1", no input, no pass. */
    IsfFileContent();
    ~IsfFileContent() override;

    /** Parses a fragment text (header included) and a vertex text into this object. On failure
        returns false with message set (possibly empty when the failure was already reported),
        keeping what was parsed before it. Warnings go to the calling thread's context. */
    bool parse (const juce::String& prefix, const juce::String& fragmentText, const juce::String& vertexText, juce::String& message);

    /** Reads the .fs file and its sibling .vs into this object. */
    bool loadFromFile (const juce::File& file, juce::String& message);

    /** Declares TIME's transport, the inputs (without the one labelled "Input Image" when
        skipInputImage) and the imported images. holder is the object whose canvas places pixel
        positions; imported paths are resolved inside dataRoot (refused when empty). */
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator, bool skipInputImage, qel::Object* holder = nullptr,
                                  const juce::File& dataRoot = {}) const;

    /** Whether a pass is persistent. */
    bool hasPersistentPass() const;

    /** The size of a pass for a layer of size renderSize: its expressions, or the layer's size
        when either gives 0. */
    glm::vec2 evaluatePassSize (const IsfPassDeclaration& pass, glm::vec2 renderSize) const;

    /** The default vertex source. */
    static const char* const defaultVertexSource;
    /** The deepest nesting of arrays and objects a header may have; parse fails with prefix +
        ": values nested deeper than 64 levels (D)" beyond it. */
    static constexpr int maximumHeaderDepth = 64;

    /** The symbols and functions of pass size expressions. */
    class ISFExpressionScope : public juce::Expression::Scope
    {
    public:
        ISFExpressionScope (glm::vec2 renderSize, const std::vector<IsfInputDeclaration>& inputs) : renderSize (renderSize), inputs (inputs) {}
        ~ISFExpressionScope() override;
        juce::String getScopeUID() const override;
        juce::Expression getSymbolValue (const juce::String& symbol) const override;
        double evaluateFunction (const juce::String& functionName, const double* parameters, int numParameters) const override;
        void visitRelativeScope (const juce::String& scopeName, Visitor& visitor) const override;

        glm::vec2 renderSize;
        const std::vector<IsfInputDeclaration>& inputs;
    };

    //==============================================================================
    qel::StringObject isfVersion;
    qel::StringObject fileVersion;
    qel::MultiLineString description;
    qel::StringObject credit;
    qel::StringVector categories;
    /** The body mentions "TIME". */
    qel::Boolean usesTime;
    /** An input "inputImage" of TYPE "image" was declared. */
    qel::Boolean hasInputImage;
    /** The whole .fs text, header included. */
    graphics::ShaderSourceCode fragmentSourceCode;
    /** The .vs text, or the default vertex source. */
    graphics::ShaderSourceCode vertexSourceCode;

    /** The folder of the .fs file. */
    juce::File directory;
    /** The fragment text after the header comment. */
    juce::String body;
    std::vector<IsfInputDeclaration> inputs;
    std::vector<IsfImportedImage> importedImages;
    std::vector<IsfPassDeclaration> passes;

private:
    bool parseInput (const juce::String& prefix, const juce::var& object, IsfInputDeclaration& input, juce::String& message);
    bool parsePass (const juce::String& prefix, const juce::var& object, IsfPassDeclaration& pass, juce::String& message);
};

/** An ISF shader file (".fs") of the data root; its content is an IsfFileContent. */
class IsfFile : public DataFile
{
    /** Declares description, credit, categories, type and codec. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfFile, DataFile);

    /** A file without path. */
    IsfFile();
    /** A file for path. */
    explicit IsfFile (const juce::File& path);

    /** The data file's dependencies, then the five variables. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** codec = "ISF " + type; offers codec and credit. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then Type, Description, Credit and Categories lines. */
    juce::AttributedString getInformationText() const override;

    qel::MultiLineString description;
    qel::StringObject credit;
    qel::StringVector categories;
    IsfShaderType type;
    qel::StringObject codec;
};

/** Reads ".fs" files (with their sibling ".vs") into IsfFileContent. */
class IsfFileFormat : public FileFormat
{
    QEL_OBJECT (IsfFileFormat, FileFormat)

public:
    /** "fs". */
    const char* const* getFileExtensions() const override;
    /** Every file. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new IsfFileContent, the IsfFile's fields copied from it; null after reporting why. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

} // namespace vimor
