// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"

#include "../Library/LibraryTestSupport.h"

using namespace kglsl;

namespace shaderSignatureTest
{
// Two bare struct models with nothing but a name, which is all the text forms need.
struct Models
{
    Models()
    {
        light.name = "Light";
        stage.name = "Stage";
    }

    StructModel light, stage;
};

TEST (ShaderSignature, TextFormsNameTheProgram)
{
    // Declared ahead of the signature nodes, which are given the addresses of its members, so that
    // it outlives them.
    Models models;
    auto light = std::make_unique<SignatureNode> (&models.light);
    light->addInt ("mode", 2);
    // Source code can be long, so the text gives its size instead: 120 characters print as "[120
    // bytes source code]", after the parameters.
    light->customSourceCode = std::string (120, 'x');
    EXPECT_EQ (light->toString(), "Light<mode = 2> [120 bytes source code]");

    auto root = std::make_unique<SignatureNode> (&models.stage);
    root->addFloat ("one", 1.0);
    root->addFloat ("half", 0.5);
    root->addInt ("negative", -3);
    root->addBool ("on", true);
    root->addBool ("off", false);
    std::vector<std::unique_ptr<SignatureNode>> pair;
    pair.push_back (std::make_unique<SignatureNode> (&models.light));
    pair.push_back (nullptr);
    root->addNodeList ("pair", std::move (pair));
    root->addNodeList ("none", {});
    root->addNode ("key", std::move (light));
    // Seven is no known parameter kind; it prints as "<wrong type>" and still counts as a
    // parameter.
    root->addParameter (7, "odd");

    // Parameters print in the order they were added, floats with nine decimals. A null node in a
    // list prints as "null" and an empty list as "[]".
    EXPECT_EQ (root->toString(), "Stage<one = 1.000000000, half = 0.500000000, negative = -3, on = true, off = false, pair = [Light, null], none = [], "
                                 "key = Light<mode = 2> [120 bytes source code], odd = <wrong type>>");
    // The index counts from zero in the order of adding: one, half, negative, on and off take 0 to
    // 4, so pair is 5. A missing name gives -1.
    EXPECT_EQ (root->findParameter ("pair"), 5);
    EXPECT_EQ (root->findParameter ("missing"), -1);
    EXPECT_EQ (root->getNumParameters(), 9);

    ShaderSignature plain (std::make_unique<SignatureNode> (&models.light), false, nullptr, false);
    EXPECT_EQ (plain.toString(), "Light");
    ShaderSignature withVargs (std::make_unique<SignatureNode> (&models.light), true, nullptr, false);
    EXPECT_EQ (withVargs.toString(), "Light (=>vargs)");

    // Clearing removes the parameters but keeps the struct, so the name still prints.
    root->clear();
    EXPECT_EQ (root->toString(), "Stage");
}
} // namespace shaderSignatureTest
