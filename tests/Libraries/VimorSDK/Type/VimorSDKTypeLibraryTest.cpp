// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Libraries/VimorSDK/Type/Sphere.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

namespace vimorSDKTypeLibraryTest
{
using TypeLibrary = vimortest::SdkTest;

/** One line per registered class and generator, in registration order, without the row number:
    name | kind | base class or template parameter | abstract | friendly name. */
std::vector<juce::String> dumpRows (const qel::Library& library)
{
    std::vector<juce::String> rows;
    for (auto* cls : library.getClasses())
    {
        auto* base = cls->getBaseClass();
        const auto friendly = cls->getString ("friendlyName", {});
        const bool inherited = base != nullptr && base->getString ("friendlyName", {}) == friendly;
        rows.push_back (cls->getName() + " | " + (dynamic_cast<qel::EnumerationClass*> (cls) != nullptr ? "enumeration" : "class") + " | " + (base != nullptr ? base->getName() : juce::String ("-")) + " | " + (cls->isAbstract() ? "yes" : "no") + " | " + (friendly.isEmpty() || inherited ? juce::String ("-") : friendly));

        for (auto* generator : library.getClassGenerators())
        {
            if (generator->getName() != cls->getName())
                continue;
            auto* templates = dynamic_cast<qel::TemplateClassGenerator*> (generator);
            if (templates == nullptr)
            {
                rows.push_back (generator->getName() + " | generator of another kind");
                continue;
            }
            const auto parameter = templates->getParameter (0);
            auto* instance = qel::findTemplateClass (generator->getName(), qel::classOf<qel::Real>());
            const auto expression = instance != nullptr ? instance->getString ("friendlyNameExpression", {}) : juce::String();
            const bool ownExpression = expression.isNotEmpty() && (instance->getBaseClass() == nullptr || instance->getBaseClass()->getString ("friendlyNameExpression", {}) != expression);
            rows.push_back (generator->getName() + " | generator | " + parameter.first + " : " + parameter.second->getName() + " | - | " + (ownExpression ? expression + " (expression)" : juce::String ("-")));
        }
    }
    return rows;
}

struct GoldenRow
{
    juce::String number, text, name, base;
};

std::vector<GoldenRow> loadGoldenRows()
{
    std::vector<GoldenRow> rows;
    juce::StringArray lines;
    lines.addLines (juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Type/TypeLibraryRows.txt").loadFileAsString());
    for (const auto& line : lines)
    {
        if (line.trim().isEmpty())
            continue;
        juce::StringArray fields;
        fields.addTokens (line, "|", {});
        fields.trim();
        rows.push_back ({ fields[0], line.fromFirstOccurrenceOf ("| ", false, false), fields[1], fields[3] });
    }
    return rows;
}

/** Rows whose base class the framework cannot make yet (its dynamic variables are still to come). */
bool isPending (const GoldenRow& row)
{
    return row.base.contains ("(") && ! row.base.contains (":") && qel::findClassByName (row.base) == nullptr;
}

TEST_F (TypeLibrary, RegistersItsRowsInTheOrderOfTheTable)
{
    auto* library = vimortest::sdkTypeLibrary();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Type");
    EXPECT_EQ (library->getDescription(), "");

    const auto golden = loadGoldenRows();
    ASSERT_EQ (golden.size(), 53u);
    std::vector<const GoldenRow*> present;
    for (const auto& row : golden)
        if (! isPending (row))
            present.push_back (&row);

    const auto dump = dumpRows (*library);
    ASSERT_EQ (dump.size(), present.size());
    for (size_t i = 0; i < dump.size(); ++i)
        EXPECT_EQ (dump[i], present[i]->text) << "row " << present[i]->number;
}

TEST_F (TypeLibrary, PendingRowsAreReallyMissing)
{
    for (const auto& row : loadGoldenRows())
    {
        if (isPending (row))
        {
            EXPECT_EQ (qel::findClassByName (row.name), nullptr) << row.name;
        }
    }
}

TEST_F (TypeLibrary, TemplateClassesResolveOnFirstUse)
{
    auto* cls = qel::findClassByName ("Size2d(PositivePixels)");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::classOf<vimor::Size2d>());
    EXPECT_TRUE (cls->getBaseClass()->isAbstract());
    EXPECT_FALSE (cls->isAbstract());
    EXPECT_EQ (cls->getClassAttribute ("real", nullptr), qel::classOf<qel::PositivePixels>());
}

TEST_F (TypeLibrary, OwnEnumerations)
{
    auto* universe = dynamic_cast<qel::EnumerationClass*> (qel::classOf<vimor::UniverseUnit>());
    ASSERT_NE (universe, nullptr);
    EXPECT_EQ (universe->getElementLabel (0, "us-en"), "Art-Net");
    EXPECT_EQ (universe->getElementLabel (1, "us-en"), "sACN");
    EXPECT_EQ (universe->getElementName (2), "none");
    EXPECT_EQ (universe->getElementLabel (2, "us-en"), "");

    auto* logical = dynamic_cast<qel::EnumerationClass*> (qel::classOf<vimor::LogicalOperator>());
    ASSERT_NE (logical, nullptr);
    EXPECT_EQ (logical->getElementName (0), "AND");
    EXPECT_EQ (logical->getElementName (1), "OR");
    EXPECT_EQ (dynamic_cast<qel::EnumerationClass*> (qel::classOf<vimor::FitMode>())->getElementName (2), "pixelPerfect");
    EXPECT_EQ (dynamic_cast<qel::EnumerationClass*> (qel::classOf<vimor::EulerAnglesOrder>())->getElementName (3), "yzx");

    for (const char* name : { "FitMode", "LogicalOperator", "UniverseUnit" })
    {
        vimortest::Held value (qel::findClassByName (name)->createObject (nullptr));
        ASSERT_NE (value.as<qel::Enumeration>(), nullptr) << name;
        EXPECT_EQ (value.as<qel::Enumeration>()->getValue(), 0) << name;
    }
}

/** The meta-class handles of the library's classes. */
std::vector<qel::Class*> allHandles()
{
    using namespace vimor;
    return { qel::classOf<ImageResolutionPreset>(), qel::classOf<ImageResolution>(), qel::classOf<InheritableImageResolution>(), qel::classOf<Position3d>(),
             qel::classOf<Anchor3d>(), qel::classOf<Segment3d>(), qel::classOf<Precision2d>(), qel::classOf<Precision3d>(), qel::classOf<VimorTask>(),
             qel::classOf<Size2d>(), qel::classOf<Size3d>(), qel::classOf<Interval>(), qel::classOf<UniverseUnit>(), qel::classOf<CanvasUnit>(),
             qel::classOf<CanvasValue>(), qel::classOf<HorizontalCanvasValue>(), qel::classOf<ClampedHorizontalCanvasValue>(),
             qel::classOf<VerticalCanvasValue>(), qel::classOf<ClampedVerticalCanvasValue>(), qel::classOf<Canvas2dPosition>(),
             qel::classOf<Canvas2dSize>(), qel::classOf<Segment2d>(), qel::classOf<Quadrilateral>(), qel::classOf<MatrixEstimatorQuadrilateral>(),
             qel::classOf<Direction3d>(), qel::classOf<EulerAnglesOrder>(), qel::classOf<EulerAngles>(), qel::classOf<Ellipse>(), qel::classOf<Sphere>(),
             qel::classOf<FontName>(), qel::classOf<FontOptions>(), qel::classOf<Font>(), qel::classOf<DownSamplingFactor>(),
             qel::classOf<DownSamplingFactors>(), qel::classOf<RenderingParameters>(), qel::classOf<FitMode>(), qel::classOf<ObjectAndSpeed>(),
             qel::classOf<RealAndSpeed>(), qel::classOf<Position3dAndSpeed>(), qel::classOf<MetersAndSpeed>(), qel::classOf<AngleAndSpeed>(),
             qel::classOf<Rotation3dAndSpeed>(), qel::classOf<VideoTimeBase>(), qel::classOf<PowerOfTwoInteger>(), qel::classOf<PowerOfTwoResolution>(),
             qel::classOf<CustomEnumerationElement>(), qel::classOf<CustomEnumeration>(), qel::classOf<LogicalOperator>() };
}

TEST_F (TypeLibrary, RemovalLeavesEveryHandleNull)
{
    for (auto* handle : allHandles())
        ASSERT_NE (handle, nullptr);
    ASSERT_NE (vimor::VimorSDKTypeLibrary::getSize2dGenerator(), nullptr);
    ASSERT_NE (qel::findClassByName ("ObjectAndSpeed(Angle)"), nullptr);

    // The libraries that name SDK classes go first, last added first.
    auto& top = qel::getTopLevelLibrary();
    std::vector<qel::Library*> later;
    bool found = false;
    for (auto* child : top.getChildLibraries())
    {
        found = found || child->getName() == "VimorSDK";
        if (found)
            later.push_back (child);
    }
    for (auto it = later.rbegin(); it != later.rend(); ++it)
        top.removeChildLibrary (*it);

    for (auto* handle : allHandles())
        EXPECT_EQ (handle, nullptr);
    EXPECT_EQ (vimor::VimorSDKTypeLibrary::getSize2dGenerator(), nullptr);
    EXPECT_EQ (vimor::VimorSDKTypeLibrary::getSize3dGenerator(), nullptr);
    EXPECT_EQ (vimor::VimorSDKTypeLibrary::getIntervalGenerator(), nullptr);
    EXPECT_EQ (vimor::VimorSDKTypeLibrary::getObjectAndSpeedGenerator(), nullptr);
    EXPECT_EQ (qel::findClassByName ("Size2d(PositivePixels)"), nullptr);
    EXPECT_EQ (qel::findClassByName ("ImageResolution"), nullptr);

    // A new library registers everything again.
    vimortest::ensureSdkLibraries();
    for (auto* handle : allHandles())
        EXPECT_NE (handle, nullptr);
    EXPECT_NE (qel::findClassByName ("Size2d(PositivePixels)"), nullptr);
}

} // namespace vimorSDKTypeLibraryTest
