// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace vimor
{
void createTextHelper (qel::ObjectReference& holder, qel::ObjectSpace* space, Engine* engine, int size)
{
    holder.reset();
    auto* cls = qel::findClassByName (textHelperGeneratorClassName);
    auto* generator = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (generator == nullptr)
    {
        if (auto* context = qel::getExecutionContext())
            context->error ("Cannot create the text helper: no class " + juce::String (textHelperGeneratorClassName));
        return;
    }
    holder = generator;

    for (int i = 0; i < generator->getNumVariables(); ++i)
    {
        auto* variable = generator->getVariable (i);
        if (auto* resolution = dynamic_cast<ImageResolution*> (variable))
            resolution->setSize (20 * size, size, true);
        else if (auto* font = dynamic_cast<Font*> (variable))
            font->size.setValue (size);
        else if (auto* justification = dynamic_cast<qel::Justification*> (variable))
            justification->setValue (qel::Justification::topLeft);
    }
    if (auto* outline = dynamic_cast<qel::Boolean*> (generator->findVariable ("outline")))
        outline->setValue (true);

    generator->initialize (space, cls, nullptr);
    if (auto* element = dynamic_cast<Element*> (generator); element != nullptr && engine != nullptr)
        element->bindToEngine (engine);
}

} // namespace vimor
