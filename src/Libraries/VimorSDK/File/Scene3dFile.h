// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
/** A 3D scene file (".fbx", ".obj", ".dae" ...); its content is a Renderable. The counts are
    filled when a 3D file format imports the file. */
class Scene3dFile : public DataFile
{
    QEL_OBJECT (Scene3dFile, DataFile)

public:
    /** Declares fileContent = Renderable. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares codec, author and the seven counts, read-only. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A file without path. */
    Scene3dFile();
    /** A file for path. */
    explicit Scene3dFile (const juce::File& path);

    /** Ignores the stored variable "information". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The data file's dependencies, then codec, author and the seven counts. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** codec, vertices, triangles, materials and author. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then codec, author and the counts. */
    juce::AttributedString getInformationText() const override;
    /** False for the formats read through the generic importer. */
    bool checkFormatSupport (juce::String& message) override;

    qel::StringObject codec;
    qel::StringObject author;
    qel::PositiveInteger materials;
    qel::PositiveInteger animations;
    qel::PositiveInteger lights;
    qel::PositiveInteger cameras;
    qel::PositiveInteger meshes;
    qel::PositiveInteger vertices;
    qel::PositiveInteger triangles;

private:
    void initializeMembers();
};

} // namespace vimor
