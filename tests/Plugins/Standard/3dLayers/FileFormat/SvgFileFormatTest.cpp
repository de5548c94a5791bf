// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SVG reader: outlines of small drawings written by the test, its error texts, the files a
// document names but must not reach, and every scalable Adwaita icon against python3-svgelements.
#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgFileFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <memory>

namespace svgFileFormatTest
{
/** The tight bounds of a path (curves flattened finely) and its number of sub-paths. */
struct Outline
{
    // All zeros for a path without a segment, since outlineOf then builds it from corners that
    // were never moved from 0.
    juce::Rectangle<float> bounds;
    int subPaths = 0;
};

// Walks the path twice: over its raw elements to count the sub-paths, then over flattened segments
// for the extent. The control points of a curve can lie outside the curve, so bounds taken from
// the raw elements could come out too large.
Outline outlineOf (const juce::Path& path)
{
    Outline outline;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++outline.subPaths;
    // Makes the first point replace the zeros below instead of being compared with them; a drawing
    // lying wholly at x > 0 would otherwise keep 0 as its left edge.
    bool first = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The flattening tolerance of 0.01 stays below the 0.02 by which the shape cases may miss
    // their expected edges.
    for (juce::PathFlatteningIterator it (path, {}, 0.01f); it.next();)
        for (const auto& [x, y] : { std::pair { it.x1, it.y1 }, std::pair { it.x2, it.y2 } })
        {
            x0 = first ? x : std::min (x0, x), y0 = first ? y : std::min (y0, y);
            x1 = first ? x : std::max (x1, x), y1 = first ? y : std::max (y1, y);
            first = false;
        }
    // The rectangle takes a width and a height, hence the differences.
    outline.bounds = { x0, y0, x1 - x0, y1 - y0 };
    return outline;
}

// GoogleTest builds a new fixture for each test, so no test sees the files another one wrote. The
// helpers hand back both the content and the reports, because the tests check the two together.
class SvgFileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** Reads file as the data service would: the content (or null) and the reports. */
    std::unique_ptr<vimor::SvgContent> read (const juce::File& file, juce::String& reports) const
    {
        // The load context is given both the file object and the address of the execution context,
        // so the three locals have to live until loadFileContent has returned.
        vimor::SvgFile svgFile (file);
        qel::ToStringExecutionContext context (&reports);
        vimor::FileLoadContext load (svgFile, &context);
        // Null when the format returns null and also when it returns content of another class. The
        // caller owns the result.
        return std::unique_ptr<vimor::SvgContent> (dynamic_cast<vimor::SvgContent*> (format.loadFileContent (load)));
    }

    /** Reads the text written to a file named name. */
    std::unique_ptr<vimor::SvgContent> readText (const juce::String& name, const juce::String& text, juce::String& reports) const
    {
        // Goes through a real file, so that text written by a test takes the same way in as an
        // icon or a fuzz seed.
        return read (folders.file (name, text), reports);
    }

    // Shared by all reads of a test, including the one that AnImageLinkIsNeverOpened runs on a
    // second thread.
    const vimor::SvgFileFormat format;
    fileTestSupport::TemporaryFolder folders;
};

// Every case has to load without a report. Its sub-path count shows that no shape was dropped or
// added, its edges that the transforms were applied.
TEST_F (SvgFileFormatTest, EveryOutlineIsKeptWithItsTransformsAndNothingElse)
{
    struct Case
    {
        const char* what;
        const char* svg;
        // 0 also selects the other check: the path must then be empty and bounds is not looked at.
        int subPaths;
        // Position and size, not corners: { 0, 2, 90, 93 } ends at x 90 and y 95.
        juce::Rectangle<float> bounds;
    };
    // The bounds are worked out by hand. Nested groups: the rectangle covers 0 to 10, the circle
    // moves to x 20 to 30, and the path's (0, 10) and (5, 15) are doubled, then moved by 20, to
    // (20, 20) and (30, 30), which makes { 0, 0, 30, 30 }; the stroke adds nothing. Nested
    // document: a view box of 10 shown at 20 doubles the rectangle from 1 to 5 into 2 to 10. Cut
    // path data: the lines before the dangling command stay, so the second path still reaches (6,
    // 5).
    const Case cases[] = {
        { "nested groups",
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
          "<g><rect x='0' y='0' width='10' height='10'/>"
          "<g transform='translate(20,0)'><circle cx='5' cy='5' r='5'/>"
          "<g transform='scale(2)'><path d='M0 10 L5 15' stroke='black'/></g></g></g></svg>",
          3,
          { 0, 0, 30, 30 } },
        { "every shape kind",
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
          "<ellipse cx='50' cy='50' rx='10' ry='5'/><line x1='1' y1='2' x2='3' y2='4'/>"
          "<polyline points='0,90 10,95 20,90'/><polygon points='80,80 90,80 90,90'/></svg>",
          4,
          { 0, 2, 90, 93 } },
        { "a nested document scaled by its view box",
          "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
          "<svg width='20' height='20' viewBox='0 0 10 10' preserveAspectRatio='xMidYMid meet'><rect x='1' y='1' width='4' height='4'/></svg></svg>",
          1,
          { 2, 2, 8, 8 } },
        { "text only", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><text x='10' y='20'>Vimor</text></svg>", 0, {} },
        { "no shape", "<svg xmlns='http://www.w3.org/2000/svg'/>", 0, {} },
        { "path data ending inside a vertical line", // the toolkit would read past the data
          "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0 H 3 V 4 '/><path d='M5 5 h 1 v'/></svg>",
          2,
          { 0, 0, 6, 5 } },
        { "processing instructions followed by text", // the parser alone never returns
          "<?xml version='1.0'?><?style a?><svg xmlns='http://www.w3.org/2000/svg'><?pi?>x<g><?pi x?> y<rect width='4' height='2'/></g>"
          "<![CDATA[<?kept?>]]><!-- <?kept?> --></svg>",
          1,
          { 0, 0, 4, 2 } },
    };
    for (const auto& c : cases)
    {
        juce::String reports;
        const auto content = readText ("drawing.svg", c.svg, reports);
        // Ends the test on failure, because the checks below dereference content.
        ASSERT_NE (content, nullptr) << c.what << reports;
        // Holds for the drawings without a shape too: they load as an empty path, not as an error.
        EXPECT_TRUE (reports.isEmpty()) << c.what << reports;
        const auto outline = outlineOf (content->getPath());
        EXPECT_EQ (outline.subPaths, c.subPaths) << c.what;
        // Edges are compared rather than sizes, so a failure shows which side of the outline
        // moved.
        if (c.subPaths == 0)
            EXPECT_TRUE (content->getPath().isEmpty()) << c.what;
        else
            for (const auto& [got, expected] : { std::pair { outline.bounds.getX(), c.bounds.getX() }, std::pair { outline.bounds.getY(), c.bounds.getY() },
                                                 std::pair { outline.bounds.getRight(), c.bounds.getRight() },
                                                 std::pair { outline.bounds.getBottom(), c.bounds.getBottom() } })
                EXPECT_NEAR (got, expected, 0.02f) << c.what;
    }
}

// Each text must give null content together with a message. The message is searched for inside the
// reports, so whatever else the reader adds around it does not matter.
TEST_F (SvgFileFormatTest, BadFilesReportTheParsersErrorOrThatTheyAreNoDrawing)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* error;
    };
    // An empty file and one holding only blanks are told apart: the first has "not enough input",
    // the second is "not an XML document". The well-formed HTML case gets past the parser and
    // fails only at the conversion to a drawing.
    const Case cases[] = {
        { "not XML", "this is not XML", "not an XML document" }, // the parser itself gives no text
        { "blanks", " \n ", "not an XML document" },
        { "no tag name", "< >", "tag name missing" },
        { "a character reference cut by the end", "<svg>&#x42", "illegal escape sequence" }, // the parser would read past the text
        { "a character reference cut in an entity", "<!DOCTYPE svg [ <!ENTITY e \"<g>&#x4\"> ]><svg>&e;</svg>", "illegal escape sequence" },
        { "unclosed", "<svg><path d='M0 0 L1 1'/>", "unmatched tags" },
        { "empty", "", "not enough input" },
        { "XML but no drawing", "<html><body/></html>", "xml data cannot be converted to SVG" },
        // The parser substituted these from the wrong positions; this one grew past 500 MB.
        { "an entity referring to another",
          "<!DOCTYPE svg [ <!ENTITY a \"x&amp;y;&a;&amp;\"> ]><svg xmlns='http://www.w3.org/2000/svg'>&a;</svg>",
          "entities referring to other entities are not supported" },
    };
    for (const auto& c : cases)
    {
        juce::String reports;
        // A plain expectation is enough here, as nothing below uses the content; the remaining
        // cases still run after a failure.
        EXPECT_EQ (readText ("bad.svg", c.text, reports), nullptr) << c.what;
        EXPECT_TRUE (reports.contains (c.error)) << c.what << ": " << reports;
    }
    juce::String reports;
    // The file is never created. It is reported with the same words as the empty file above.
    EXPECT_EQ (read (folders.root.getChildFile ("missing.svg"), reports), nullptr);
    EXPECT_TRUE (reports.contains ("not enough input")) << reports;
}

// canLoad looks at existence, not at contents or kind: the folder named b.svg is accepted, the
// absent c.svg is not.
TEST_F (SvgFileFormatTest, AnyExistingPathCanBeLoadedAndTheFormatIsNamed)
{
    EXPECT_EQ (format.getFormatName(), "Juce Svg loader");
    EXPECT_STREQ (format.getFileExtensions()[0], "svg");
    // The extension list is an array of C strings closed by a null pointer, so this also proves
    // that "svg" is its only entry.
    EXPECT_EQ (format.getFileExtensions()[1], nullptr);
    for (const auto& [file, expected] : { std::pair { folders.file ("a.svg", "<svg/>"), true }, std::pair { folders.folder ("b.svg"), true },
                                          std::pair { folders.root.getChildFile ("c.svg"), false } })
    {
        vimor::SvgFile svgFile (file);
        vimor::FileLoadContext load (svgFile, nullptr);
        EXPECT_EQ (format.canLoad (load), expected) << file.getFileName();
    }
}

// Each document is read twice. The toolkit's own parser has to show the outside path, which proves
// that the fixture works; the format under test must then load the same file without it.
TEST_F (SvgFileFormatTest, APathHeldOnlyInAFileNamedByAnExternalEntityIsAbsent)
{
    // Both files declare an entity standing for a path element, one as a DTD, one as the target of
    // a parameter entity.
    folders.file ("outside.dtd", "<!ENTITY shape \"<path d='M300 300 L400 400'/>\">");
    // Both outside paths lie well beyond the 10 by 10 rectangle of the documents, so taking one in
    // would change the bounds as well as the sub-path count.
    folders.file ("outside.ent", "<!ENTITY shape \"<path d='M100 100 L200 200'/>\">");
    const auto dtd = folders.file ("dtd.svg", "<?xml version='1.0'?>\n"
                                              "<!DOCTYPE svg SYSTEM \"outside.dtd\">\n"
                                              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                                              "<rect x='0' y='0' width='10' height='10'/>&shape;</svg>");
    const auto entity = folders.file ("entity.svg", "<?xml version='1.0'?>\n"
                                                    "<!DOCTYPE svg [ <!ENTITY % outside SYSTEM \"outside.ent\"> %outside; ]>\n"
                                                    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                                                    "<rect x='0' y='0' width='10' height='10'/>&shape;</svg>");
    for (const auto& file : { dtd, entity })
    {
        // The toolkit's parser reading the file itself would take the path in.
        const auto leaked = juce::XmlDocument (file).getDocumentElement();
        ASSERT_NE (leaked, nullptr) << file.getFileName();
        // Without this check the test would go on passing if the fixture stopped naming its entity
        // properly, since there would be nothing left to keep out.
        ASSERT_NE (leaked->getChildByName ("path"), nullptr) << file.getFileName() << ": the fixture no longer shows the leak";

        juce::String reports;
        const auto content = read (file, reports);
        // The reference that stays unresolved must not cost the rest of the drawing.
        ASSERT_NE (content, nullptr) << file.getFileName() << reports;
        const auto outline = outlineOf (content->getPath());
        EXPECT_EQ (outline.subPaths, 1) << file.getFileName();
        // Exact equality works because the outline has only straight edges at whole coordinates.
        EXPECT_EQ (outline.bounds, juce::Rectangle<float> (0, 0, 10, 10)) << file.getFileName();
    }
}

TEST_F (SvgFileFormatTest, AnImageLinkIsNeverOpened)
{
    // A pipe that nobody writes: opening it for reading would block the reader for ever.
    const auto pipe = folders.root.getChildFile ("picture.png");
    juce::ChildProcess mkfifo;
    ASSERT_TRUE (mkfifo.start (juce::StringArray { "/usr/bin/mkfifo", pipe.getFullPathName() }));
    mkfifo.waitForProcessToFinish (10000);
    // Checks the pipe itself rather than the exit code of mkfifo; with no pipe there the test
    // would prove nothing.
    ASSERT_TRUE (pipe.exists());
    // The link is an absolute path, so it needs no base folder to be resolved. The rectangle
    // follows the image to show that reading went on past it.
    const auto svg = folders.file ("drawing.svg", "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
                                                  "<image x='0' y='0' width='10' height='10' xlink:href='" +
                                                      pipe.getFullPathName() + "'/><rect x='1' y='1' width='2' height='2'/></svg>");
    juce::String reports;
    // Runs on its own thread so that this one can give up waiting. The lambda writes to reports by
    // reference, so reports must not be read before reading.get() has returned.
    auto reading = std::async (std::launch::async, [&] { return read (svg, reports); });
    if (reading.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
    {
        // Has to come before reading.get(), which waits without a limit and would hang the whole
        // test run.
        juce::FileOutputStream (pipe).flush(); // lets the blocked reader go on
        ADD_FAILURE() << "the reader opened the linked image";
    }
    const auto content = reading.get();
    ASSERT_NE (content, nullptr) << reports;
    // Only the rectangle counts; the image's own 10 by 10 area adds nothing to the outline.
    EXPECT_EQ (outlineOf (content->getPath()).bounds, juce::Rectangle<float> (1, 1, 2, 2));
}

TEST_F (SvgFileFormatTest, TheFuzzSeedsReadToOutlinesOrToAnError)
{
    // Found next to this source file through its compiled-in path, so the source tree must be
    // present when the test runs.
    const auto folder = juce::File (__FILE__).getSiblingFile ("FuzzSvgFileFormatSeeds");
    juce::StringArray failed;
    int seeds = 0;
    for (const auto& seed : folder.findChildFiles (juce::File::findFiles, false, "*.svg"))
    {
        ++seeds;
        juce::String reports;
        const auto content = read (seed, reports);
        // Both sides are booleans that must differ: null content needs a report, and loaded
        // content must come without one.
        EXPECT_NE (content == nullptr, reports.isEmpty()) << seed.getFileName() << reports;
        if (content == nullptr)
            failed.add (seed.getFileName());
    }
    // Keeps a missing or empty folder from passing unnoticed.
    EXPECT_GE (seeds, 8);
    // The order in which a folder lists its files is not fixed, so the names are sorted before the
    // comparison. A new seed that fails to load has to be added to the list below in sorted place.
    failed.sort (false);
    EXPECT_EQ (failed, juce::StringArray ({ "cut-reference.svg", "entity-referring-to-entities-grows.svg", "html.svg", "nested-600.svg", "not-xml.svg",
                                            "stray-ampersand-element.svg", "stray-ampersand-svg.svg" }));
}

/** Where the icons are; the bounds svgelements finds for each, by full path ("none" without shape). */
const char* const iconsFolder = "/usr/share/icons/Adwaita";

// Takes paths from standard input, split at white space, so a path containing a blank would fall
// apart. Prints one line per path: the path, a tab, then either "none" or left, top, right and
// bottom. Strokes are left out, as they are in the outline of the format.
const char* const svgelementsBounds = "import sys\n"
                                      "from svgelements import SVG, Shape\n"
                                      "for name in sys.stdin.read().split():\n"
                                      "    box = None\n"
                                      "    for e in SVG.parse(name).elements():\n"
                                      "        b = e.bbox(with_stroke=False) if isinstance(e, Shape) else None\n"
                                      "        if b is not None:\n"
                                      "            box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))\n"
                                      "    print(name + '\\t' + ('none' if box is None else ' '.join(repr(v) for v in box)))\n";

TEST_F (SvgFileFormatTest, EveryScalableAdwaitaIconLoadsWithTheOutlineBoundsSvgelementsFinds)
{
    const juce::File python ("/usr/bin/python3");
    juce::Array<juce::File> icons;
    for (const auto& folder : juce::File (iconsFolder).findChildFiles (juce::File::findDirectories, false, "scalable*"))
        icons.addArray (folder.findChildFiles (juce::File::findFiles, true, "*.svg"));
    // The icons and the interpreter belong to the machine, so their absence skips the test instead
    // of failing it.
    if (icons.isEmpty() || ! python.existsAsFile())
        GTEST_SKIP() << "adwaita-icon-theme or /usr/bin/python3 missing: run scripts/setup";

    juce::StringArray names;
    for (const auto& icon : icons)
        names.add (icon.getFullPathName());
    // The paths go through a file, which keeps a long icon list off the command line.
    const auto list = folders.file ("icons.txt", names.joinIntoString ("\n") + "\n");
    const auto output = folders.root.getChildFile ("bounds.txt");
    juce::ChildProcess reference;
    // The shell is there only for the redirections. Interpreter, script, list and output are
    // passed as $0 to $3, so none of them needs quoting inside the command. Standard output goes
    // to the file, leaving only error text to read here.
    ASSERT_TRUE (reference.start (juce::StringArray { "/bin/sh", "-c", "\"$0\" -c \"$1\" < \"$2\" > \"$3\"", python.getFullPathName(), svgelementsBounds,
                                                      list.getFullPathName(), output.getFullPathName() },
                                  juce::ChildProcess::wantStdErr));
    // Read before waiting: a child that fills the pipe with errors would otherwise block and never
    // finish.
    const auto errors = reference.readAllProcessOutput();
    reference.waitForProcessToFinish (120000);
    // Comes before the exit code check, because the missing module makes the script fail as well.
    if (errors.contains ("No module named 'svgelements'"))
        GTEST_SKIP() << "python3-svgelements missing: run scripts/setup";
    ASSERT_EQ (reference.getExitCode(), 0u) << errors;

    std::map<juce::String, juce::StringArray> expected;
    for (const auto& line : juce::StringArray::fromLines (output.loadFileAsString()))
        if (line.containsChar ('\t'))
            expected[line.upToFirstOccurrenceOf ("\t", false, false)] = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf ("\t", false, false), " ", {});
    // An icon without a line would look like one without a shape below: the map would insert an
    // empty list, whose size is not 4 either.
    ASSERT_EQ ((int) expected.size(), icons.size());

    for (const auto& icon : icons)
    {
        juce::String reports;
        const auto content = read (icon, reports);
        ASSERT_NE (content, nullptr) << icon.getFullPathName() << reports;
        EXPECT_TRUE (reports.isEmpty()) << icon.getFullPathName() << reports;
        const auto& box = expected[icon.getFullPathName()];
        // "none" is a single token, a box has four.
        if (box.size() != 4)
        {
            EXPECT_TRUE (content->getPath().isEmpty()) << icon.getFullPathName();
            continue;
        }
        const auto bounds = outlineOf (content->getPath()).bounds;
        // Same order as the script's output: left, top, right, bottom.
        const float got[] = { bounds.getX(), bounds.getY(), bounds.getRight(), bounds.getBottom() };
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (got[i], box[i].getFloatValue(), 0.5f) << icon.getFullPathName() << " bound " << i;
    }
}

TEST_F (SvgFileFormatTest, NestingDeeperThanTheLimitIsAnErrorInsteadOfExhaustingTheStack)
{
    // 100,000 nested groups overflowed the stack in the toolkit's recursive readers.
    const auto nested = [] (int depth, const std::string& attributes) {
        // The svg element counts as the first level, so depth 3 gives the svg and two groups
        // around the innermost shapes.
        std::string text ("<svg xmlns='http://www.w3.org/2000/svg'>");
        for (int i = 1; i < depth; ++i)
            text += "<g" + attributes + ">";
        text += "<rect width='4' height='2'/><g/>";
        for (int i = 1; i < depth; ++i)
            text += "</g>";
        return juce::String (text + "</svg>");
    };
    // The boundary follows the constant, but the message expected below spells out 512 and has to
    // change with it.
    const int limit = vimor::SvgFileFormat::maximumElementDepth;
    juce::String reports;
    // Exactly at the limit the drawing still loads. The attributes carry a > and a / inside
    // quotes, which would upset a depth count that took them for the end of a tag.
    EXPECT_NE (readText ("deep.svg", nested (limit, " title='a>b' id=\"c/\""), reports), nullptr) << reports;
    for (int depth : { limit + 1, 100000 })
    {
        // The string is shared by the loop; without clearing it, the message of the first depth
        // could satisfy the check for the second.
        reports.clear();
        EXPECT_EQ (readText ("deep.svg", nested (depth, ""), reports), nullptr) << depth;
        EXPECT_TRUE (reports.contains ("elements nested deeper than 512 levels")) << reports;
    }
}

} // namespace svgFileFormatTest
