// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layering
{
/** What the build knows about the components: each component's folder (relative to src/), its
    target, the targets it links, and the include prefixes that belong to a target outside src/. */
struct Manifest
{
    /** One component library. */
    struct Component
    {
        /** The folder under src/, for example "Libraries/Framework". */
        std::string folder;
        /** The library target, for example "vimor_framework". */
        std::string target;
        /** The targets the library links directly. */
        std::vector<std::string> dependencies;
    };

    /** Every component, in any order. */
    std::vector<Component> components;
    /** Angle-bracket include prefixes of targets outside src/ ("juce_" -> "vimor_juce"). */
    std::map<std::string, std::string> externalPrefixes;

    /**
        Reads the manifest text the build writes: "component <folder> <target> <dependency>..."
        and "external <include prefix> <target>" lines; "#" starts a comment. Appends a message
        to errors for each line it cannot read.
    */
    static Manifest parse (const std::string& text, std::vector<std::string>& errors);
};

/**
    Checks every #include of the C++ files under sourceRoot against the components' dependencies
    and against each component's folder order, read from the file "Layers.txt" beside the
    component's CMakeLists.txt. A nested folder listed there ("Particle/Rule") is a layer of its
    own; a file belongs to the deepest listed folder that holds it. Returns one message per
    violation (none when the tree is clean): an include of a component (or outside target) the
    including component does not depend on, an include that points up the folder order and is not
    allowed, a folder missing from its component's order, a listed folder that does not exist, an
    allowance naming no file, and an allowance that no include uses any more.
*/
std::vector<std::string> check (const std::filesystem::path& sourceRoot, const Manifest& manifest);
} // namespace layering
