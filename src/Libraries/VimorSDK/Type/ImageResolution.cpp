// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <iterator>

namespace vimor
{
namespace
{
// Keeps a pixel size, a named preset and an aspect ratio in step, whichever of them changes.
// presetTable links the three: a row's index is the preset's value, and the row gives its size and
// ratio. Edits arrive in ImageResolution::childChanged, sizes set by code go through setSize, and
// both raise the visited flag so that their own adjustments are not handled as further edits.
// InheritableImageResolution adds a mode in which the size follows a source resolution.
// PowerOfTwoResolution is separate and stores exponents instead of pixels.
struct PresetRow
{
    // Name under which the value is registered; the display text is also derived from it when
    // label is empty.
    const char* identifier;
    // Display text for rows whose identifier would not give a suitable one; empty otherwise.
    const char* label;
    // Size in pixels and the ratio as shown. The last two rows stand for modes without a size of
    // their own and hold 0 by 0.
    int width, height, numerator, denominator;
};

// Value order; the ratio is width over height reduced, except that 8:5 is given as 16:10.
constexpr PresetRow presetTable[] = {
    { "cga", "", 320, 200, 16, 10 },
    { "qvga", "", 320, 240, 4, 3 },
    { "cif", "", 352, 288, 11, 9 },
    { "sif", "", 384, 288, 4, 3 },
    { "hvga", "", 480, 320, 3, 2 },
    { "vga", "", 640, 480, 4, 3 },
    { "wvga", "", 800, 480, 5, 3 },
    { "pal", "", 768, 576, 4, 3 },
    { "svga", "", 800, 600, 4, 3 },
    { "palPlus", "", 1024, 576, 16, 9 },
    { "wsvga", "", 1024, 600, 128, 75 },
    { "xga", "", 1024, 768, 4, 3 },
    { "oneKSquare", "1K Square", 1024, 1024, 1, 1 },
    { "unnamed1", "", 1152, 768, 3, 2 },
    { "xgaPlus", "", 1152, 864, 4, 3 },
    { "hd720", "", 1280, 720, 16, 9 },
    { "wxga", "", 1280, 768, 5, 3 },
    { "wxga2", "", 1280, 800, 16, 10 },
    { "unnamed2", "", 1280, 854, 640, 427 },
    { "sxga", "", 1280, 1024, 5, 4 },
    { "sxgaPlus", "", 1400, 1050, 4, 3 },
    { "uxga", "", 1600, 1200, 4, 3 },
    { "hd1080", "", 1920, 1080, 16, 9 },
    { "wuxga", "", 1920, 1200, 16, 10 },
    { "twoK", "2K", 2048, 1080, 256, 135 },
    { "qxga", "", 2048, 1536, 4, 3 },
    { "twoKSquare", "2K Square", 2048, 2048, 1, 1 },
    { "uwhd", "", 2560, 1080, 64, 27 },
    { "wqhd", "", 2560, 1440, 16, 9 },
    { "wqxga", "", 2560, 1600, 16, 10 },
    { "qsxga", "", 2560, 2048, 5, 4 },
    { "quxga", "", 3200, 2400, 4, 3 },
    { "uwqhd", "", 3440, 1440, 43, 18 },
    { "uhdOne", "UHD-1", 3840, 2160, 16, 9 },
    { "fourK", "4K", 4096, 2160, 256, 135 },
    { "fourKSquare", "4K Square", 4096, 4096, 1, 1 },
    { "video360", "", 7568, 3784, 2, 1 },
    { "heightKVideo360", "8K video 360", 8192, 4096, 2, 1 },
    { "heightKSquare", "8K Square", 8192, 8192, 1, 1 },
    { "custom", "", 0, 0, 0, 1 },
    { "inheritedResolution", "", 0, 0, 0, 1 },
};

// Count of the leading rows that have a size, so custom is 39 and inheritedResolution 40. A new
// sized row must go before those two and raise this number, and the ImageResolutionPreset
// constants must keep matching the row indices.
constexpr int numSizedPresets = 39;

// True for the two presets that say how the size is chosen rather than what it is; selecting one
// leaves width and height alone.
bool isMode (std::int64_t preset) noexcept
{
    return preset == ImageResolutionPreset::custom || preset == ImageResolutionPreset::inheritedResolution;
}

void setRationalAsGiven (qel::Rational& target, int numerator, int denominator)
{
    // The copy takes both parts unreduced, each notified when it changes.
    qel::Rational (numerator, denominator).copyTo (target);
}
} // namespace

// Registers each row under its index, which is what lets getPresetInformation and findPreset use
// values and indices interchangeably.
void ImageResolutionPreset::addValues (qel::EnumerationClass& cls)
{
    for (int i = 0; i < (int) std::size (presetTable); ++i)
    {
        const auto& row = presetTable[i];
        if (juce::String (row.label).isNotEmpty())
            cls.addValueWithLabels ({ row.identifier, i, { { "us-en", row.label } } });
        else
            cls.addValue (row.identifier, i);
    }
}

//==============================================================================
void ImageResolution::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Image Resolution\"");
    c.attribute ("animatable", "False");
}

// The defaults of preset, width and height repeat what the constructor sets and should be changed
// together with it.
void ImageResolution::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ImageResolution::preset, "ImageResolutionPreset", "preset", { { "default", "\"hd1080\"" } });
    c.variable (&ImageResolution::width, "PositiveInteger", "width", { { "default", "1920" }, { "maximum", "16384" } });
    c.variable (&ImageResolution::height, "PositiveInteger", "height", { { "default", "1080" }, { "maximum", "16384" } });
    c.variable (&ImageResolution::linked, "Boolean", "linked");
    c.readOnlyVariable (&ImageResolution::aspectRatio, "Rational", "aspectRatio", { { "default", "{p=16,q=9}" } });
}

ImageResolution::ImageResolution() : ImageResolution (staticMetaClass) {}

// Lets a derived class pass its own class object while sharing the initial 1920 by 1080 with
// preset hd1080.
ImageResolution::ImageResolution (qel::Class* cls) : Object (cls), preset (ImageResolutionPreset::hd1080), width (1920), height (1080)
{
    qel::parentDeclaredMembers (*this);
}

// Stores both dimensions under the guard before deriving anything: 1280 by 720 ends up as hd720,
// 1000 by 1000 as custom.
ImageResolution::ImageResolution (int newWidth, int newHeight) : ImageResolution (staticMetaClass)
{
    qel::ScopedVisitedFlag guard (*this);
    width.setValue (newWidth, true);
    height.setValue (newHeight, true);
    updateAspectRatio();
    updatePresetFromSize();
}

// The two modes and values outside the table give an empty record, so callers need no range check
// of their own.
ImageResolution::PresetInformation ImageResolution::getPresetInformation (int presetValue) noexcept
{
    if (presetValue < 0 || presetValue >= numSizedPresets)
        return {};
    const auto& row = presetTable[presetValue];
    return { row.width, row.height, row.numerator, row.denominator };
}

// Needs an exact match of both dimensions: 1920 by 1080 gives hd1080, 1920 by 1081 gives custom.
int ImageResolution::findPreset (glm::ivec2 size) noexcept
{
    for (int i = 0; i < numSizedPresets; ++i)
        if (presetTable[i].width == size.x && presetTable[i].height == size.y)
            return i;
    return ImageResolutionPreset::custom;
}

juce::String ImageResolution::getPresetLabel (int presetValue)
{
    if (presetValue == ImageResolutionPreset::custom)
        return "Custom";
    if (presetValue == ImageResolutionPreset::inheritedResolution)
        return "Inherited";
    if (presetValue < 0 || presetValue >= numSizedPresets)
        return {};

    const auto& row = presetTable[presetValue];
    juce::String text (row.label);
    if (text.isEmpty())
        text = qel::makeFriendlyName (row.identifier, true);
    // Presets without an established name yield no text. The test relies on the friendly form of
    // their identifiers beginning with this word and a space.
    if (text.startsWith ("Unnamed "))
        return {};
    return text.replace ("Plus", "+");
}

// An unchanged size returns at once and so leaves the preset as it is too. The parameter notify
// governs just the final changed(); width and height are set with notification in either case.
void ImageResolution::setSize (glm::ivec2 size, bool notify)
{
    if (size == getSize())
        return;
    {
        // Raised, so that the adjustments below are not taken as edits.
        qel::ScopedVisitedFlag guard (*this);
        width.setValue (size.x, true);
        height.setValue (size.y, true);
        updateAspectRatio();
        updatePresetFromSize();
    }
    // The inner block has ended, so its guard is gone before listeners hear of the change.
    if (notify)
        changed();
}

void ImageResolution::setSize (int newWidth, int newHeight, bool notify)
{
    setSize (glm::ivec2 (newWidth, newHeight), notify);
}

void ImageResolution::setSize (const qel::PixelSize& size, bool notify)
{
    setSize (glm::ivec2 (size.getWidth(), size.getHeight()), notify);
}

// Sets the size and also leaves the inherited mode, which setSize alone would keep.
void ImageResolution::setResolution (glm::ivec2 size)
{
    qel::ScopedVisitedFlag guard (*this);
    setSize (size, true);
    // Needed even after setSize, which returns early for an equal size and does not replace
    // inheritedResolution. An object inheriting 1920 by 1080 that is given the same size becomes
    // hd1080 here.
    preset.setValue (findPreset (getSize()));
}

// Reads both dimensions as they stand, so callers that change the two must do so first.
void ImageResolution::updateAspectRatio()
{
    aspectRatio.setValue (width.getValue(), height.getValue());
}

// Inheriting is a choice that a size cannot express, so this mode survives size changes; any other
// preset is replaced by the match or by custom.
void ImageResolution::updatePresetFromSize()
{
    if (preset.getValue() != ImageResolutionPreset::inheritedResolution)
        preset.setValue (findPreset (getSize()));
}

// Unlike updatePresetFromSize, this also replaces inheritedResolution.
void ImageResolution::selectPresetFromSize()
{
    preset.setValue (findPreset (getSize()));
}

bool ImageResolution::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::IVector2d*> (&target) != nullptr || dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

// Derives what the loaded state lacks. When both entries are present they are kept as stored, so
// an unreduced 16:10 is not recomputed. Without a current state both count as absent.
bool ImageResolution::load (qel::ObjectImporter& importer)
{
    if (! Object::load (importer))
        return false;
    const auto* state = importer.getCurrentState();
    const bool hasPreset = state != nullptr && state->findVariablePointer ("preset") != nullptr;
    const bool hasAspectRatio = state != nullptr && state->findVariablePointer ("aspectRatio") != nullptr;
    if (hasPreset && hasAspectRatio)
        return true;
    if (! hasPreset)
        updatePresetFromSize();
    updateAspectRatio();
    return true;
}

// The return value says whether the entry was called "size" and has been dealt with; result says
// whether importing it worked. For another name result is left untouched.
bool ImageResolution::loadSizeEntry (qel::ObjectImporter& importer, const juce::String& name, bool& result)
{
    if (name != "size")
        return false;
    qel::PixelSize size;
    result = importer.importObject (size);
    if (result)
        setSize (size, true);
    return true;
}

bool ImageResolution::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    bool result = true;
    if (loadSizeEntry (importer, name, result))
        return result;
    // Accepted without reading its value, so that data carrying this entry still loads here.
    // InheritableImageResolution handles the name before it reaches this point.
    if (name == "inherited")
        return true;
    return Object::loadVariable (importer, name);
}

qel::Object* ImageResolution::getVariableByName (const juce::String& name) const
{
    // There is no member called size; the object itself answers for it, matching the "size" entry
    // that loadSizeEntry accepts.
    if (name == "size")
        return const_cast<ImageResolution*> (this);
    return Object::getVariableByName (name);
}

// A preset sets size and ratio, a dimension may set the other one, and linking fixes the ratio.
// The guard stops the setValue calls made here from entering again.
void ImageResolution::childChanged (qel::Object* child, qel::Object*)
{
    if (hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);

    if (child == &preset)
    {
        // Custom and inherited bring no size, so the current dimensions and ratio stay.
        if (isMode (preset.getValue()))
            return;
        const auto information = getPresetInformation ((int) preset.getValue());
        width.setValue (information.width, true);
        height.setValue (information.height, true);
        // The table's ratio, not reduced: 16:10 stays 16:10.
        setRationalAsGiven (aspectRatio, information.aspectNumerator, information.aspectDenominator);
    }
    else if (child == &linked)
    {
        const int q = aspectRatio.getDenominator();
        // Linking adopts the ratio already stored. It is computed from the size when it is
        // unusable, that is with a zero numerator or denominator.
        if (q == 0 || (double) aspectRatio.getNumerator() / (double) q == 0.0)
            updateAspectRatio();
    }
    else if (child == &width || child == &height)
    {
        const int q = aspectRatio.getDenominator();
        const float ratio = q != 0 ? (float) aspectRatio.getNumerator() / (float) q : 0.0f;
        // When linked, the other dimension follows the stored ratio and is rounded by adding 0.5
        // before truncation: at 16:9 a width of 1366 gives 768.375 and so 768, a height of 1000
        // gives 1778. The ratio is not rewritten in that case, so rounding does not make it drift
        // over several edits.
        if (! linked.getValue() || q == 0 || ratio == 0.0f)
            updateAspectRatio();
        else if (child == &width)
            height.setValue ((int) ((double) ((float) width.getValue() / ratio) + 0.5), true);
        else
            width.setValue ((int) ((double) ((float) height.getValue() * ratio) + 0.5), true);
        // Comes last because it compares both dimensions: after a linked change to 1280 by 720 the
        // preset becomes hd720.
        updatePresetFromSize();
    }
}

// The integer vector receives the dimensions directly, the real one as doubles; the preset and
// ratio are not carried over.
void ImageResolution::convertTo (qel::Object& target) const
{
    if (auto* integers = dynamic_cast<graphics::IVector2d*> (&target))
        return integers->setValue (width.getValue(), height.getValue(), true);
    if (auto* reals = dynamic_cast<graphics::Vector2d*> (&target))
        return reals->setValue ((double) width.getValue(), (double) height.getValue(), true);
    Object::convertTo (target);
}

bool ImageResolution::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
void InheritableImageResolution::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Image Resolution with default\"");
    c.attribute ("heightWhenUsedInParameterRow", "55");
    c.attribute ("resizableWhenUsedInParameterRow", "False");
}

void InheritableImageResolution::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&InheritableImageResolution::sourceResolutionName, "String", "sourceResolutionName", { { "default", "\"Inherited Resolution\"" } });
    c.readOnlyVariable (&InheritableImageResolution::sourceResolutionCanvas, "ObjectWeakPointer", "sourceResolutionCanvas");
    c.readOnlyVariable (&InheritableImageResolution::sourceResolution, "PixelSize", "sourceResolution");
    // Replaces the default that the base class declared for preset, in line with the constructor
    // below.
    c.variableAttribute ("preset", "default", "\"inheritedResolution\"");
}

// The size remains the base class's 1920 by 1080 until a source with a resolution is supplied.
InheritableImageResolution::InheritableImageResolution() : ImageResolution (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    qel::ScopedVisitedFlag guard (*this);
    preset.setValue (ImageResolutionPreset::inheritedResolution);
}

// Without a canvas the resolution is passed on as 0 by 0, which setInheritedResolution records but
// does not adopt as size. Fractions of the canvas resolution are cut off.
void InheritableImageResolution::inheritFromCanvas (const juce::String& label, Canvas* canvas)
{
    glm::ivec2 resolution (0, 0);
    if (canvas != nullptr)
    {
        const auto r = canvas->getResolution();
        resolution = glm::ivec2 ((int) r.x, (int) r.y);
    }
    setInheritedResolution (label, canvas, resolution);
}

void InheritableImageResolution::setInheritedResolution (const juce::String& label, Canvas* canvas, glm::ivec2 resolution)
{
    sourceResolutionName.setValue (label, true);
    // A class prototype keeps no reference to a live canvas.
    if (! hasFlag (flagPrototypeTree))
        sourceResolutionCanvas.set (dynamic_cast<qel::Object*> (canvas), true);
    qel::PixelSize (resolution.x, resolution.y).copyTo (sourceResolution);

    // The source is recorded in every mode, but the size follows it just while inheriting. A zero
    // in either dimension means there is nothing to adopt, and an equal size needs no transaction.
    if (preset.getValue() == ImageResolutionPreset::inheritedResolution && resolution.x != 0 && resolution.y != 0 && resolution != getSize())
    {
        qel::VolatileTransactionBuilder transaction (*this);
        // The preset stays inheritedResolution, since setSize leaves that mode in place.
        setSize (resolution, true);
    }
}

// Carries over either the inheriting mode or the size, not both: an inheriting target keeps its
// present size and its own source. Otherwise setResolution derives the target's preset from the
// size, which also ends any inheriting there.
void InheritableImageResolution::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<ImageResolution*> (&target);
    if (other == nullptr)
        return ImageResolution::copyTo (target);
    if (other == this)
        return;
    propagateClassTo (target);
    if (preset.getValue() == ImageResolutionPreset::inheritedResolution)
        other->preset.setValue (ImageResolutionPreset::inheritedResolution);
    else
        other->setResolution (getSize());
}

bool InheritableImageResolution::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    bool result = true;
    if (loadSizeEntry (importer, name, result))
        return result;

    // The present mode is the starting value of the flag read below, inverted for
    // "overrideResolution".
    const bool inherited = preset.getValue() == ImageResolutionPreset::inheritedResolution;
    if (name == "inherited" || name == "overrideResolution")
    {
        const bool isInherited = name == "inherited";
        qel::Boolean flag (isInherited ? inherited : ! inherited);
        if (! importer.importObject (flag))
            return false;
        // The two names have opposite meanings, and one comparison covers both: "inherited" true
        // and "overrideResolution" false each select inheriting.
        if (flag.getValue() == isInherited)
            preset.setValue (ImageResolutionPreset::inheritedResolution);
        else
            selectPresetFromSize();
        return true;
    }
    return ImageResolution::loadVariable (importer, name);
}

// Width and height can be edited when no source canvas is set or the preset is custom, provided
// the base class agrees. With a canvas and hd1080 they are locked. Other variables follow the base
// rule.
bool InheritableImageResolution::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool base = ImageResolution::isVariableEditable (variable, declarator);
    if (variable != &width && variable != &height)
        return base;
    auto* self = const_cast<InheritableImageResolution*> (this);
    // Both values read in the result are declared as dependencies, so the answer can be worked out
    // again when either changes. A new condition needs its own declaration.
    declarator.declareDependency (&self->preset);
    declarator.declareDependency (&self->sourceResolutionCanvas);
    return base && (! self->sourceResolutionCanvas.isSet() || preset.getValue() == ImageResolutionPreset::custom);
}

//==============================================================================
void PowerOfTwoInteger::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Number (power of 2)\"");
}

void PowerOfTwoResolution::declareVariables (qel::DeclarationContext& c)
{
    // The values are exponents: the range 7 to 13 stands for 128 to 8192 pixels, and the default
    // 11 for 2048.
    c.variable (&PowerOfTwoResolution::width, "PowerOfTwoInteger", "width", { { "minimum", "7" }, { "maximum", "13" }, { "default", "11" } });
    c.variable (&PowerOfTwoResolution::height, "PowerOfTwoInteger", "height", { { "minimum", "7" }, { "maximum", "13" }, { "default", "11" } });
    c.variable (&PowerOfTwoResolution::linked, "Boolean", "linked");
}

PowerOfTwoResolution::PowerOfTwoResolution() : Object (staticMetaClass), width (11), height (11)
{
    qel::parentDeclaredMembers (*this);
}

glm::ivec2 PowerOfTwoResolution::getSize() const noexcept
{
    // Exponents from 0 to 30 fit a positive int; a shift by 31 or more, or by a negative count,
    // would not, so these give 0.
    const auto sizeOf = [] (int exponent) { return exponent >= 0 && exponent <= 30 ? 1 << exponent : 0; };
    return glm::ivec2 (sizeOf (width.getValue()), sizeOf (height.getValue()));
}

// While linked, both exponents are equal. Switching the link on copies width to height, so width
// wins; later the edited side is copied to the other, and the guard keeps that copy from being
// sent back.
void PowerOfTwoResolution::childChanged (qel::Object* child, qel::Object*)
{
    if (! linked.getValue() || hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);
    if (child == &width || child == &linked)
        height.setValue (width.getValue(), true);
    else if (child == &height)
        width.setValue (height.getValue(), true);
}

bool PowerOfTwoResolution::recordsChangesAsWhole() const
{
    return true;
}

glm::ivec2 makeResolutionVector (const qel::PositiveInteger& width, const qel::PositiveInteger& height) noexcept
{
    return glm::ivec2 (width.getValue(), height.getValue());
}

} // namespace vimor
