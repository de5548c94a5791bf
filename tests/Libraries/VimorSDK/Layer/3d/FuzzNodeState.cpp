// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a 3D layer, a 3D group or a material bank
// with the real scene classes, then saved again and checked for validity, without GL. Nothing
// crashes or recurses.
//
// Input: a form byte (its value modulo 3 picks Node, Group3d or MaterialBank), then the text.
#include "SceneTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    static const bool ready = [] {
        scenetest::ensureSceneLibrary();
        return true;
    }();
    (void) ready;

    const char* classes[] = { "Node", "Group3d", "MaterialBank" };
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, text, "fuzz");
    if (state == nullptr)
        return 0;
    layer3dtest::Held<vimor::Element> element (classes[data[0] % 3]);
    if (element.get() == nullptr)
        return 0;
    qel::ObjectImporter importer (context, state);
    importer.importObject (*element);
    (void) qel::saveObjectToState (*element, true);
    qel::SuccessStatus status;
    (void) element->checkValidity (status);
    if (auto* group = dynamic_cast<vimor::Group3d*> (element.get()))
    {
        vimor::OwnedBufferArrayGeometry flat;
        vimor::appendElementGeometry (*group, flat, false, glm::mat4 (1.0f));
    }
    std::vector<vimor::MaterialBank*> banks;
    vimor::collectMaterialBanks (*element, banks);
    return 0;
}
