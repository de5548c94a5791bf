// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <algorithm>

namespace vimor
{
// Registers the names of the seam and merge enumerations and turns a user's optional seam settings
// into the plain values that a shader reads. SdfJoinerOptions holds what the user edits, and its
// editability rule follows the chosen shape. SdfJoinOptions::setJoiner flattens those settings, or
// their absence, into four shader-facing values. SdfMergeOptions::set adds an operation with its
// opacity and hands the seam on to setJoiner.
void SdfJoiner::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("fillet", fillet);
    cls.addValue ("chamfer", chamfer);
    cls.addValueWithLabels ({ "smoothPolynomial", smoothPolynomial, { { "us-en", "Smooth (polynomial)" } } });
    cls.addValueWithLabels ({ "smoothExponential", smoothExponential, { { "us-en", "Smooth (exponential)" } } });
    cls.addValue ("columns", columns);
    cls.addValue ("stairs", stairs);
}

void SdfMerger::addValues (qel::EnumerationClass& cls)
{
    // Each name gets its position in the list as its value, so the order here must match
    // SdfMerger::Value: subtract is fourth in both and gets 3. A name inserted in one place alone
    // would shift the meaning of those after it.
    int value = 0;
    for (const char* name : { "passThrough", "replace", "add", "subtract", "intersect", "exclude", "pipe", "engrave", "groove", "tongue" })
        cls.addValue (name, value++);
}

//==============================================================================
void SdfJoinerOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SdfJoinerOptions::shape, "SdfJoiner", "shape");
    c.variable (&SdfJoinerOptions::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "minimum", "0.1" }, { "maximum", "10.0" } });
    c.variable (&SdfJoinerOptions::count, "StrictlyPositiveInteger", "count", { { "default", "5" } });
}

SdfJoinerOptions::SdfJoinerOptions (qel::Class* cls) : Optional (cls)
{
    qel::parentDeclaredMembers (*this);
    // These repeat the defaults given in declareVariables, so change both together.
    exponent.setValue (2.0, false);
    count.setValue (5, false);
}

bool SdfJoinerOptions::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool editable = Optional::isVariableEditable (variable, declarator);
    if (variable != &exponent && variable != &count)
        return editable;
    // The dependency is declared before the base answer is looked at, so it is registered even
    // when the result is false. The cast is needed because this method is const while the
    // declarator receives a non-const object.
    declarator.declareDependency (const_cast<SdfJoiner*> (&shape));
    const auto joiner = shape.get();
    if (variable == &exponent)
        return editable && joiner == SdfJoiner::smoothExponential;
    return editable && (joiner == SdfJoiner::columns || joiner == SdfJoiner::stairs);
}

//==============================================================================
void SdfJoinOptions::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "SdfJoinOptions.kglsl");
}

void SdfJoinOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SdfJoinOptions::joiner, "SdfJoiner", "joiner");
    c.variable (&SdfJoinOptions::joinerRadius, "PositiveReal", "joinerRadius");
    c.variable (&SdfJoinOptions::joinerExponent, "PositiveReal", "joinerExponent", { { "default", "2.0" } });
    c.variable (&SdfJoinOptions::joinerCount, "PositiveInteger", "joinerCount", { { "default", "5" } });
}

SdfJoinOptions::SdfJoinOptions (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
    joinerExponent.setValue (2.0, false);
    joinerCount.setValue (5, false);
}

void SdfJoinOptions::setJoiner (const SdfJoinerOptions* options, double radius)
{
    // Null options and disabled options both end up as no seam; the null test has to come first.
    const bool enabled = options != nullptr && options->enabled.getValue();
    joiner.setValue (enabled ? options->shape.getValue() : (std::int64_t) SdfJoiner::fillet);
    joinerRadius.setValue (enabled ? radius : 0.0, true);
    // Exponent and count are taken even from disabled options. With columns, count 8 and radius
    // 0.2 but disabled, the result is fillet, radius 0 and count 8.
    joinerExponent.setValue (options != nullptr ? options->exponent.getValue() : 2.0, true);
    joinerCount.setValue (options != nullptr ? options->count.getValue() : 5, true);
}

//==============================================================================
void SdfMergeOptions::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "SdfMergeOptions.kglsl");
}

void SdfMergeOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SdfMergeOptions::mergeOpacity, "Percentage", "mergeOpacity");
    c.variable (&SdfMergeOptions::merger, "SdfMerger", "merger");
}

SdfMergeOptions::SdfMergeOptions() : SdfJoinOptions (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    mergeOpacity.setValue (0.0, false);
}

void SdfMergeOptions::set (SdfMerger::Value newMerger, double opacity, const SdfJoinerOptions* options, double radius)
{
    merger.setValue (newMerger);
    // An opacity of 1.3 is stored as 1, and -0.2 as 0.
    mergeOpacity.setValue (std::clamp (opacity, 0.0, 1.0), true);
    setJoiner (options, radius);
}

} // namespace vimor
