// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Scene3dFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// Holds the facts known about a 3D scene in nine read-only variables and presents them as
// dependencies, as a summary and as formatted text. The values are not computed here: the methods
// read the members or pass on their addresses. Loading, dependencies and the information text
// build on the DataFile versions, so the data file's own part is kept. A new variable has to be
// added by hand to the declaration, the dependency list and the text.
void Scene3dFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "Renderable");
}

void Scene3dFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Scene3dFile::codec, "String", "codec");
    c.readOnlyVariable (&Scene3dFile::author, "String", "author");
    c.readOnlyVariable (&Scene3dFile::materials, "PositiveInteger", "materials");
    c.readOnlyVariable (&Scene3dFile::animations, "PositiveInteger", "animations");
    c.readOnlyVariable (&Scene3dFile::lights, "PositiveInteger", "lights");
    c.readOnlyVariable (&Scene3dFile::cameras, "PositiveInteger", "cameras");
    c.readOnlyVariable (&Scene3dFile::meshes, "PositiveInteger", "meshes");
    c.readOnlyVariable (&Scene3dFile::vertices, "PositiveInteger", "vertices");
    c.readOnlyVariable (&Scene3dFile::triangles, "PositiveInteger", "triangles");
}

Scene3dFile::Scene3dFile()
{
    initializeMembers();
}

Scene3dFile::Scene3dFile (const juce::File& path) : DataFile (path)
{
    initializeMembers();
}

// Shared by both constructors, which cannot delegate to each other simply because they construct
// DataFile differently.
void Scene3dFile::initializeMembers()
{
    qel::parentDeclaredMembers (*this);
}

bool Scene3dFile::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Answers true without reading anything, so a stored "information" counts as handled and is
    // not passed on to DataFile.
    return name == "information" || DataFile::loadVariable (importer, name);
}

void Scene3dFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &codec, &author, &materials, &animations, &lights, &cameras, &meshes, &vertices, &triangles })
        declarator.declareDependency (variable);
}

void Scene3dFile::collectSummaryVariables (FileSummary& summary)
{
    // The summary receives the members' addresses, not their values. The three dimensions are
    // general slots, filled here with vertices, triangles and materials in that order.
    summary.codec = &codec;
    summary.firstDimension = &vertices;
    summary.secondDimension = &triangles;
    summary.thirdDimension = &materials;
    summary.author = &author;
}

juce::AttributedString Scene3dFile::getInformationText() const
{
    const juce::Font bold (12.0f, juce::Font::bold), plain (12.0f);
    auto text = DataFile::getInformationText();
    // Captures text by reference, so each call adds a bold label, a plain value and a line break
    // to the text that is returned.
    const auto line = [&] (const juce::String& label, const juce::String& value) {
        text.append (label, bold);
        text.append (value, plain);
        text.append ("\n");
    };
    // An empty codec still gets its line, as "Codec: N/A", whereas an empty author gets none.
    line ("Codec: ", codec.getValue().isEmpty() ? juce::String ("N/A") : codec.getValue());
    if (author.getValue().isNotEmpty())
        line ("Author: ", author.getValue());
    line ("Materials: ", juce::String (materials.getValue()));
    line ("Animations: ", juce::String (animations.getValue()));
    line ("Lights: ", juce::String (lights.getValue()));
    line ("Cameras: ", juce::String (cameras.getValue()));
    line ("Meshes: ", juce::String (meshes.getValue()));
    // Without meshes the text ends at "Meshes: 0", as the two geometry counts would say nothing
    // more.
    if (meshes.getValue() != 0)
    {
        line ("Vertices: ", juce::String (vertices.getValue()));
        line ("Triangles: ", juce::String (triangles.getValue()));
    }
    return text;
}

bool Scene3dFile::checkFormatSupport (juce::String& message)
{
    // Built once and reused by later calls. The comparison is case-sensitive, so the entries must
    // stay in lower case to match getLowerCaseExtension.
    static const juce::StringArray generic { "3ds", "dxf", "lwo", "stl", "blend", "glb", "dae" };
    // Any extension outside the list, known or not, counts as supported and leaves message
    // untouched.
    if (! generic.contains (getLowerCaseExtension()))
        return true;
    message = "Only fbx and obj have a native good support in vimor, other formats use the open source library Assimp but are not covered by Kelvarin";
    return false;
}

} // namespace vimor
