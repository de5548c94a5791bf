// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/SvgFileFormat.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/ToolkitParserInput.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace vimor
{
namespace
{
/** Removes every image element (the toolkit would read the file an image links to, and images
    add nothing to the outlines) and ends every path's data with a character that is neither a
    number nor a command: the toolkit's path reader steps past the end of data that ends inside a
    horizontal or vertical line command ("M0 0 H 3 "), and skips such a character instead. */
void prepareForConversion (juce::XmlElement& root)
{
    std::vector<juce::XmlElement*> pending { &root };
    while (! pending.empty())
    {
        auto* element = pending.back();
        pending.pop_back();
        for (auto* child = element->getFirstChildElement(); child != nullptr;)
        {
            auto* next = child->getNextElement();
            if (child->hasTagNameIgnoringNamespace ("image"))
            {
                element->removeChildElement (child, true);
            }
            else
            {
                if (child->hasTagNameIgnoringNamespace ("path") && child->hasAttribute ("d"))
                    child->setAttribute ("d", child->getStringAttribute ("d") + " !");
                pending.push_back (child);
            }
            child = next;
        }
    }
}

/** The text without the processing instructions that follow the first element's start (comments
    and character data kept as they are). Inside an element, the toolkit's parser loops forever
    on one followed by text. */
juce::String withoutInnerProcessingInstructions (const juce::String& text)
{
    const auto start = text.getCharPointer();
    auto p = start;
    bool inElement = false;
    juce::String result;
    auto copiedUpTo = start;
    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        // Comments and character data end at their own markers.
        const auto skipPast = [&p] (const char* opening, const char* closing) {
            if (juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (opening), (int) std::strlen (opening)) != 0)
                return false;
            const auto end = p.indexOf (juce::CharPointer_ASCII (closing));
            if (end < 0)
                p = p.findTerminatingNull();
            else
                p += end + (int) std::strlen (closing);
            return true;
        };
        if (skipPast ("<!--", "-->") || skipPast ("<![CDATA[", "]]>"))
            continue;
        if (p[1] == '?' && inElement)
        {
            const auto end = p.indexOf (juce::CharPointer_ASCII ("?>"));
            if (end < 0)
                break;
            result += juce::String (copiedUpTo, p);
            p += end + 2;
            copiedUpTo = p;
            continue;
        }
        inElement = inElement || (p[1] != '?' && p[1] != '!');
        ++p;
    }
    if (copiedUpTo == start)
        return text;
    return result + juce::String (copiedUpTo);
}
} // namespace

juce::String SvgFileFormat::getFormatName() const
{
    return "Juce Svg loader";
}

const char* const* SvgFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "svg", nullptr };
    return extensions;
}

bool SvgFileFormat::canLoad (FileLoadContext& context) const
{
    return context.nativeFile.exists();
}

qel::Object* SvgFileFormat::loadFileContent (FileLoadContext& context) const
{
    // An unreadable file gives empty text, which the parser reports.
    juce::String error;
    auto* content = readSvgText (context.nativeFile.loadFileAsString(), error);
    if (content == nullptr)
        context.getExecutionContext().error (context.fileName + ": " + error);
    return content;
}

SvgContent* SvgFileFormat::readSvgText (const juce::String& text, juce::String& error)
{
    // The check reads what the parser will read. The parser and the drawing reader both recurse
    // once per level of elements.
    const auto prepared = withoutInnerProcessingInstructions (text);
    if (const auto found = ToolkitParserInput::checkXml (prepared, maximumElementDepth); ! found.isSafe())
    {
        error = found.reason;
        return nullptr;
    }
    // Without an input source the parser resolves no external DTD or entity.
    juce::XmlDocument document (prepared);
    auto xml = document.getDocumentElement();
    if (xml == nullptr)
    {
        // The parser stays silent on text without any element.
        error = document.getLastParseError().isNotEmpty() ? document.getLastParseError() : juce::String ("not an XML document");
        return nullptr;
    }
    prepareForConversion (*xml);

    const ToolkitLock lock;
    std::unique_ptr<juce::Drawable> drawing = juce::Drawable::createFromSVG (*xml);
    xml.reset();
    if (drawing == nullptr)
    {
        error = "xml data cannot be converted to SVG";
        return nullptr;
    }
    auto content = std::make_unique<SvgContent>();
    content->addDrawable (drawing.get());
    return content.release();
}

} // namespace vimor
