// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Graphics/Shader/ShaderSourceCode.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"
#include "Plugins/Standard/2dLayers/Isf/IsfRenderer.h"
#include "Plugins/Standard/2dLayers/Isf/IsfValues.h"

namespace vimor
{
/** The folder of the media directory that holds file; none for a file outside every media
    directory (imported images of such a file are refused). */
juce::File findMediaRootFolder (File* file);

/** Whether an ISF file can be shown as a generator (modifier false) or applied as a modifier
    (modifier true): its recorded type decides, and an "unknown" file is read once to find out. */
bool isIsfFileOfKind (const qel::Object& source, bool modifier);

/** Puts a new element of cls, pointing at the ISF file source, into the owned pointer target. */
bool convertIsfFile (const qel::Object& source, qel::Object& target, qel::Class* cls);

/**
    An element of base B showing an ISF shader file: the file's content gives the element its two
    sources, its credit and one dynamic variable per input, TIME and imported image, and an
    IsfRenderer renders the passes on the rendering side. Editing a source on the data service
    parses it again into the data file's content ("Compile custom ISF code").

    @code
    class IsfLayerGenerator : public IsfLoaderElement<ConfigurableResolutionLayerGenerator> { ... };
    generator.file.setFile (isfFile);   // sources, credit and properties follow the content
    @endcode

    Threads: content arrival and source edits are handled on the data service's thread, renderer
    set-up and rendering on the rendering service's thread.
*/
template <class B>
class IsfLoaderElement : public ElementWithCustomShaderDynamicVariables<FileLoaderElementWithFileContent<B, IsfFileContent>>
{
public:
    using Loader = FileLoaderElementWithFileContent<B, IsfFileContent>;
    using Base = ElementWithCustomShaderDynamicVariables<Loader>;

    /** Empty sources and credit, a renderer without passes (the concrete class declares and
        parents them). */
    IsfLoaderElement() = default;

    /** The content followed on the data service when there is one, else the loaded content. */
    IsfFileContent* getIsfContent()
    {
        if (auto* followed = this->fileContent.get())
            return followed;
        return this->getContent();
    }

    /** The two sources are left out of an export with the flag skipDefaults. */
    void saveVariable (qel::ObjectExporter& exporter, int index) const override
    {
        if (exporter.hasFlag (qel::ObjectExporter::skipDefaults))
            if (auto* variable = this->getVariable (index); variable == &fragmentShader || variable == &vertexShader)
                return;
        Base::saveVariable (exporter, index);
    }

    /** On the data service, an empty "dynamicVariables" keeps the variables already declared. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override
    {
        if (name == "dynamicVariables" && isDataServiceThread() && importer.getCurrentKind() == qel::State::Type::voidType && this->dynamicVariables.size() > 0)
            return true;
        return Base::loadVariable (importer, name);
    }

    /** Data service: new content fills the sources, the variables and credit; an edited source
        is parsed again. Rendering service: an edited source rebuilds the passes. Then the
        file loaders' handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        const bool source = child == &fragmentShader || child == &vertexShader;
        if (isDataServiceThread())
        {
            if (child == &this->fileContent || origin == &this->fileContent)
                takeNewContent();
            else if (source && ! updatingSources && this->fileContent.get() != nullptr && fragmentShader.getValue().isNotEmpty())
                compileEditedSources();
        }
        else if (source && isRenderingServiceThread())
        {
            // The rendering side holds a content object of its own, read from the file: the
            // edited texts reach it here.
            if (auto* loaded = this->getContent(); loaded != nullptr && fragmentShader.getValue().isNotEmpty() && (loaded->fragmentSourceCode.getValue() != fragmentShader.getValue() || loaded->vertexSourceCode.getValue() != vertexShader.getValue()))
                parseInto (*loaded);
            onContentChanged();
        }
        Base::childChanged (child, origin);
    }

    /** The current frame with a persistent pass; otherwise, events of earlier frames are reset and
        the version sums the variables, the element, the content pointer and the content. */
    std::int64_t computeContentVersion() override
    {
        auto* loaded = getIsfContent();
        if (loaded != nullptr && loaded->hasPersistentPass())
            return this->getFrameNumber();
        const int frame = IsfEvent::currentFrameNumber (*this);
        for (int i = 0; i < this->dynamicVariables.size(); ++i)
            if (auto* variable = this->dynamicVariables.get (i))
                if (auto* event = dynamic_cast<IsfEvent*> (variable->getValue()); event != nullptr && event->getTriggerFrame() != -1 && event->getTriggerFrame() < frame)
                {
                    event->changed();
                    event->setTriggerFrame (-1);
                }
        return this->dynamicVariables.getChangeStamp() + Element::computeContentVersion() + (std::int64_t) this->getContentPointer().getNumChanges() + (loaded != nullptr ? (std::int64_t) loaded->getNumChanges() : 166451);
    }

    /** The file loader's preload, then the passes are built. */
    bool preload() override
    {
        if (! Base::preload())
            return false;
        setupRenderer();
        return true;
    }

    /** Releases the passes, then the file loader's unload. */
    void unload() override
    {
        renderer.release();
        Base::unload();
    }

    /** Locally built elements declare their variables again; a preloaded element rebuilds its
        passes. */
    void onContentChanged() override
    {
        if (this->getContent() == nullptr)
            return;
        if (dynamic_cast<LocalElementObjectSpace*> (this->getSpace()) != nullptr)
            qel::updateDynamicVariables (this->dynamicVariables);
        if (this->isPreloaded())
            setupRenderer();
    }

    /** None: the variables come from the header, not from one shader's uniforms. */
    graphics::CustomShaderInterface* getCustomShaderInterface() override { return nullptr; }

    /** The native path of the fragment source. */
    juce::String getShaderSource() override { return getShaderSource (&fragmentShader); }

    /** The native path of the file for fragmentShader, with the extension vs for vertexShader;
        empty for any other variable. */
    juce::String getShaderSource (const qel::Object* variable)
    {
        const auto path = this->file.getAbsolutePath();
        if (variable == &fragmentShader)
            return path.getFullPathName();
        if (variable == &vertexShader)
            return path == juce::File() ? juce::String() : path.withFileExtension ("vs").getFullPathName();
        return {};
    }

    /** Builds the passes for the content, after releasing the previous ones. */
    void setupRenderer()
    {
        renderer.release();
        if (auto* content = getIsfContent())
            renderer.setup (this->getGraphicsContext(), content, &this->dynamicVariables);
    }

    /** Declares the content's properties (without the input image's when skipInputImage); none
        without content. */
    void declareFromContent (qel::DynamicVariableDeclarator& declarator, bool skipInputImage)
    {
        if (auto* content = getIsfContent())
            // The canvas is looked for from a child: the variables are placed on the element's.
            content->declareDynamicVariables (declarator, skipInputImage, &this->dynamicVariables, findMediaRootFolder (this->file.resolveFile (true).get()));
    }

    //==============================================================================
    /** The whole .fs text. */
    graphics::ShaderSourceCode fragmentShader;
    /** The vertex text. */
    graphics::ShaderSourceCode vertexShader;
    /** The file's CREDIT. */
    qel::StringObject credit;
    /** The passes and their settings. */
    IsfRenderer renderer;

private:
    void takeNewContent()
    {
        auto* content = this->fileContent.get();
        if (content != nullptr)
        {
            updatingSources = true;
            fragmentShader.setValue (content->fragmentSourceCode.getValue(), true);
            vertexShader.setValue (content->vertexSourceCode.getValue(), true);
            updatingSources = false;
        }
        qel::updateDynamicVariables (this->dynamicVariables);
        credit.setValue (content != nullptr ? content->credit.getValue() : juce::String(), true);
    }

    /** Parses the edited sources into the file's content; on success the properties and credit
        follow the new header, as they follow new content. */
    void compileEditedSources()
    {
        auto* content = this->fileContent.get();
        updatingSources = true;
        auto* context = qel::getExecutionContext();
        context->beginSection ("Compile custom ISF code");
        if (parseInto (*content))
        {
            qel::updateDynamicVariables (this->dynamicVariables);
            credit.setValue (content->credit.getValue(), true);
        }
        context->endSection();
        updatingSources = false;
    }

    /** Parses the two sources into content; false (the error reported) when they do not parse. */
    bool parseInto (IsfFileContent& content)
    {
        juce::String message;
        auto* context = qel::getExecutionContext();
        if (! content.parse ("Custom ISF Code", fragmentShader.getValue(), vertexShader.getValue(), message))
        {
            if (message.isNotEmpty())
                context->error (message);
            return false;
        }
        if (message.isNotEmpty())
            context->warning (message);
        return true;
    }

    bool updatingSources = false;
};

} // namespace vimor
