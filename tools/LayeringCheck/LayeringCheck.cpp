// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layering
{
namespace
{
// A file that cannot be opened reads as empty, so it yields no lines and no error of its own.
std::string readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The carriage return is stripped because files are read in binary mode, where std::getline leaves
// it at the end of a line that ends in CR LF.
std::string trim (const std::string& s)
{
    const auto begin = s.find_first_not_of (" \t\r");
    // Without this exit, a blank line would pass npos to substr, which throws.
    if (begin == std::string::npos)
        return {};
    return s.substr (begin, s.find_last_not_of (" \t\r") - begin + 1);
}

// Runs of blanks count as one separator and no word is empty. A line that is not blank after trim
// therefore has at least one word, which is why the parsers can read w[0] without a check.
std::vector<std::string> words (const std::string& line)
{
    std::istringstream in (line);
    std::vector<std::string> result;
    for (std::string w; in >> w;)
        result.push_back (w);
    return result;
}

// A text shorter than the prefix compares unequal, so it needs no length check.
bool startsWith (const std::string& s, const std::string& prefix)
{
    return s.compare (0, prefix.size(), prefix) == 0;
}

// "*" matches any run of characters within one path segment.
bool matches (const char* pattern, const char* text)
{
    for (; *pattern != 0; ++pattern, ++text)
    {
        if (*pattern == '*')
        {
            // Tries the rest of the pattern after an empty run, then after ever longer ones. For
            // "*.h" against "A.h", the empty run fails on "A" and the run "A" lets ".h" match.
            for (const char* t = text;; ++t)
            {
                if (matches (pattern + 1, t))
                    return true;
                if (*t == 0 || *t == '/')
                    return false;
            }
        }
        // When the text runs out first, its closing zero differs from the pattern character, so
        // the loop never steps past the end.
        if (*pattern != *text)
            return false;
    }
    // The whole text must be used up: "Rule" does not match "Rule/A.h".
    return *text == 0;
}

// One "allow" line. Both sides are patterns relative to the component's folder, and used records
// that an include needed the line or that it has already been reported.
struct Allowance
{
    std::string from, to;
    int line = 0;
    bool used = false;
};

// The contents of one Layers.txt. The order of folders is the layering, lowest first, and
// folderLines runs parallel to it to give messages their line numbers.
struct Layers
{
    fs::path file;
    std::vector<std::string> folders;
    std::vector<int> folderLines;
    std::vector<Allowance> allowances;

    // The position doubles as the height of the layer, so callers compare two results to see which
    // folder is above; -1 means not listed.
    int indexOf (const std::string& folder) const
    {
        auto it = std::find (folders.begin(), folders.end(), folder);
        return it == folders.end() ? -1 : (int) (it - folders.begin());
    }
};

// A line that cannot be used adds an error and is skipped, so one pass reports all of them and the
// valid lines still count.
Layers readLayers (const fs::path& file, const std::string& shownName, std::vector<std::string>& errors)
{
    Layers layers;
    layers.file = file;
    std::istringstream in (readFile (file));
    int number = 0;
    for (std::string line; std::getline (in, line);)
    {
        // Counted before blank lines are skipped, so that messages give the line number an editor
        // shows.
        ++number;
        line = trim (line.substr (0, line.find ('#')));
        if (line.empty())
            continue;
        const auto w = words (line);
        if (w[0] == "allow")
        {
            // The arrow must stand as a word of its own, which makes exactly four words.
            if (w.size() != 4 || w[2] != "->")
                errors.push_back (shownName + ":" + std::to_string (number) + ": expected \"allow <file> -> <header>\"");
            else
                layers.allowances.push_back ({ w[1], w[3], number });
        }
        else if (w.size() != 1)
            errors.push_back (shownName + ":" + std::to_string (number) + ": expected one folder name per line");
        else if (layers.indexOf (w[0]) >= 0)
            errors.push_back (shownName + ":" + std::to_string (number) + ": folder " + w[0] + " is listed twice");
        else
        {
            // Both lists must grow together, or messages would name the wrong line.
            layers.folders.push_back (w[0]);
            layers.folderLines.push_back (number);
        }
    }
    return layers;
}

// The first folder of a path relative to its component, or "." for the component's own folder.
std::string firstFolderOf (const std::string& relative)
{
    const auto slash = relative.find ('/');
    return slash == std::string::npos ? std::string (".") : relative.substr (0, slash);
}

// The listed folder a path relative to its component belongs to: the deepest listed folder that
// holds it ("Particle/Rule" before "Particle"), "." for the component's own folder, or its first
// folder when none is listed.
std::string folderOf (const Layers& layers, const std::string& relative)
{
    // Cuts at the last slash first and moves left: "Particle/Rule/X/A.h" tries "Particle/Rule/X",
    // then "Particle/Rule", then "Particle". The test for slash > 0 keeps slash - 1 from wrapping
    // round.
    for (auto slash = relative.rfind ('/'); slash != std::string::npos && slash > 0; slash = relative.rfind ('/', slash - 1))
        if (const auto folder = relative.substr (0, slash); layers.indexOf (folder) >= 0)
            return folder;
    return firstFolderOf (relative);
}

bool isSource (const fs::path& path)
{
    const auto e = path.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".c" || e == ".inl";
}

struct Include
{
    int line;
    bool angle;
    std::string path;
};

// Looks at lines only and evaluates no conditions, so an include in an inactive #if branch counts
// too.
std::vector<Include> readIncludes (const fs::path& file)
{
    std::vector<Include> result;
    std::istringstream in (readFile (file));
    int number = 0;
    for (std::string line; std::getline (in, line);)
    {
        ++number;
        auto s = trim (line);
        if (s.empty() || s[0] != '#')
            continue;
        s = trim (s.substr (1));
        if (! startsWith (s, "include"))
            continue;
        // 7 is the length of "include". An include whose argument is a macro starts with neither
        // delimiter and is skipped by the next test.
        s = trim (s.substr (7));
        if (s.empty() || (s[0] != '"' && s[0] != '<'))
            continue;
        const char close = s[0] == '"' ? '"' : '>';
        // The search starts after the opening delimiter, which for quotes is the same character.
        // In "A/B.h" with its quotes the closing one is at 6, so five characters from 1 on are the
        // path.
        const auto end = s.find (close, 1);
        if (end != std::string::npos)
            result.push_back ({ number, s[0] == '<', s.substr (1, end - 1) });
    }
    return result;
}
} // namespace

// Reads "component" and "external" lines. Anything else becomes an error, and reading goes on with
// the next line.
Manifest Manifest::parse (const std::string& text, std::vector<std::string>& errors)
{
    Manifest manifest;
    std::istringstream in (text);
    int number = 0;
    for (std::string line; std::getline (in, line);)
    {
        ++number;
        line = trim (line.substr (0, line.find ('#')));
        if (line.empty())
            continue;
        const auto w = words (line);
        // Three words are the minimum, and w.begin() + 3 is then the end of the list: a component
        // without dependencies gets an empty vector.
        if (w[0] == "component" && w.size() >= 3)
            manifest.components.push_back ({ w[1], w[2], std::vector<std::string> (w.begin() + 3, w.end()) });
        else if (w[0] == "external" && w.size() == 3)
            manifest.externalPrefixes[w[1]] = w[2];
        else
            errors.push_back ("manifest line " + std::to_string (number) + ": cannot read \"" + line + "\"");
    }
    return manifest;
}

// Gathers reachable targets, layer files and source files first, then checks each include, and
// reports unused allowances last. All problems go into the result, so an empty one means that none
// was found.
std::vector<std::string> check (const fs::path& sourceRoot, const Manifest& manifest)
{
    std::vector<std::string> errors;

    // Every target each component may reach: its own and those it links, directly or not.
    std::map<std::string, const Manifest::Component*> byTarget;
    for (auto& c : manifest.components)
        byTarget[c.target] = &c;
    std::map<std::string, std::set<std::string>> reachable;
    for (auto& c : manifest.components)
    {
        auto& seen = reachable[c.target];
        // Starting from the component's own target makes it reachable from itself.
        std::vector<std::string> pending { c.target };
        while (! pending.empty())
        {
            auto t = pending.back();
            pending.pop_back();
            // A target seen before is not expanded again, which also ends the walk when
            // dependencies form a circle.
            if (! seen.insert (t).second)
                continue;
            // A dependency that is no component of the manifest stays in the set, so external
            // targets can be looked up there, but it leads no further.
            if (auto it = byTarget.find (t); it != byTarget.end())
                pending.insert (pending.end(), it->second->dependencies.begin(), it->second->dependencies.end());
        }
    }

    // The component holding a path relative to src/ (the deepest folder that is a prefix of it).
    auto componentOf = [&manifest] (const std::string& relative) -> const Manifest::Component* {
        const Manifest::Component* best = nullptr;
        // The added slash keeps a folder "Core" from claiming "CoreTools/A.h".
        for (auto& c : manifest.components)
            if (startsWith (relative, c.folder + "/") && (best == nullptr || c.folder.size() > best->folder.size()))
                best = &c;
        return best;
    };

    std::map<std::string, Layers> layersOf;
    for (auto& c : manifest.components)
    {
        const auto file = sourceRoot / c.folder / "Layers.txt";
        if (fs::exists (file))
            layersOf[c.folder] = readLayers (file, c.folder + "/Layers.txt", errors);
    }

    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator (sourceRoot))
        if (entry.is_regular_file() && isSource (entry.path()))
            files.push_back (entry.path());
    // Directory iteration has no fixed order; sorting keeps the messages in the same order from
    // run to run.
    std::sort (files.begin(), files.end());

    // What each component holds, relative to its folder: its source files and the folders above them.
    std::map<std::string, std::set<std::string>> entriesOf;
    for (auto& file : files)
    {
        // generic_string separates folders with "/" on each platform, which the prefix tests and
        // slash searches rely on.
        const auto relative = fs::relative (file, sourceRoot).generic_string();
        if (const auto* component = componentOf (relative))
        {
            auto& entries = entriesOf[component->folder];
            const auto inComponent = relative.substr (component->folder.size() + 1);
            entries.insert (inComponent);
            // For "Rule/Sub/A.h" this adds "Rule" and "Rule/Sub", so an allowance may name a
            // folder as well as a file.
            for (auto slash = inComponent.find ('/'); slash != std::string::npos; slash = inComponent.find ('/', slash + 1))
                entries.insert (inComponent.substr (0, slash));
        }
    }

    // A listed folder must exist, and an allowance must name files that exist: a misspelt line
    // would otherwise check nothing.
    for (auto& [componentFolder, layers] : layersOf)
    {
        const auto shownName = componentFolder + "/Layers.txt:";
        for (size_t i = 0; i < layers.folders.size(); ++i)
            if (layers.folders[i] != "." && ! fs::is_directory (sourceRoot / componentFolder / layers.folders[i]))
                errors.push_back (shownName + std::to_string (layers.folderLines[i]) + ": " + layers.folders[i] + " matches no folder of " + componentFolder);

        const auto& entries = entriesOf[componentFolder];
        auto namesSomething = [&entries] (const std::string& pattern) {
            return std::any_of (entries.begin(), entries.end(), [&pattern] (const std::string& e) { return matches (pattern.c_str(), e.c_str()); });
        };
        for (auto& a : layers.allowances)
            for (auto* side : { &a.from, &a.to })
                if (! a.used && ! namesSomething (*side))
                {
                    errors.push_back (shownName + std::to_string (a.line) + ": \"allow " + a.from + " -> " + a.to + "\" names no file or folder of " + componentFolder + ": " + *side);
                    a.used = true; // reported once, not again as unused
                }
    }

    // Holds both component folders and "component/folder" names, so a problem with a folder is
    // reported once and not for each file in it.
    std::set<std::string> reportedFolders;
    for (auto& file : files)
    {
        const auto relative = fs::relative (file, sourceRoot).generic_string();
        const auto* component = componentOf (relative);
        if (component == nullptr)
            continue;
        const auto inComponent = relative.substr (component->folder.size() + 1);
        auto layersIt = layersOf.find (component->folder);
        Layers* layers = layersIt != layersOf.end() ? &layersIt->second : nullptr;
        const auto folder = layers != nullptr ? folderOf (*layers, inComponent) : firstFolderOf (inComponent);

        // A component whose source files all lie directly in its folder needs no Layers.txt.
        if (layers == nullptr && folder != ".")
        {
            if (reportedFolders.insert (component->folder).second)
                errors.push_back (component->folder + " has sub-folders but no Layers.txt listing them from the bottom up");
        }
        else if (layers != nullptr && layers->indexOf (folder) < 0 && reportedFolders.insert (component->folder + "/" + folder).second)
            errors.push_back (component->folder + "/" + folder + " is not listed in " + component->folder + "/Layers.txt: add it at its place in the order");

        const auto& canReach = reachable[component->target];
        for (auto& include : readIncludes (file))
        {
            const auto where = relative + ":" + std::to_string (include.line) + ": ";
            if (include.angle)
            {
                // Only headers with a prefix known to the manifest are checked; one that matches
                // none, such as a standard header, passes.
                for (auto& [prefix, target] : manifest.externalPrefixes)
                    if (startsWith (include.path, prefix) && canReach.count (target) == 0)
                        errors.push_back (where + "includes <" + include.path + "> but " + component->target + " does not link " + target);
                continue;
            }

            auto includedPath = include.path;
            // A quoted include is looked up next to the including file first, and otherwise taken
            // as relative to the source root. From "Sim/Rule/A.h", "../B.h" becomes "Sim/B.h" if
            // that file exists.
            if (fs::exists (file.parent_path() / include.path))
                includedPath = fs::relative (file.parent_path() / include.path, sourceRoot).lexically_normal().generic_string();
            const auto* target = componentOf (includedPath);
            if (target == nullptr)
                continue;
            // Between components only the dependency counts; the layers order folders within one
            // component.
            if (target != component)
            {
                if (canReach.count (target->target) == 0)
                    errors.push_back (where + "includes " + includedPath + " but " + component->target + " does not depend on " + target->target);
                continue;
            }
            if (layers == nullptr)
                continue;

            const auto includedInComponent = includedPath.substr (component->folder.size() + 1);
            const int from = layers->indexOf (folder);
            const int to = layers->indexOf (folderOf (*layers, includedInComponent));
            // Includes within a layer or down to a lower one are fine: from 2 to 0 passes, from 0
            // to 2 needs an allowance.
            if (from < 0 || to < 0 || to <= from)
                continue;

            bool allowed = false;
            // The loop does not stop at the first match, so each allowance that covers this
            // include is marked as used and none of them is reported later as needless.
            for (auto& a : layers->allowances)
                if (matches (a.from.c_str(), inComponent.c_str()) && matches (a.to.c_str(), includedInComponent.c_str()))
                    allowed = a.used = true;
            if (! allowed)
                errors.push_back (where + "includes " + includedPath + ", which is above it: " + folder + " is below " + layers->folders[(size_t) to] + " in " + component->folder + "/Layers.txt");
        }
    }

    // This must come after all includes were read, since only they mark allowances as used. An
    // allowance for an include that does not go upwards is never marked and ends up here.
    for (auto& [folder, layers] : layersOf)
        for (auto& a : layers.allowances)
            if (! a.used)
                errors.push_back (folder + "/Layers.txt:" + std::to_string (a.line) + ": no include needs \"allow " + a.from + " -> " + a.to + "\" any more: remove it");

    return errors;
}
} // namespace layering
