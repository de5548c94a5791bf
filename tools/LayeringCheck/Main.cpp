// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Checks the includes of src/ against the component dependencies and folder orders.
//   LayeringCheck --source <src folder> --manifest <file written by the build>
#include "LayeringCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Collects the messages of the manifest parse and of the layer check in one list, prints them to
// the error stream and turns the list into an exit code. A manifest line that cannot be read
// therefore fails the run even when the includes are in order. The code is 0 for an empty list, 1
// for messages, and 2 when an option is missing or the manifest cannot be opened.
int main (int argc, char** argv)
{
    std::string source, manifestFile;
    // Options come in pairs, so a last option without its value is never read.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--source")
            source = argv[i + 1];
        else if (option == "--manifest")
            manifestFile = argv[i + 1];
    }
    if (source.empty() || manifestFile.empty())
    {
        std::cerr << "usage: LayeringCheck --source <src folder> --manifest <component manifest>\n";
        return 2;
    }

    std::ifstream in (manifestFile);
    if (! in)
    {
        std::cerr << "LayeringCheck: cannot read " << manifestFile << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::vector<std::string> errors;
    const auto manifest = layering::Manifest::parse (text.str(), errors);
    for (auto& e : layering::check (source, manifest))
        errors.push_back (e);

    for (auto& e : errors)
        std::cerr << e << "\n";
    if (! errors.empty())
    {
        std::cerr << errors.size() << " layering problem(s)\n";
        return 1;
    }
    std::cout << "Includes follow the component dependencies and folder orders\n";
    return 0;
}
