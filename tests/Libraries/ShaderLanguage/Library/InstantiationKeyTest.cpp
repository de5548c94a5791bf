// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"

#include "LibraryTestSupport.h"

#include <sstream>

using namespace kglsl;
using namespace libraryTestSupport;

namespace instantiationKeyTest
{
// Builds keys from their parts for the tests of ordering, equality and lookup by name; a last test
// covers how a StructInstance prints what it holds. The parameters stand in the order in which
// keys are compared: code, vargs, inlines, values. A later part therefore counts only when all
// earlier ones are equal, and the defaults let a test spell out just the part it varies.
InstantiationKey keyOf (std::string code, bool vargs, std::vector<InstantiationKey::TypeInline> inlines = {}, std::vector<InstantiationKey::Value> values = {})
{
    InstantiationKey key;
    key.customSourceCode = std::move (code);
    key.vargs = vargs;
    key.typeInlines = std::move (inlines);
    key.values = std::move (values);
    return key;
}

TEST (InstantiationKey, OrdersByCodeThenVargsThenInlinesThenValues)
{
    // Both instances sit in one array so that their addresses have a defined order, low before
    // high. Separate objects would give the pointer comparison no order to rely on.
    StructInstance instances[2] { { nullptr, nullptr }, { nullptr, nullptr } };
    auto* low = &instances[0];
    auto* high = &instances[1];

    // Each key sorts before the next.
    const InstantiationKey ordered[] = {
        keyOf ("", false),
        keyOf ("", false, {}, { { "a", "1" } }),
        keyOf ("", false, { { "a", {} } }),
        keyOf ("", false, { { "a", { low } } }),
        keyOf ("", false, { { "a", { low, low } } }),
        keyOf ("", false, { { "a", { high } } }),
        keyOf ("", false, { { "b", {} } }),
        keyOf ("", true),
        keyOf ("a", false),
        keyOf ("a", true),
        keyOf ("ab", false),
        keyOf ("b", false),
    };

    // Tests each pair in both directions, so that < is strict and agrees with equality. Lists
    // compare element by element before length counts: { low, low } comes before { high }.
    for (size_t i = 0; i < std::size (ordered); ++i)
    {
        EXPECT_FALSE (ordered[i] < ordered[i]) << i;
        EXPECT_EQ (ordered[i], ordered[i]) << i;

        for (size_t j = i + 1; j < std::size (ordered); ++j)
        {
            EXPECT_TRUE (ordered[i] < ordered[j]) << i << " before " << j;
            EXPECT_FALSE (ordered[j] < ordered[i]) << j << " not before " << i;
            EXPECT_NE (ordered[i], ordered[j]) << i << ", " << j;
        }
    }
}

TEST (InstantiationKey, ValuesInAnotherOrderMakeAnotherKey)
{
    // Values compare as a sequence, not as a set. The first pair decides, so the list starting
    // with a sorts first.
    const auto ab = keyOf ("", false, {}, { { "a", "1" }, { "b", "2" } });
    const auto ba = keyOf ("", false, {}, { { "b", "2" }, { "a", "1" } });
    EXPECT_NE (ab, ba);
    EXPECT_TRUE (ab < ba);
    EXPECT_TRUE (keyOf ("", false, {}, { { "a", "1" } }) < keyOf ("", false, {}, { { "a", "2" } }));
}

TEST (InstantiationKey, FindsTheFirstEntryOfAName)
{
    StructInstance instance (nullptr, nullptr);
    // The repeated names differ in content, so a lookup that took the last entry would give an
    // empty list for source and "3" for mode.
    const auto key = keyOf ("", false, { { "source", { &instance } }, { "source", {} }, { "lights", {} } },
                            { { "empty", "" }, { "mode", "2" }, { "mode", "3" } });

    ASSERT_NE (key.findTypeInline ("source"), nullptr);
    EXPECT_EQ (*key.findTypeInline ("source"), std::vector<StructInstance*> { &instance });
    // A name with no instances gives an empty list, an unknown name gives null.
    ASSERT_NE (key.findTypeInline ("lights"), nullptr);
    EXPECT_TRUE (key.findTypeInline ("lights")->empty());
    EXPECT_EQ (key.findTypeInline ("other"), nullptr);

    EXPECT_EQ (key.findValue ("mode"), "2");
    // An empty value and an unknown name both give empty text, so findValue cannot tell them
    // apart.
    EXPECT_EQ (key.findValue ("empty"), "");
    EXPECT_EQ (key.findValue ("missing"), "");
}

TEST (StructInstance, PrintsItsStructFunctionsAndDeclarations)
{
    StructInstance none (nullptr, nullptr);
    std::ostringstream nothing;
    none.print (nothing);
    EXPECT_EQ (nothing.str(), "");
    EXPECT_EQ (none.getStructName(), "");

    auto tree = parseTranslation ("struct Light_0 { float a; };\nfloat Light_0_f (const Light_0 _this_) { return _this_.a; }\nuniform Light_0 fragmentShader;\n");
    ASSERT_NE (tree, nullptr);
    auto* structSpecifier = static_cast<GLSLStructSpecifier*> (static_cast<GLSLDeclarationList*> (tree->declarations[0])->type);
    // Detaches the specifier from the tree because the instance takes it over; otherwise both
    // would free it.
    static_cast<GLSLDeclarationList*> (tree->declarations[0])->type = nullptr;

    StructInstance instance (nullptr, structSpecifier);
    instance.functions.push_back (static_cast<GLSLFunctionDefinition*> (tree->declarations[1]));
    instance.declarations.push_back (tree->declarations[2]);
    // Drops the tree's pointers to the function and the uniform, which the instance now holds. The
    // nodes themselves are not destroyed by this.
    tree->declarations.resize (1);
    EXPECT_EQ (instance.getStructName(), "Light_0");

    std::ostringstream text;
    instance.print (text);
    // The struct comes first, then the functions, then the declarations, so each name is declared
    // before its use.
    EXPECT_EQ (text.str(), "struct Light_0\n{\n  float a;\n};\n"
                           "float Light_0_f(const Light_0 _this_)\n{\n  return _this_.a;\n}\n\n\n"
                           "uniform Light_0 fragmentShader;\n\n");

    // A struct without name.
    const Token keyword (75);
    StructInstance unnamed (nullptr, new GLSLStructSpecifier (&keyword, nullptr, nullptr, nullptr));
    EXPECT_EQ (unnamed.getStructName(), "");
}
} // namespace instantiationKeyTest
