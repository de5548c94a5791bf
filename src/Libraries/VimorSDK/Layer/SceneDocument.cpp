// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/SceneDocument.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <functional>

namespace vimor
{
// Keeps a list of the scene targets a scene draws into alongside its saved document, and swaps
// those targets for local ones when a scene is imported. On save, saveExtraContent calls
// refreshTargets, which collects the targets from the content and rewrites the entries before they
// are exported; on load, the saved list is accepted but skipped. Import is a separate path:
// applyTo walks the content and redirects its layer renderers according to the mappings it holds,
// without consulting the document's list.
void SceneTargetInformation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SceneTargetInformation::target, "SceneTargetWeakPointer", "target");
    c.variable (&SceneTargetInformation::label, "String", "label");
    c.variable (&SceneTargetInformation::resolution, "PixelSize", "resolution");
}

SceneTargetInformation::SceneTargetInformation() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// Returning true for the two legacy names without touching the importer reports them as handled,
// so an older state still loads.
bool SceneTargetInformation::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "videoTarget" || name == "processor")
        return true;
    // The old name is only redirected: the value goes through the declared "target" variable, so
    // both spellings fill the same member.
    if (name == "area")
        return Object::loadVariable (importer, "target");
    return Object::loadVariable (importer, name);
}

//==============================================================================
void SceneImportMapping::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SceneImportMapping::sourceTarget, "SceneTargetWeakPointer", "sourceTarget");
    c.variable (&SceneImportMapping::label, "String", "label");
    c.variable (&SceneImportMapping::localTarget, "SceneTargetWeakPointer", "localTarget");
    c.readOnlyVariable (&SceneImportMapping::error, "String", "error");
    c.readOnlyVariable (&SceneImportMapping::warnings, "StringVector", "warnings");
}

SceneImportMapping::SceneImportMapping() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SceneDocumentImportOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SceneDocumentImportOptions::mappings, "OwnedVector(SceneImportMapping)", "mappings");
}

SceneDocumentImportOptions::SceneDocumentImportOptions()
{
    qel::parentDeclaredMembers (*this);
}

// Recursion follows owned pointers and owned vectors only. Objects that are merely referred to,
// such as the targets themselves, are not entered, so the walk stays within what content owns.
void SceneDocumentImportOptions::applyTo (qel::Object& content, qel::ExecutionContext& context) const
{
    std::function<void (qel::Object&)> visit = [&] (qel::Object& object) {
        if (auto* renderer = dynamic_cast<SingleLayerRenderer*> (&object))
        {
            // Read once, before the mappings are tried, and the loop stops at the first match, so
            // replacements never chain: with mappings A to B and B to C, a renderer aimed at A
            // ends at B. When two mappings share a source, the earlier one wins.
            auto* current = renderer->target.get();
            for (auto* element : mappings.getElements())
            {
                auto* mapping = dynamic_cast<SceneImportMapping*> (element);
                // The null test on current keeps a renderer without a target from matching a
                // mapping whose sourceTarget is unset, since both would read as null.
                if (mapping == nullptr || current == nullptr || mapping->sourceTarget.get() != current)
                    continue;
                // May be null: a mapping without a local target clears the renderer's target, and
                // the reported message then ends in an empty name.
                auto* replacement = mapping->localTarget.get();
                if (replacement != current)
                {
                    context.information ("Replacing target " + current->getFriendlyName() + " by " + (replacement != nullptr ? replacement->getFriendlyName() : juce::String()));
                    renderer->target.set (replacement, true);
                }
                break;
            }
        }
        // The renderer's own variables are walked too, so renderers nested below another one are
        // also reached.
        for (int i = 0; i < object.getNumVariables(); ++i)
            if (auto* variable = object.getVariable (i))
            {
                if (auto* owned = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
                {
                    if (auto* pointee = owned->get())
                        visit (*pointee);
                }
                else if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (variable))
                {
                    for (auto* child : vector->getElements())
                        if (child != nullptr)
                            visit (*child);
                }
            }
    };
    visit (content);
}

//==============================================================================
void SceneDocument::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SceneDocument::targets, "OwnedVector(SceneTargetInformation)", "targets");
}

SceneDocument::SceneDocument()
{
    qel::parentDeclaredMembers (*this);
    // The content pointer takes its class from the document class's fileContent.
    if (auto* cls = findOwnClass())
        setClass (cls);
}

SceneDocument::SceneDocument (const juce::File& nativePath) : Document (nativePath, qel::findClassByName ("Scene"))
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("SceneDocument"))
        setClass (cls);
}

// Entries are reused by position, not matched to their previous target, so a pointer to an entry
// may describe another target after a refresh. The set is ordered by address, so the order of
// entries says nothing about drawing order and can differ between runs.
void SceneDocument::refreshTargets()
{
    auto* renderable = dynamic_cast<Renderable*> (content.get());
    if (renderable == nullptr)
        return;
    SceneTargetSet set;
    renderable->collectSceneTargets (set, false);
    const int count = (int) set.size();
    // Trimming or growing first gives the list exactly one entry per target, which the index in
    // the loop below relies on.
    while (targets.size() > count)
        targets.removeLast (true);
    while (targets.size() < count)
        targets.append (new SceneTargetInformation(), true);

    int index = 0;
    for (auto* target : set)
    {
        // The index advances even when the cast fails, which keeps later targets aligned with
        // their entries.
        auto* entry = dynamic_cast<SceneTargetInformation*> (targets.getElement (index++));
        if (entry == nullptr)
            continue;
        entry->target.setSceneTarget (target);
        juce::String name;
        entry->label.setValue (target->getTargetName (name), true);
        const auto resolution = target->getResolution();
        // Fractions are cut off and anything not above zero becomes 0: 1920.7 by -1 is stored as
        // 1920 by 0.
        for (auto [variableName, value] : { std::pair<const char*, float> { "width", resolution.x }, { "height", resolution.y } })
            if (auto* component = dynamic_cast<qel::Integer*> (entry->resolution.getVariableByName (variableName)))
                component->setValue (value > 0.0f ? (int) value : 0, true);
    }
}

// Although const, saving changes the document, because the entries are rebuilt just before the
// export. When the content is no renderable, the refresh leaves them alone and the existing
// entries are written.
void SceneDocument::saveExtraContent (qel::ObjectExporter& exporter) const
{
    auto* self = const_cast<SceneDocument*> (this);
    self->refreshTargets();
    exporter.exportVariable ("targets", targets);
}

bool SceneDocument::loadExtraVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The list is derived from the content, so the saved copy is not needed here; targets keeps
    // its current entries until the next refresh.
    if (name == "targets")
        return true;
    return Document::loadExtraVariable (importer, name);
}

} // namespace vimor
