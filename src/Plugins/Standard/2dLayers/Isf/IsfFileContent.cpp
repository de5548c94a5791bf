// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"

#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/ToolkitParserInput.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
// Reads an ISF shader, a GLSL fragment source whose first block comment holds a JSON header, and
// turns it into typed inputs, imported images, passes and shader text. IsfFileFormat creates an
// IsfFileContent and calls loadFromFile, which hands the texts to parse; parse delegates to
// parseInput and parsePass and stops at the first error. Once loaded, evaluatePassSize computes a
// pass's size and declareDynamicVariables publishes time, inputs and images as variables. IsfFile
// holds the descriptive fields, copied over after a successful load.
const char* const rootKeys[] = { "DESCRIPTION", "CREDIT", "CATEGORIES", "ISFVSN", "VSN", "INPUTS", "IMPORTED", "PASSES", "PERSISTENT_BUFFERS" };
// The three tables only feed warnUnknownKeys. A key that the parser learns to read must be added
// here too, or files using it will draw a warning.
const char* const inputKeys[] = { "TYPE", "NAME", "LABEL", "DEFAULT", "IDENTITY", "MIN", "MAX", "VALUES", "LABELS" };
const char* const passKeys[] = { "TARGET", "PERSISTENT", "FLOAT", "WIDTH", "HEIGHT", "DESCRIPTION" };

void warn (const juce::String& text)
{
    qel::getExecutionContext()->warning (text);
}

// n is deduced from the table, so a table can grow without a count to maintain. Unknown keys only
// warn; they never make the load fail.
template <size_t n>
void warnUnknownKeys (const juce::String& prefix, const juce::var& object, const char* const (&known)[n])
{
    auto* dynamic = object.getDynamicObject();
    if (dynamic == nullptr)
        return;
    for (auto& property : dynamic->getProperties())
    {
        const auto key = property.name.toString();
        // Compares the text with its case: "type" is reported although "TYPE" is known.
        if (std::find_if (std::begin (known), std::end (known), [&] (const char* k) { return key == k; }) == std::end (known))
            warn (prefix + ": non interpreted input property " + key);
    }
}

// Tells an absent key from one whose value is 0, false or empty, which get alone cannot do. A MIN
// of 0 depends on this.
bool has (const juce::var& object, const char* key)
{
    auto* dynamic = object.getDynamicObject();
    return dynamic != nullptr && dynamic->hasProperty (key);
}

// An absent key, or a value that is not an object, gives a void var; its toString is empty and its
// getArray is null, so callers can chain without checks.
juce::var get (const juce::var& object, const char* key)
{
    auto* dynamic = object.getDynamicObject();
    return dynamic != nullptr ? dynamic->getProperty (key) : juce::var();
}

// JUCE's JSON parser stores small integers as int and large ones as int64, so both count.
bool isInteger (const juce::var& v)
{
    return v.isInt() || v.isInt64();
}

/** A JSON number, or the detail "should be a number". */
bool readNumber (const juce::var& v, double& number, juce::String& detail)
{
    // Tests the stored type instead of converting, so the text "0.5" and the value true are
    // refused.
    if (v.isDouble() || isInteger (v))
    {
        number = (double) v;
        return true;
    }
    detail = "should be a number";
    return false;
}

/** An array of exactly two numbers, or the detail of what is wrong. */
bool readPair (const juce::var& v, glm::vec2& pair, juce::String& detail)
{
    auto* array = v.getArray();
    if (array == nullptr)
    {
        detail = "should be an array";
        return false;
    }
    if (array->size() != 2)
    {
        detail = "should have two components";
        return false;
    }
    double a = 0.0, b = 0.0;
    // The detail comes from the first component that fails, and pair is written only when both are
    // numbers.
    if (! readNumber ((*array)[0], a, detail) || ! readNumber ((*array)[1], b, detail))
        return false;
    pair = { (float) a, (float) b };
    return true;
}

/** Upper-cases every letter that starts the text or follows whitespace. */
juce::String capitaliseWords (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 4);
    // True at the start and after each whitespace character; other letters keep their case, so
    // "blur sizeX" becomes "Blur SizeX".
    bool start = true;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        result += juce::String::charToString (start ? juce::CharacterFunctions::toUpperCase (c) : c);
        start = juce::CharacterFunctions::isWhitespace (c);
    }
    return result;
}

// Null when no class of that name is registered; callers have to test for it.
qel::Object* createOf (const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? cls->createObject (nullptr) : nullptr;
}

// Builds the nested x and y form in which a point's minimum and maximum attributes are stored: (0,
// 1) becomes x = 0, y = 1.
std::shared_ptr<qel::State> pairState (glm::vec2 pair)
{
    auto state = std::make_shared<qel::State>();
    state->addVariable ("x", std::make_shared<qel::State> ((double) pair.x));
    state->addVariable ("y", std::make_shared<qel::State> ((double) pair.y));
    return state;
}

// Only a JSON false or a numeric zero counts. A text such as "false" is not zero, so parsePass
// takes it as set.
bool isZero (const juce::var& v)
{
    return (v.isBool() && ! (bool) v) || (isInteger (v) && (juce::int64) v == 0) || (v.isDouble() && (double) v == 0.0);
}

/** Whether path, resolved against folder, stays inside root. */
bool resolveInside (const juce::File& root, const juce::File& folder, const juce::String& path, juce::File& resolved)
{
    // isAbsolutePath judges by the rules of the running platform, so the other forms are tested by
    // hand: "C:/a.png" is caught by its second character on every system. An empty root refuses
    // every path.
    if (root == juce::File() || path.isEmpty() || juce::File::isAbsolutePath (path) || path.startsWithChar ('/') || path.startsWithChar ('\\') || path.startsWithChar ('~') || (path.length() > 1 && path[1] == ':'))
        return false;
    // Backslashes are turned so that paths written on Windows resolve elsewhere too. getChildFile
    // folds "..": from root/isf, "../a.png" gives root/a.png and passes, while "../../a.png"
    // leaves root and is refused.
    resolved = folder.getChildFile (path.replaceCharacter ('\\', '/'));
    return resolved.isAChildOf (root);
}
} // namespace

//==============================================================================
const char* const IsfFileContent::defaultVertexSource = "void main() { isf_vertShaderInit(); }\n";

void IsfFileContent::declareVariables (qel::DeclarationContext& c)
{
    // Only the header's simple facts and the two sources are declared variables; inputs, imported
    // images, passes and body are plain members filled by parse.
    c.variable (&IsfFileContent::isfVersion, "String", "isfVersion");
    c.variable (&IsfFileContent::fileVersion, "String", "fileVersion");
    c.variable (&IsfFileContent::description, "MultiLineString", "description");
    c.variable (&IsfFileContent::credit, "String", "credit");
    c.variable (&IsfFileContent::categories, "StringVector", "categories");
    c.variable (&IsfFileContent::usesTime, "Boolean", "usesTime");
    c.variable (&IsfFileContent::hasInputImage, "Boolean", "hasInputImage");
    c.variable (&IsfFileContent::fragmentSourceCode, "ShaderSourceCode", "fragmentSourceCode");
    c.variable (&IsfFileContent::vertexSourceCode, "ShaderSourceCode", "vertexSourceCode");
}

IsfFileContent::IsfFileContent() : Object (staticMetaClass), isfVersion ("1")
{
    qel::parentDeclaredMembers (*this);
}

IsfFileContent::~IsfFileContent() = default;

// Fills this object from the two texts; prefix, the file name, leads many of the messages and
// warnings. Lists are cleared before they are filled, so a second call does not add to the first.
// On false, the fields read up to the error keep their new values, so the content should not be
// used.
bool IsfFileContent::parse (const juce::String& prefix, const juce::String& fragmentText, const juce::String& vertexText, juce::String& message)
{
    // Both sources are stored before any check, so the raw text is present even when the header is
    // then refused.
    vertexSourceCode.setValue (vertexText.isEmpty() ? juce::String (defaultVertexSource) : vertexText, true);
    fragmentSourceCode.setValue (fragmentText, true);

    // JUCE's character walks below assume valid UTF-8; a file that is not is no ISF file.
    if (! juce::CharPointer_UTF8::isValidString (fragmentText.toRawUTF8(), (int) fragmentText.getNumBytesAsUTF8() + 1))
    {
        message = "Could not recognize ISF shader file";
        return false;
    }

    // The header is the first block comment, after blanks and line comments. The walks below run on
    // a copy re-encoded through UTF-32: JUCE sizes and copies a malformed sequence differently.
    const juce::String s (fragmentText.toUTF32());
    const int length = s.length();
    // i ends on the first character that is neither blank nor inside a line comment, or on length
    // when there is none.
    int i = 0;
    auto p = s.getCharPointer();
    while (i < length)
    {
        const auto c = p[i];
        if (juce::CharacterFunctions::isWhitespace (c))
            ++i;
        else if (c == '/' && i + 1 < length && p[i + 1] == '/')
        {
            // Continues after the line break; a line comment that ends the text without one uses
            // up the rest, and no header is found.
            const int end = s.indexOfChar (i + 2, '\n');
            i = end < 0 ? length : end + 1;
        }
        else
            break;
    }
    const int close = (i < length - 2 && p[i] == '/' && p[i + 1] == '*') ? s.indexOf (i + 2, "*/") : -1;
    if (close < 0)
    {
        message = "Could not recognize ISF shader file";
        return false;
    }

    // The JSON parser recurses once per level; a header needs four or five.
    const auto header = s.substring (i + 2, close);
    if (const auto found = ToolkitParserInput::checkJson (header, maximumHeaderDepth); ! found.isSafe())
    {
        message = prefix + ": " + found.reason;
        return false;
    }
    juce::var root;
    const auto parsed = juce::JSON::parse (header, root);
    if (parsed.failed())
    {
        message = parsed.getErrorMessage();
        return false;
    }
    // Valid JSON can still be an array or a number; the header must be an object.
    if (root.getDynamicObject() == nullptr)
    {
        message = "Invalid input declaration";
        return false;
    }

    warnUnknownKeys (prefix, root, rootKeys);
    // An absent version reads as "1". A numeric 2 becomes the text "2", and a key that is present
    // but empty stays empty.
    isfVersion.setValue (has (root, "ISFVSN") ? get (root, "ISFVSN").toString() : juce::String ("1"), true);
    fileVersion.setValue (get (root, "VSN").toString(), true);
    description.setValue (get (root, "DESCRIPTION").toString(), true);
    credit.setValue (get (root, "CREDIT").toString(), true);
    {
        // A CATEGORIES that is absent or not an array gives an empty list without an error, and
        // assign still runs to replace any earlier one.
        juce::StringArray names;
        if (auto* array = get (root, "CATEGORIES").getArray())
            for (auto& category : *array)
                names.add (category.toString());
        categories.assign (names, true);
    }

    inputs.clear();
    bool inputImage = false;
    if (auto* array = get (root, "INPUTS").getArray())
        for (auto& element : *array)
        {
            // Added first and filled in place. The reference from back() holds through parseInput
            // because nothing else grows the vector meanwhile.
            inputs.emplace_back();
            if (! parseInput (prefix, element, inputs.back(), message))
                return false;
            // This name is reserved for the picture the shader works on. It must be of type image,
            // and its presence later makes the file a modifier instead of a generator.
            if (inputs.back().name == "inputImage")
            {
                if (inputs.back().glslType != "Texture")
                {
                    message = "Input iamge should be an 'image'";
                    return false;
                }
                inputImage = true;
            }
        }
    hasInputImage.setValue (inputImage, true);

    importedImages.clear();
    if (has (root, "IMPORTED"))
    {
        const auto imported = get (root, "IMPORTED");
        // Two layouts are read: {"tex": {"PATH": "a.png"}} and [{"NAME": "tex", "PATH": "a.png"}]
        // both give the name tex with the path a.png.
        if (auto* object = imported.getDynamicObject())
        {
            for (auto& property : object->getProperties())
                importedImages.push_back ({ property.name.toString(), get (property.value, "PATH").toString() });
        }
        else if (auto* array = imported.getArray())
        {
            for (auto& element : *array)
                importedImages.push_back ({ get (element, "NAME").toString(), get (element, "PATH").toString() });
        }
        else
        {
            message = "Unexpected type for 'IMPORTED' property";
            return false;
        }
        // Checked once for both layouts; an entry without PATH, or one that is not an object,
        // arrives here with an empty path.
        for (auto& image : importedImages)
            if (image.path.isEmpty())
            {
                message = "Empty path for imported image " + image.name;
                return false;
            }
    }

    passes.clear();
    // An empty PASSES array adds no pass; only an absent or non-array PASSES gets the single
    // full-size pass below.
    if (auto* array = get (root, "PASSES").getArray())
    {
        for (auto& element : *array)
        {
            passes.emplace_back();
            if (! parsePass (prefix, element, passes.back(), message))
                return false;
        }
    }
    else
    {
        passes.emplace_back();
        // The same symbol that parsePass makes of its "$WIDTH" fallback, so both routes evaluate
        // alike.
        passes.back().width = juce::Expression::symbol ("_WIDTH");
        passes.back().height = juce::Expression::symbol ("_HEIGHT");
    }

    // Has to follow the passes, because each name here is looked up among their targets.
    if (has (root, "PERSISTENT_BUFFERS"))
    {
        const auto buffers = get (root, "PERSISTENT_BUFFERS");
        if (auto* array = buffers.getArray())
        {
            for (auto& element : *array)
            {
                const auto name = element.toString();
                // Marks the first pass with that target; later passes writing to the same target
                // keep their own flag.
                auto found = std::find_if (passes.begin(), passes.end(), [&] (const IsfPassDeclaration& pass) { return pass.target == name; });
                if (found == passes.end())
                {
                    message = "Could not find target " + name;
                    return false;
                }
                found->persistent = true;
            }
        }
        else if (buffers.getDynamicObject() != nullptr)
        {
            message = "Directionary format not supported for persistent buffers";
            return false;
        }
        else
        {
            message = "Unknown variable type for persistent buffers";
            return false;
        }
    }

    body = s.substring (close + 2);
    // A plain text search over the body without the header: "TIME" inside a longer name such as
    // TIMEDELTA, or inside a comment, counts as use.
    usesTime.setValue (body.contains ("TIME"), true);
    hasInputImage.setValue (inputImage, true);
    return true;
}

// Works in a fixed order: TYPE picks the GLSL type and creates the value, then come the name and
// label, MIN/MAX, VALUES/LABELS and finally DEFAULT. DEFAULT must be last, since it casts the
// value to the class chosen by TYPE and selects among the elements added from VALUES.
bool IsfFileContent::parseInput (const juce::String& prefix, const juce::var& object, IsfInputDeclaration& input, juce::String& message)
{
    if (object.getDynamicObject() == nullptr)
    {
        message = "Invalid input declaration";
        return false;
    }
    warnUnknownKeys (prefix, object, inputKeys);
    if (! has (object, "TYPE"))
    {
        message = prefix + ": unspecified TYPE in variable";
        return false;
    }
    const auto type = get (object, "TYPE").toString();
    // Read before the type is examined, because for float and point2D the bounds decide which
    // class is created.
    const bool hasMin = has (object, "MIN"), hasMax = has (object, "MAX");
    const auto minimum = get (object, "MIN"), maximum = get (object, "MAX");

    const char* className = nullptr;
    if (type == "event")
        input.glslType = "bool", className = "IsfEvent";
    else if (type == "bool")
        input.glslType = "bool", className = "Boolean";
    else if (type == "long")
        input.glslType = "int", className = "CustomEnumeration";
    else if (type == "float")
    {
        input.glslType = "float";
        // A missing bound becomes the extreme double, so it cannot match 0, 1 or -1 below.
        const double low = hasMin ? (double) minimum : -std::numeric_limits<double>::max();
        const double high = hasMax ? (double) maximum : std::numeric_limits<double>::max();
        // 0 to 1 gives Percentage, -1 to 1 SignedPercentage, 0 to 5 or 0 without MAX PositiveReal,
        // and 2 to 5 Real.
        className = low == 0.0 && high == 1.0 ? "Percentage" : low == -1.0 && high == 1.0 ? "SignedPercentage"
                                                           : low == 0.0                   ? "PositiveReal"
                                                                                          : "Real";
    }
    else if (type == "point2D")
    {
        input.glslType = "vec2";
        glm::vec2 low, high;
        // The details are dropped here: a malformed or missing bound only leads to IsfVector2d,
        // and a malformed one is reported in the MIN/MAX step below.
        juce::String unused;
        if (! hasMin && ! hasMax)
            className = "IsfPixelsCanvas2dPosition";
        else if (readPair (minimum, low, unused) && readPair (maximum, high, unused) && low == glm::vec2 (0.0f) && high == glm::vec2 (1.0f))
            className = "IsfCanvas2dPosition";
        else
            className = "IsfVector2d";
    }
    else if (type == "color")
        input.glslType = "vec4", className = "ColorWithAlpha";
    else if (type == "image")
        input.glslType = "Texture", className = "OwnedPointer(LayerGenerator)";
    else
    {
        message = prefix + ": unknown input TYPE " + type.quoted();
        return false;
    }

    input.value = createOf (className);
    // The type is known but its class is not registered; the message is the same as for an unknown
    // type.
    if (input.value.get() == nullptr)
    {
        message = prefix + ": unknown input TYPE " + type.quoted();
        return false;
    }
    // An image input starts with a uniform layer in its pointer, until another generator is set.
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (input.value.get()))
        pointer->set (createOf ("UniformLayerGenerator"), true);

    if (! has (object, "NAME"))
    {
        message = prefix + ": unspecified NAME in " + type + " variable";
        return false;
    }
    input.name = get (object, "NAME").toString();
    // The shader refers to the input by its raw NAME; the label is only for display.
    input.attributes.emplace_back ("glslName", std::make_shared<qel::State> (input.name));
    const auto label = get (object, "LABEL").toString();
    input.label = label.isNotEmpty() ? capitaliseWords (label) : qel::makeFriendlyName (input.name, true);
    const auto quotedLabel = input.label.quoted();

    // MIN and MAX.
    if (hasMin || hasMax)
    {
        if (type == "float")
        {
            // Each bound stands alone, so a float may have a minimum without a maximum.
            if (hasMin)
                input.attributes.emplace_back ("minimum", std::make_shared<qel::State> ((double) minimum));
            if (hasMax)
                input.attributes.emplace_back ("maximum", std::make_shared<qel::State> ((double) maximum));
        }
        else if (type == "point2D")
        {
            glm::vec2 pair;
            juce::String detail;
            if (hasMin)
            {
                if (! readPair (minimum, pair, detail))
                {
                    message = prefix + ": min value of point2d " + quotedLabel + " " + detail;
                    return false;
                }
                input.attributes.emplace_back ("minimum", pairState (pair));
            }
            if (hasMax)
            {
                if (! readPair (maximum, pair, detail))
                {
                    message = prefix + ": max value of point2d " + quotedLabel + " " + detail;
                    return false;
                }
                input.attributes.emplace_back ("maximum", pairState (pair));
            }
        }
        else if (type == "bool")
        {
            // MIN and MAX add nothing to a bool, so only the JSON values false and true are
            // accepted; 0 and 1 are refused.
            if (hasMin && ! (minimum.isBool() && ! (bool) minimum))
            {
                message = prefix + ": min value of bool " + quotedLabel + " should be 'false'";
                return false;
            }
            if (hasMax && ! (maximum.isBool() && (bool) maximum))
            {
                message = prefix + ": max value of bool " + quotedLabel + " should be 'true'";
                return false;
            }
        }
        else
            warn (prefix + ": MIN/MAX not supported on type " + type.quoted());
    }

    // VALUES and LABELS.
    if (has (object, "VALUES") || has (object, "LABELS"))
    {
        if (type == "long")
        {
            // The pointers outlive the temporary vars, since a copied juce::var shares its array
            // with the one still held by object. If only one of the two keys is present, the other
            // pointer is null and the input is refused.
            auto* values = get (object, "VALUES").getArray();
            auto* labels = get (object, "LABELS").getArray();
            if (values == nullptr || labels == nullptr)
            {
                message = prefix + ": VALUES and LABELS of " + quotedLabel + " should be arrays";
                return false;
            }
            if (values->size() != labels->size())
            {
                message = prefix + ": not same count of VALUES and LABELS";
                return false;
            }
            auto* enumeration = dynamic_cast<CustomEnumeration*> (input.value.get());
            // Pairs the arrays by index: VALUES [0, 2] with LABELS ["Low", "High"] adds Low as 0
            // and High as 2.
            for (int k = 0; k < values->size(); ++k)
                enumeration->addElement ((*labels)[k].toString(), (int) (*values)[k]);
        }
        else
            warn (prefix + ": VALUES/LABELS not supported on type " + type.quoted());
    }

    // DEFAULT.
    if (! has (object, "DEFAULT"))
        return true;
    const auto value = get (object, "DEFAULT");
    juce::String detail;
    if (type == "bool")
    {
        // Shaders write bool defaults in three ways: true, 1 and 1.0 all give true, while 2 or 0.5
        // is refused.
        bool flag = false;
        if (value.isDouble())
        {
            if ((double) value != 0.0 && (double) value != 1.0)
                detail = "should be 0.0 or 1.0";
            flag = (double) value == 1.0;
        }
        else if (isInteger (value))
        {
            if ((juce::int64) value != 0 && (juce::int64) value != 1)
                detail = "should be 0 or 1";
            flag = (juce::int64) value == 1;
        }
        else if (value.isBool())
            flag = (bool) value;
        else
            detail = "should be a boolean";
        if (detail.isNotEmpty())
        {
            message = prefix + ": default value of bool " + quotedLabel + " " + detail;
            return false;
        }
        dynamic_cast<qel::Boolean*> (input.value.get())->setValue (flag, true);
    }
    else if (type == "long")
    {
        // Compared as 64-bit before the cast to int, so 2147483648 is refused instead of wrapping
        // to a negative number. Zero is accepted.
        if (! isInteger (value) || (juce::int64) value < 0 || (juce::int64) value > std::numeric_limits<int>::max())
        {
            message = prefix + ": default value of long " + quotedLabel + " should be a positive integer";
            return false;
        }
        auto* enumeration = dynamic_cast<CustomEnumeration*> (input.value.get());
        enumeration->selectValue ((int) value, true);
    }
    else if (type == "float")
    {
        double number = 0.0;
        if (! readNumber (value, number, detail))
        {
            message = prefix + ": default value of float " + quotedLabel + " " + detail;
            return false;
        }
        dynamic_cast<qel::Real*> (input.value.get())->setValue (number, true);
    }
    else if (type == "point2D")
    {
        glm::vec2 pair;
        if (! readPair (value, pair, detail))
        {
            message = prefix + ": default value of point2d " + quotedLabel + " " + detail;
            return false;
        }
        // The file measures y up from the bottom. A pixel position keeps the file's numbers until
        // declareDynamicVariables knows the canvas height; a normalised one is turned at once, y =
        // 0.25 becoming 0.75; a plain vector is stored unchanged.
        if (auto* pixels = dynamic_cast<IsfPixelsCanvas2dPosition*> (input.value.get()))
            pixels->setFilePixels (pair);
        else if (auto* position = dynamic_cast<Canvas2dPosition*> (input.value.get()))
            position->setVector ({ pair.x, 1.0f - pair.y });
        else
            dynamic_cast<graphics::Vector2d*> (input.value.get())->setValue (pair, true);
    }
    else if (type == "color")
    {
        auto* array = value.getArray();
        if (array == nullptr)
        {
            message = prefix + ": default value of color " + quotedLabel + " should be an array";
            return false;
        }
        // Alpha is required: a colour of three components is refused.
        if (array->size() != 4)
        {
            message = prefix + ": invalid number of components in default value of color " + quotedLabel;
            return false;
        }
        dynamic_cast<qel::ColorWithAlpha*> (input.value.get())->setRGBA ((double) (*array)[0], (double) (*array)[1], (double) (*array)[2], (double) (*array)[3]);
    }
    else
    {
        // Reached by event and image. The error is reported right here, so message goes back empty
        // although the result is false.
        qel::getExecutionContext()->error (prefix + ": DEFAULT not supported on type " + type.quoted());
        message = {};
        return false;
    }
    return true;
}

// Sizes are kept as expressions because the render size is unknown while loading; evaluatePassSize
// works them out later. An absent TARGET gives an empty name.
bool IsfFileContent::parsePass (const juce::String& prefix, const juce::var& object, IsfPassDeclaration& pass, juce::String& message)
{
    if (object.getDynamicObject() == nullptr)
    {
        message = "Invalid input declaration";
        return false;
    }
    warnUnknownKeys (prefix, object, passKeys);
    pass.target = get (object, "TARGET").toString();
    // An explicit false (or 0) leaves the pass as it is.
    pass.persistent = has (object, "PERSISTENT") && ! isZero (get (object, "PERSISTENT"));
    pass.floatTarget = has (object, "FLOAT") && ! isZero (get (object, "FLOAT"));

    // JUCE's expression syntax has no "$" in symbol names, so "$WIDTH/2" is parsed as "_WIDTH/2",
    // the spelling getSymbolValue knows. A plain number such as 320 passes through as text, and an
    // absent key uses the fallback.
    const auto parseSize = [&] (const char* key, const char* fallback, juce::Expression& expression) {
        auto text = get (object, key).toString();
        if (text.isEmpty())
            text = fallback;
        juce::String error;
        expression = juce::Expression (text.replaceCharacter ('$', '_'), error);
        if (error.isNotEmpty())
        {
            message = error;
            return false;
        }
        return true;
    };
    // Stops at the first failure, so message holds the error of WIDTH when both are wrong.
    return parseSize ("WIDTH", "$WIDTH", pass.width) && parseSize ("HEIGHT", "$HEIGHT", pass.height);
}

bool IsfFileContent::loadFromFile (const juce::File& file, juce::String& message)
{
    // Remembered for declareDynamicVariables, which resolves the imported image paths against it.
    directory = file.getParentDirectory();
    // The vertex shader is the neighbour with the same base name: blur.fs looks for blur.vs.
    // Without one the text is empty and parse uses the default source.
    const auto vertexFile = file.withFileExtension ("vs");
    const auto vertexText = vertexFile.existsAsFile() ? vertexFile.loadFileAsString() : juce::String();
    return parse (file.getFileName(), file.loadFileAsString(), vertexText, message);
}

bool IsfFileContent::hasPersistentPass() const
{
    return std::any_of (passes.begin(), passes.end(), [] (const IsfPassDeclaration& pass) { return pass.persistent; });
}

// Half-size expressions on a 1920 x 1080 render give 960 x 540. An expression that fails counts as
// 0, and a 0 in either direction returns the whole render size, not a mix of both.
glm::vec2 IsfFileContent::evaluatePassSize (const IsfPassDeclaration& pass, glm::vec2 renderSize) const
{
    const ISFExpressionScope scope (renderSize, inputs);
    juce::String error;
    const auto evaluate = [&] (const juce::Expression& expression) {
        // The text is shared by both calls, so an error in the height would otherwise also spoil
        // the width.
        error.clear();
        const auto result = (float) expression.evaluate (scope, error);
        return error.isEmpty() ? result : 0.0f;
    };
    const float h = evaluate (pass.height);
    const float w = evaluate (pass.width);
    return w != 0.0f && h != 0.0f ? glm::vec2 (w, h) : renderSize;
}

// Declares the transport first, then the inputs in file order, then the imported images. holder is
// only used to find the canvas that pixel positions need; without it they are declared as parsed.
void IsfFileContent::declareDynamicVariables (qel::DynamicVariableDeclarator& declarator, bool skipInputImage, qel::Object* holder, const juce::File& dataRoot) const
{
    using Parameters = std::vector<qel::DynamicVariableDeclarator::Parameter>;
    if (usesTime.getValue())
        if (qel::ObjectReference transport (createOf ("StandalonePlayableCueTransport")); transport)
        {
            // The largest double leaves the time practically without an end.
            if (auto* length = dynamic_cast<qel::Real*> (transport->getVariableByName ("length")))
                length->setValue (std::numeric_limits<double>::max(), true);
            declarator.declare ("Transport", *transport.get(), transport.get(), Parameters { { "glslName", std::make_shared<qel::State> ("TIME") } });
        }

    for (auto& input : inputs)
    {
        // Matched by label and not by name, so a LABEL of "input image", capitalised by
        // parseInput, is skipped as well.
        if (skipInputImage && input.label == "Input Image")
            continue;
        const Parameters parameters (input.attributes.begin(), input.attributes.end());
        auto* pixels = dynamic_cast<IsfPixelsCanvas2dPosition*> (input.value.get());
        if (pixels != nullptr && pixels->hasFilePixels() && holder != nullptr)
        {
            // On the canvas y runs down from the top: the file's y is measured up from the bottom.
            const float height = findCanvas (holder)->getSizeInUnit (CanvasUnit::pixels).y;
            // With no canvas height there is nothing to turn y against, so the parsed value is
            // declared unchanged below.
            if (height != 0.0f)
            {
                // Works on a copy, so the parsed input keeps the file's pixels and can be declared
                // again for a canvas of another size. At height 1080, a file y of 200 becomes 880.
                qel::ObjectReference copy (createOf ("IsfPixelsCanvas2dPosition"));
                auto* position = static_cast<IsfPixelsCanvas2dPosition*> (copy.get());
                pixels->copyTo (*position);
                position->x.setPixelValue (pixels->getFilePixels().x);
                // In pixels: a fraction set here would lose to the pending pixels copied from the file.
                position->y.setPixelValue (height - pixels->getFilePixels().y);
                declarator.declare (input.label, *position, position, parameters);
                continue;
            }
        }
        declarator.declare (input.label, *input.value.get(), input.value.get(), parameters);
    }

    for (auto& image : importedImages)
    {
        // Created before the path is judged and declared in either case: a refused image still
        // gives the shader its variable, only without a generator.
        qel::ObjectReference pointer (createOf ("OwnedPointer(LayerGenerator)"));
        if (! pointer)
            continue;
        juce::File resolved;
        if (resolveInside (dataRoot, directory, image.path, resolved))
        {
            if (auto* generator = createOf ("ReferencedImageLayerGenerator"))
            {
                static_cast<qel::ObjectOwnedPointer*> (pointer.get())->set (generator, true);
                if (auto* reference = dynamic_cast<FileReference*> (generator->getVariableByName ("file")))
                    reference->setNativePath (resolved);
            }
        }
        else
        {
            warn ("Imported image outside the data root: " + image.path);
        }
        declarator.declare (qel::makeFriendlyName (image.name, true), *pointer.get(), pointer.get(),
                            Parameters { { "glslName", std::make_shared<qel::State> (image.name) } });
    }
}

//==============================================================================
IsfFileContent::ISFExpressionScope::~ISFExpressionScope() = default;

juce::String IsfFileContent::ISFExpressionScope::getScopeUID() const
{
    return "ISF";
}

juce::Expression IsfFileContent::ISFExpressionScope::getSymbolValue (const juce::String& symbol) const
{
    // The names carry "_" because parsePass replaced the "$" of the file.
    if (symbol == "_WIDTH")
        return juce::Expression ((double) renderSize.x);
    if (symbol == "_HEIGHT")
        return juce::Expression ((double) renderSize.y);
    // Inputs have no value in a size expression, like every other name.
    return juce::Expression (0.0);
}

double IsfFileContent::ISFExpressionScope::evaluateFunction (const juce::String& functionName, const double* parameters, int numParameters) const
{
    // floor reads its first argument; min and max accept one or more, so max(3, 7, 5) gives 7. Any
    // other function yields 0, and a size that comes to 0 falls back to the render size.
    if (functionName == "floor")
        return numParameters > 0 ? std::floor (parameters[0]) : 0.0;
    if ((functionName == "min" || functionName == "max") && numParameters > 0)
    {
        double result = parameters[0];
        for (int k = 1; k < numParameters; ++k)
            result = functionName == "min" ? std::min (result, parameters[k]) : std::max (result, parameters[k]);
        return result;
    }
    return 0.0;
}

// There are no nested scopes to visit, so the body is empty.
void IsfFileContent::ISFExpressionScope::visitRelativeScope (const juce::String&, Visitor&) const {}

//==============================================================================
void IsfFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IsfFile::description, "MultiLineString", "description");
    c.variable (&IsfFile::credit, "String", "credit");
    c.variable (&IsfFile::categories, "StringVector", "categories");
    c.variable (&IsfFile::type, "IsfShaderType", "type");
    c.variable (&IsfFile::codec, "String", "codec");
}

IsfFile::IsfFile()
{
    qel::parentDeclaredMembers (*this);
}

IsfFile::IsfFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

void IsfFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    // The element type is spelled out because the five members have different classes and share
    // only the base. loadFileContent sets the first four, and collectSummaryVariables sets codec.
    for (auto* variable : std::initializer_list<qel::Object*> { &description, &credit, &categories, &type, &codec })
        declarator.declareDependency (variable);
}

void IsfFile::collectSummaryVariables (FileSummary& summary)
{
    // Derived from type at this moment, so it follows the last load. The summary receives pointers
    // to this file's members, not copies, and must not be used after the file is gone.
    codec.setValue ("ISF " + type.toString(), true);
    summary.codec = &codec;
    summary.author = &credit;
}

juce::AttributedString IsfFile::getInformationText() const
{
    auto text = DataFile::getInformationText();
    // Adds a bold label and then its plain value with a line break, after the lines already
    // supplied by DataFile.
    const auto line = [&] (const juce::String& label, const juce::String& value) {
        text.append (label, juce::Font (12.0f, juce::Font::bold));
        text.append (value + "\n", juce::Font (12.0f));
    };
    const auto orNone = [] (const juce::String& value) { return value.isEmpty() ? juce::String ("N/A") : value; };
    line ("Type: ", type.toString());
    line ("Description: ", orNone (description.getValue()));
    line ("Credit: ", orNone (credit.getValue()));
    line ("Categories: ", categories.size() == 0 ? juce::String ("N/A") : categories.toString());
    return text;
}

//==============================================================================
const char* const* IsfFileFormat::getFileExtensions() const
{
    // The null entry ends the list, and static storage keeps the returned pointer valid after the
    // call.
    static const char* const extensions[] = { "fs", nullptr };
    return extensions;
}

bool IsfFileFormat::canLoad (FileLoadContext&) const
{
    // Accepts without looking at the content; a file that is not ISF is turned down by parse
    // during loading.
    return true;
}

// Gives the caller a fully parsed content, or null after reporting the message and destroying the
// partly filled object.
qel::Object* IsfFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* content = static_cast<IsfFileContent*> (qel::classOf<IsfFileContent>()->createObject (nullptr));
    juce::String message;
    if (! content->loadFromFile (context.nativeFile, message))
    {
        context.getExecutionContext().error (message);
        content->destroy();
        return nullptr;
    }
    // The file's descriptive fields are copied only if it is an IsfFile; for another class the
    // content is returned all the same.
    if (auto* file = dynamic_cast<IsfFile*> (&context.file))
    {
        // A named local, so it lives to the end of the block and spans the writes that follow.
        const qel::VolatileTransactionBuilder transaction (*file);
        file->description.setValue (content->description.getValue(), true);
        file->credit.setValue (content->credit.getValue(), true);
        content->categories.copyTo (file->categories);
        // A shader with an inputImage alters a picture; one without creates its own.
        file->type.setValue (content->hasInputImage.getValue() ? IsfShaderType::modifier : IsfShaderType::generator);
    }
    return content;
}

} // namespace vimor
