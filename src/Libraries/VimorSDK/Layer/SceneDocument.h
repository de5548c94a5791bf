// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace vimor
{
/** One scene target of a saved scene: the target, its name and its resolution. */
class SceneTargetInformation : public qel::Object
{
    QEL_OBJECT (SceneTargetInformation, qel::Object)

public:
    /** Declares target, label and resolution. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target, empty label, 0x0. */
    SceneTargetInformation();

    /** Legacy "videoTarget" and "processor" are ignored; "area" is the target. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The target. */
    SceneTargetWeakPointer target;
    /** The target's name. */
    qel::StringObject label;
    /** The target's canvas resolution, truncated. */
    qel::PixelSize resolution;
};

/** How one target of an imported scene is replaced: error and warnings are filled by whoever
    prepares the mappings. */
class SceneImportMapping : public qel::Object
{
    QEL_OBJECT (SceneImportMapping, qel::Object)

public:
    /** Declares sourceTarget, label, localTarget, error and warnings. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty. */
    SceneImportMapping();

    /** The target of the imported scene. */
    SceneTargetWeakPointer sourceTarget;
    /** What the mapping is shown as. */
    qel::StringObject label;
    /** The target that replaces it. */
    SceneTargetWeakPointer localTarget;
    /** Why the mapping cannot apply. */
    qel::StringObject error;
    /** What the user should know about it. */
    qel::StringVector warnings;
};

/** The options of a scene import: its target mappings. */
class SceneDocumentImportOptions : public qel::Object
{
    QEL_OBJECT (SceneDocumentImportOptions, qel::Object)

public:
    /** Declares mappings. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No mappings. */
    SceneDocumentImportOptions();

    /** Points every single-layer renderer below content aimed at a mapping's sourceTarget at its
        localTarget (when it differs), reporting "Replacing target <old> by <new>" to context. */
    void applyTo (qel::Object& content, qel::ExecutionContext& context) const;

    /** The replacements. */
    qel::OwnedVector<SceneImportMapping> mappings;
};

/**
    The document of a scene (a ".scene" file). Each save first records the scene targets the
    scene draws into as "targets", so that an import elsewhere can map them onto local targets;
    loading reads nothing back from them.
*/
class SceneDocument : public Document
{
    QEL_OBJECT (SceneDocument, Document)

public:
    /** Declares targets. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty document (the class's factory). */
    SceneDocument();
    /** A document for nativePath. */
    explicit SceneDocument (const juce::File& nativePath);

    /** Rebuilds targets from the content's scene targets (active or not): one entry each, with
        the target, its name and its resolution truncated. Nothing when the content is no
        renderable. */
    void refreshTargets();

    /** Refreshes targets and writes them as the entry "targets". */
    void saveExtraContent (qel::ObjectExporter& exporter) const override;
    /** "targets" is accepted and not read; other names as for any document. */
    bool loadExtraVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The scene targets of the last save. */
    qel::OwnedVector<SceneTargetInformation> targets;
};

} // namespace vimor
