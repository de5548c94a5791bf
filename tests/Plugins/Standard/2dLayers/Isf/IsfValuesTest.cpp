// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What a parsed file declares as properties (TIME's transport, inputs, imported images under the
// data-root rule) and how the ISF value classes convert for their uniforms.
#include "IsfTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace isfValuesTest
{
using namespace isfTestSupport;

/** Records each declaration: its name, a reference to its value and its attributes. */
struct RecordingDeclarator : qel::DynamicVariableDeclarator
{
    struct Declared
    {
        juce::String name;
        qel::ObjectReference value;
        std::vector<Parameter> parameters;
    };
    void declare (const juce::String& name, const qel::Object& source, const qel::Object*, const std::vector<Parameter>& parameters) override
    {
        // The const_cast is there because the reference takes a non-const object; the recorder
        // does not change it. The third argument is not recorded.
        declared.push_back ({ name, qel::ObjectReference (const_cast<qel::Object*> (&source)), parameters });
    }
    std::vector<Declared> declared;
};

class IsfValues : public IsfSuite
{
};

TEST_F (IsfValues, DeclarationsGiveTheTransportTheInputsAndImportedImagesInsideTheDataRoot)
{
    auto content = newContent();
    juce::String message;
    // Using TIME in the code is enough to bring in a transport, without an entry in the header.
    // The three imports cover a relative path inside the root, an absolute path and a path that
    // climbs out.
    ASSERT_TRUE (content->parse ("d.fs",
                                 "/*{ \"INPUTS\": [ { \"NAME\": \"inputImage\", \"TYPE\": \"image\" }, { \"NAME\": \"gain\", \"TYPE\": \"float\", \"MIN\": 0 } ],\n"
                                 "    \"IMPORTED\": [ { \"NAME\": \"noiseMap\", \"PATH\": \"textures/noise.png\" }, { \"NAME\": \"abs\", \"PATH\": \"/etc/x.png\" },\n"
                                 "                    { \"NAME\": \"up\", \"PATH\": \"../../x.png\" } ] }*/\n"
                                 "void main() { gl_FragColor = vec4(TIME); }\n",
                                 {}, message))
        << message;
    // Relative imports start from this directory, so it must be set before the declaration. It is
    // also the data root passed below, which puts textures/noise.png inside and ../../x.png
    // outside.
    content->directory = fixtures();

    // Has to exist before the declaration, as it collects the warnings raised there.
    renderertest::ScopedReports reports;
    RecordingDeclarator declarator;
    content->declareDynamicVariables (declarator, true, nullptr, fixtures());
    juce::StringArray names;
    for (auto& d : declarator.declared)
        names.add (d.name);
    // Display names are made from the identifiers: noiseMap is split at the capital and becomes
    // "Noise Map". The order is the transport, then the inputs, then the imports, and the indices
    // used below rely on it.
    EXPECT_EQ (names, juce::StringArray ({ "Transport", "Gain", "Noise Map", "Abs", "Up" })) << "the input image left out";
    EXPECT_EQ (declarator.declared[0].value->getClassName(), "StandalonePlayableCueTransport");
    EXPECT_EQ (dynamic_cast<qel::Real*> (declarator.declared[0].value->getVariableByName ("length"))->getValue(), std::numeric_limits<double>::max());
    // The first parameter carries the name as the shader spells it, which the display name no
    // longer shows.
    EXPECT_EQ (declarator.declared[0].parameters[0].second->getString(), "TIME");

    auto* noise = dynamic_cast<qel::ObjectOwnedPointer*> (declarator.declared[2].value.get());
    ASSERT_NE (noise, nullptr);
    ASSERT_NE (noise->get(), nullptr);
    EXPECT_EQ (noise->get()->getClassName(), "ReferencedImageLayerGenerator");
    auto* reference = dynamic_cast<vimor::FileReference*> (noise->get()->getVariableByName ("file"));
    ASSERT_NE (reference, nullptr);
    EXPECT_TRUE (reference->path.getValue().endsWith ("textures/noise.png")) << reference->path.getValue();
    EXPECT_EQ (declarator.declared[2].parameters[0].second->getString(), "noiseMap");
    // Indices 3 and 4 are Abs and Up. Both are still declared, but with an empty pointer.
    for (size_t i : { (size_t) 3, (size_t) 4 })
    {
        auto* refused = dynamic_cast<qel::ObjectOwnedPointer*> (declarator.declared[i].value.get());
        ASSERT_NE (refused, nullptr);
        EXPECT_EQ (refused->get(), nullptr) << declarator.declared[i].name;
    }
    // The whole list is compared, so a warning about the allowed image would fail too. This comes
    // before the second declaration, which goes through the same imports again.
    EXPECT_EQ (reports.lines, juce::StringArray ({ "Warning: Imported image outside the data root: /etc/x.png",
                                                   "Warning: Imported image outside the data root: ../../x.png" }));

    RecordingDeclarator withImage;
    // With false in place of true the input image is declared as well. It takes index 1, right
    // after the transport, and moves Gain back by one.
    content->declareDynamicVariables (withImage, false, nullptr, fixtures());
    EXPECT_EQ (withImage.declared[1].name, "Input Image") << "the generator keeps it";
}

TEST_F (IsfValues, UniformConversionsFlipYAndEventsLastOneFrame)
{
    vimor::IsfCanvas2dPosition position;
    graphics::Vector2d uniform (0.0, 0.0);
    // The conversion keeps x and turns y into 1 - y, so 0.1 becomes 0.9. The way back does the
    // same: 0.8 becomes 0.2, compared with a tolerance because of rounding.
    position.setVector ({ 0.25f, 0.1f });
    position.convertTo (uniform);
    EXPECT_EQ (uniform.getVector(), glm::vec2 (0.25f, 0.9f));
    position.convertFrom (graphics::Vector2d (0.5, 0.8));
    EXPECT_NEAR (position.getVector().y, 0.2f, 1.0e-6f);

    // An event converts to true while its trigger frame is the current one. Here the current frame
    // is 0, so trig() records 0 and the event counts as fired; with the trigger frame set to -1
    // the two differ and it is false again.
    vimor::IsfEvent event;
    qel::Boolean fired;
    ASSERT_TRUE (event.canConvertTo (fired));
    event.convertTo (fired);
    EXPECT_FALSE (fired.getValue()) << "never triggered";
    event.trig();
    EXPECT_EQ (event.getTriggerFrame(), 0) << "off the rendering thread the frame is 0";
    event.convertTo (fired);
    EXPECT_TRUE (fired.getValue());
    event.setTriggerFrame (-1);
    event.convertTo (fired);
    EXPECT_FALSE (fired.getValue());
}

} // namespace isfValuesTest
