// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A value path: a source, whose modifiers transform its value once per target, and targets that
    run it through their own modifiers and apply it. A link is inert until its source flags it;
    its link bank then evaluates it once in that frame's update (update) and clears the flag.

    @code
    link.source.set (midiSource, true);
    link.targets.append (parameterTarget, true);
    // a control message reaches the source, which flags the link; then, in the bank's postUpdate:
    link.update (frame);
    @endcode
*/
class Link : public Element, public LinkHost
{
    QEL_OBJECT (Link, Element)

public:
    /** Declares source and targets. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No source, no targets. */
    Link();
    /** Deletes the source and the targets. */
    ~Link() override;

    /** When the source has a value for frame, sends it to the targets and clears the changed
        flag; a source without a value leaves the flag set. */
    void update (FrameInformation& frame);

    /** The source's friendly name; "<Link with no source>" without a source. */
    juce::String getDefaultLabel() const override;
    /** Opaque RGB 219, 119, 219. */
    std::uint32_t getDisplayColour() const override;
    /** source, the source's own dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Legacy variables: "target" is appended to targets, "actions" goes to the source's
        loadVariable (false without a source); other names load as for an element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's check; "Missing source in link" without a source; else checkTargets with the
        source's output class. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Where the value comes from. */
    qel::OwnedPointer<LinkSource> source;
    /** Where the value goes, in order. */
    qel::OwnedVector<LinkTarget> targets;

private:
    RealLinkPath realPath;
};

// Inline: a bank calls it for each flagged link at every frame.
inline void Link::update (FrameInformation& frame)
{
    auto* s = source.get();
    if (s == nullptr)
        return;
    if (auto* value = s->getValue (frame))
    {
        if (! realPath.send (*value, *s, targets))
            sendToTargets (*value, *s, targets);
        setLinkChanged (false);
    }
}

} // namespace vimor
