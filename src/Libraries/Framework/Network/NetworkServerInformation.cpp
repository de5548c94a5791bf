// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkServerInformation.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Startup/Program.h"

namespace qel
{
NetworkServerInformation::NetworkServerInformation() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

void NetworkServerInformation::declareVariables (DeclarationContext& c)
{
    // The strings are the declared type and name of each variable. address is declared like the
    // others, although updateFromProgram never sets it.
    c.variable (&NetworkServerInformation::address, "NetworkAddress", "address");
    c.variable (&NetworkServerInformation::hostName, "HostIdentifier", "hostName");
    c.variable (&NetworkServerInformation::softwareVersion, "SoftwareVersion", "softwareVersion");
    c.variable (&NetworkServerInformation::preciseTimeSinceStartup, "Seconds", "preciseTimeSinceStartup");
}

void NetworkServerInformation::updateFromProgram()
{
    // Converts milliseconds to seconds: a counter of 12500 gives 12.5. The counter is not a time
    // of day.
    preciseTimeSinceStartup.setValue (juce::Time::getMillisecondCounterHiRes() / 1000.0, true);
    // Copies from the program into this object; without a program, softwareVersion keeps its
    // earlier value.
    if (auto* program = getProgram())
        program->getSoftwareVersion().copyTo (softwareVersion);
    hostName.setValue (juce::SystemStats::getComputerName(), true);
}

} // namespace qel
