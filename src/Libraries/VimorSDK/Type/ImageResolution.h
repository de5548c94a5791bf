// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <glm/vec2.hpp>

namespace vimor
{
class Canvas;

/** The named output sizes ("cga" 320×200 to "heightKSquare" 8192×8192, values 0 to 38) and two
    modes: "custom" (39, the size matches no preset) and "inheritedResolution" (40, the size
    follows the owner's canvas). */
class ImageResolutionPreset : public qel::Enumeration
{
    QEL_OBJECT (ImageResolutionPreset, qel::Enumeration)

public:
    /** The values used by name in code. */
    enum Value
    {
        hd720 = 15,
        wxga2 = 17,
        hd1080 = 22,
        twoK = 24,
        custom = 39,
        inheritedResolution = 40
    };
    /** Adds the 41 values in value order, with their "us-en" labels where they have one. */
    static void addValues (qel::EnumerationClass& cls);
    /** cga (0). */
    ImageResolutionPreset() noexcept : Enumeration (staticMetaClass, 0) {}
    /** The value. */
    explicit ImageResolutionPreset (int value) noexcept : Enumeration (staticMetaClass, value) {}
};

/**
    An output size in pixels, the preset it corresponds to and its reduced aspect ratio, kept
    consistent whenever one of them is edited: choosing a preset sets the size and its table
    ratio, editing a side finds the matching preset (or custom) and, while linked, changes the
    other side to keep the ratio.

    @code
    vimor::ImageResolution resolution;   // hd1080
    resolution.preset.setValue (vimor::ImageResolutionPreset::hd720);   // 1280 × 720, 16:9
    @endcode
*/
class ImageResolution : public qel::Object
{
    QEL_OBJECT (ImageResolution, qel::Object)

public:
    /** Declares friendlyName and animatable. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares preset, width, height, linked and aspectRatio (read-only). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Width, height and aspect ratio of a preset. */
    struct PresetInformation
    {
        /** Width in pixels. */
        int width = 0;
        /** Height in pixels. */
        int height = 0;
        /** Numerator of the aspect ratio. */
        int aspectNumerator = 0;
        /** Denominator of the aspect ratio. */
        int aspectDenominator = 1;
    };

    /** hd1080: 1920 × 1080, not linked, aspect ratio 0/1 until the class's defaults apply. */
    ImageResolution();
    /** The size, not linked, with its aspect ratio and matching preset (or custom). */
    ImageResolution (int width, int height);

    /** The preset's size and table ratio; 0, 0, 0/1 for the modes and any value outside 0 to 38. */
    static PresetInformation getPresetInformation (int preset) noexcept;
    /** The first preset of that exact size, else custom (39). */
    static int findPreset (glm::ivec2 size) noexcept;
    /** "Custom", "Inherited", the preset's "us-en" label, or its identifier made friendly with
        "Plus" shown as "+"; empty for the unnamed presets and unknown values. */
    static juce::String getPresetLabel (int preset);

    /** The size. */
    glm::ivec2 getSize() const noexcept { return { width.getValue(), height.getValue() }; }
    /** Sets the size (nothing when unchanged), then the aspect ratio and, unless inherited, the
        preset, without reacting as to an edit; the resolution notifies once when asked. */
    void setSize (glm::ivec2 size, bool notify);
    /** setSize with two integers. */
    void setSize (int newWidth, int newHeight, bool notify);
    /** setSize with a pixel size. */
    void setSize (const qel::PixelSize& size, bool notify);
    /** setSize (notified), then the preset of the size whatever the mode (leaving inherited). */
    void setResolution (glm::ivec2 size);
    /** aspectRatio := width / height reduced (0/1 for a zero height). */
    void updateAspectRatio();
    /** Unless inherited: preset := findPreset of the size. */
    void updatePresetFromSize();
    /** preset := findPreset of the size, whatever the mode. */
    void selectPresetFromSize();

    /** True for an IVector2d or Vector2d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The object rule, then the aspect ratio and preset a State without them implies. */
    bool load (qel::ObjectImporter& importer) override;
    /** Also reads "size" (a pixel size) and accepts the legacy "inherited". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "size" names the resolution itself; other names as usual. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Keeps size, preset and aspect ratio consistent (see the class description). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into an IVector2d or Vector2d: (width, height); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The preset the size corresponds to, or a mode. */
    ImageResolutionPreset preset;
    /** Width in pixels. */
    qel::PositiveInteger width;
    /** Height in pixels. */
    qel::PositiveInteger height;
    /** Whether editing one side keeps the aspect ratio. */
    qel::Boolean linked;
    /** Width over height. */
    qel::Rational aspectRatio;

protected:
    /** A resolution of the given class, 1920 × 1080. */
    explicit ImageResolution (qel::Class* cls);

    /** Reads the "size" entry; false when it is not this entry. */
    bool loadSizeEntry (qel::ObjectImporter& importer, const juce::String& name, bool& result);
};

/**
    An image resolution that can follow the resolution its owner pushes into it (typically that
    of the canvas the element is placed in) while its preset is "inheritedResolution", until the
    user chooses a preset or a custom size.

    @code
    resolution.inheritFromCanvas ("Generator Resolution", canvas);   // in the owner's update
    @endcode
*/
class InheritableImageResolution : public ImageResolution
{
    QEL_OBJECT (InheritableImageResolution, ImageResolution)

public:
    /** Declares friendlyName and the parameter-row attributes. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the source variables (read-only) and the preset default "inheritedResolution". */
    static void declareVariables (qel::DeclarationContext& c);

    /** The default resolution in the inherited mode, no source yet. */
    InheritableImageResolution();

    /** setInheritedResolution with the canvas's resolution truncated to integers ((0, 0) without canvas). */
    void inheritFromCanvas (const juce::String& label, Canvas* canvas);
    /** Records the source (name, canvas object, resolution) and, in the inherited mode, takes a
        non-zero resolution that differs from the size (inside one volatile transaction). */
    void setInheritedResolution (const juce::String& label, Canvas* canvas, glm::ivec2 resolution);

    /** Into another resolution: in the inherited mode only its preset; otherwise setResolution
        with this size. */
    void copyTo (qel::Object& target) const override;
    /** Also reads the legacy "inherited" and "overrideResolution" switches. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** width and height are not editable while a source canvas is set, unless custom. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Where the inherited resolution comes from, as shown to the user. */
    qel::StringObject sourceResolutionName;
    /** The object of the canvas the resolution was taken from. */
    qel::ObjectWeakPointer sourceResolutionCanvas;
    /** The last resolution pushed by the owner. */
    qel::PixelSize sourceResolution;
};

/** An exponent n of a size of 2 to the power n (consumers compute 1 << n). */
class PowerOfTwoInteger : public qel::PositiveInteger
{
    QEL_OBJECT (PowerOfTwoInteger, qel::PositiveInteger)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** 0. */
    PowerOfTwoInteger() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The exponent, stored unchanged. */
    explicit PowerOfTwoInteger (int exponent) noexcept : PositiveInteger (staticMetaClass, exponent) {}
};

/** A size whose sides are powers of two (128 to 8192), given as exponents; linked keeps them equal. */
class PowerOfTwoResolution : public qel::Object
{
    QEL_OBJECT (PowerOfTwoResolution, qel::Object)

public:
    /** Declares width and height (exponents 7 to 13, default 11) and linked. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 2048 × 2048 (exponents 11), not linked. */
    PowerOfTwoResolution();

    /** The size in pixels (0 for an exponent outside 0 to 30). */
    glm::ivec2 getSize() const noexcept;

    /** While linked: a change of width (or of linked) sets height to it, a change of height sets width. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** Exponent of the width. */
    PowerOfTwoInteger width;
    /** Exponent of the height. */
    PowerOfTwoInteger height;
    /** Whether the exponents are kept equal. */
    qel::Boolean linked;
};

/** The two integer values as a vector. */
glm::ivec2 makeResolutionVector (const qel::PositiveInteger& width, const qel::PositiveInteger& height) noexcept;

} // namespace vimor
