// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A scene format of the tests, read from ".ply" files of a few lines, so that scene trees with
// nested groups, placements, renderers and chosen counts are written in the test itself:
//   root TX TY TZ S               the root group's placement: translation after a uniform scale
//   group NAME TX TY TZ S ... end a group holding the lines up to "end"
//   node NAME TX TY TZ S K        a node whose mesh is the triangle (K,0,0) (K+1,0,0) (K,1,0),
//                                 its vertices at the file's positions K, K+1 and K+2 of 30
//   painted                       the last node gets a renderer labelled "Painted"
//   lonely NAME                   a group without renderables
//   bare NAME                     a node without generator
//   counts M T V                  the file's meshes, triangles and vertices after reading
//   fail                          nothing is read ("Not a scene")
#pragma once

#include "_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/Group3dFileFormat.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sceneTextFormat
{
/** The placement a line gives: translate (tx, ty, tz) after scaling by s. */
inline glm::mat4 placementOf (const juce::StringArray& tokens, int first)
{
    const glm::vec3 t (tokens[first].getFloatValue(), tokens[first + 1].getFloatValue(), tokens[first + 2].getFloatValue());
    const float s = tokens[first + 3].getFloatValue();
    return glm::scale (glm::translate (glm::mat4 (1.0f), t), glm::vec3 (s));
}

template <class T>
T* create (const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

inline void place (vimor::Element& element, const glm::mat4& matrix)
{
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (element.findVariable ("placement"));
    auto* placement = create<vimor::Matrix3dPlacement> ("Matrix3dPlacement");
    placement->matrix.setMatrix (matrix);
    pointer->set (placement, false);
}

/** Declared as a "FileFormat(Group3d)" of its own: the tests' harness may initialise the file
    component before the 3D group class exists, leaving the scene-format base without its base. */
class SceneTextFormat : public vimor::FileFormat
{
    QEL_OBJECT (SceneTextFormat, vimor::FileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        static const char* const extensions[] = { "ply", nullptr };
        return extensions;
    }
    bool canLoad (vimor::FileLoadContext&) const override { return true; }

    static vimor::Group3d* read (vimor::FileLoadContext& context, juce::String& message)
    {
        juce::StringArray lines;
        lines.addLines (context.nativeFile.loadFileAsString());
        if (lines.contains ("fail"))
        {
            message = "Not a scene";
            return nullptr;
        }
        auto* root = create<vimor::Group3d> ("Group3d");
        root->label.setValue (context.fileName, false);
        std::vector<vimor::Group3d*> open { root };
        vimor::Node* last = nullptr;
        for (const auto& line : lines)
        {
            const auto tokens = juce::StringArray::fromTokens (line, " ", {});
            const auto& kind = tokens[0];
            auto& into = open.back()->renderables;
            if (kind == "root")
                place (*root, placementOf (tokens, 1));
            else if (kind == "group" || kind == "lonely")
            {
                auto* group = create<vimor::Group3d> ("Group3d");
                group->label.setValue (tokens[1], false);
                if (kind == "group")
                    place (*group, placementOf (tokens, 2));
                into.append (group, false);
                if (kind == "group")
                    open.push_back (group);
            }
            else if (kind == "end" && open.size() > 1)
                open.pop_back();
            else if (kind == "node" || kind == "bare")
            {
                last = create<vimor::Node> ("Node");
                last->label.setValue (tokens[1], false);
                if (kind == "node")
                {
                    place (*last, placementOf (tokens, 2));
                    auto* generator = create<vimor::OwnedNodeGenerator> ("OwnedNodeGenerator");
                    const float k = tokens[6].getFloatValue();
                    generator->geometry.addPrimitive ("Triangles", graphics::PrimitiveType::triangles, 3);
                    for (const auto& p : { glm::vec3 (k, 0, 0), glm::vec3 (k + 1, 0, 0), glm::vec3 (k, 1, 0) })
                        generator->geometry.addIndexedVertex (p, { 0, 0, 1 }, {});
                    const auto first = (std::uint32_t) k;
                    generator->geometry.setVertexToPositionIndices ({ first, first + 1, first + 2 }, 30);
                    last->generator.set (generator, false);
                }
                into.append (last, false);
            }
            else if (kind == "painted" && last != nullptr)
            {
                auto* renderer = create<vimor::NodeUser> ("FlatNodeRenderer");
                renderer->label.setValue ("Painted", false);
                last->renderer.set (renderer, false);
            }
        }
        return root;
    }

    qel::Object* loadFileContent (vimor::FileLoadContext& context) const override
    {
        juce::String message;
        auto* group = read (context, message);
        if (group == nullptr)
        {
            context.getExecutionContext().error (message);
            return nullptr;
        }
        auto* scene = dynamic_cast<vimor::Scene3dFile*> (&context.file);
        if (scene == nullptr)
            return group;
        vimor::computeScene3dStatistics (*scene, *group);
        juce::StringArray lines;
        lines.addLines (context.nativeFile.loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("counts "))
            {
                const auto tokens = juce::StringArray::fromTokens (line, " ", {});
                scene->meshes.setValue (tokens[1].getIntValue(), true);
                scene->triangles.setValue (tokens[2].getIntValue(), true);
                scene->vertices.setValue (tokens[3].getIntValue(), true);
            }
        return group;
    }
};

class SceneTextFormatLibrary : public qel::Library
{
public:
    SceneTextFormatLibrary() { qel::declareClass<SceneTextFormat> (*this, "SceneTextFormat", "FileFormat(Group3d)"); }
    juce::String getName() const override { return "SceneTextFormat"; }
};

/** The plugin and the format, each added once. */
inline void ensureSceneTextFormat()
{
    _3dLayersTestSupport::ensure3dLayersLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("SceneTextFormat") != nullptr)
        return;
    auto* library = new SceneTextFormatLibrary();
    library->initialize(); // converters are found among the initialised classes
    top.addChildLibrary (library);
}

/** The scene of the tests: a root scaled by 2 holding Body, an empty group Spare, a node without
    generator Ghost, and Wheels (moved by (0, 0, 5)) holding Front (moved by (1, 0, 0)) and Rear. */
inline const char* const carScene = "root 0 0 0 2\n"
                                    "node Body 0 1 0 1 0\n"
                                    "lonely Spare\n"
                                    "bare Ghost\n"
                                    "group Wheels 0 0 5 1\n"
                                    "node Front 1 0 0 1 10\n"
                                    "painted\n"
                                    "node Rear -1 0 0 1 20\n"
                                    "end\n";
} // namespace sceneTextFormat
