// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassExpression.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextReader.h"

namespace qel
{
ClassExpression* parseClassExpression (const juce::String& text, juce::String& error)
{
    if (text.isEmpty())
    {
        error = "Empty class expression";
        return nullptr;
    }

    juce::String reported;
    ToStringExecutionContext context (&reported);
    StateTextReader reader (text, "Class Expression", context);
    auto* expression = reader.readClassExpression();
    if (expression != nullptr && reader.isAtEnd())
        return expression;

    error = reported.isNotEmpty() ? reported : "Could not parse class expression: " + text;
    return nullptr;
}

bool ClassExpression::readBinary (juce::InputStream& input, ClassExpression*& result, juce::String& error)
{
    return readClassExpressionBinary (input, result, error);
}

bool ClassExpression::writeBinary (const ClassExpression* expression, juce::OutputStream& output)
{
    return writeClassExpressionBinary (expression, output);
}

} // namespace qel
