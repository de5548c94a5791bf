// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace vimor
{
// Draws short text labels through a text generator object created by class name. createTextHelper
// makes the generator, sets its size and style, and leaves it in the holder; renderTextHelper then
// updates its text and colour and draws its texture at a position. The holder links the two: it is
// emptied first, so after a failed creation rendering simply does nothing.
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

    // Variables are matched by type, not name, so each one of a matching type is set. A size of 16
    // gives a 320 x 16 image and font size 16.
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
    // The text generator's outline is an option; a plain flag is switched on the same way.
    if (auto* option = dynamic_cast<qel::ObjectOption*> (generator->findVariable ("outline")))
        option->enabled.setValue (true);
    else if (auto* outline = dynamic_cast<qel::Boolean*> (generator->findVariable ("outline")))
        outline->setValue (true);

    // Runs after the variables are set, so initialization already sees the final size and style;
    // binding to the engine comes last.
    generator->initialize (space, cls, nullptr);
    if (auto* element = dynamic_cast<Element*> (generator); element != nullptr && engine != nullptr)
        element->bindToEngine (engine);
}

void renderTextHelper (qel::ObjectReference& holder, GraphicsRenderer& renderer, const glm::vec3& position, const juce::String& text, const glm::vec4& colour)
{
    auto* generator = dynamic_cast<LayerGenerator*> (holder.get());
    if (generator == nullptr)
        return;
    // A colour without alpha takes only red, green and blue, and the requested alpha is dropped.
    if (auto* withAlpha = dynamic_cast<qel::ColorWithAlpha*> (generator->findVariable ("textColor")))
        withAlpha->setRGBA (colour.r, colour.g, colour.b, colour.a);
    else if (auto* plain = dynamic_cast<qel::Color*> (generator->findVariable ("textColor")))
        plain->setRGB (colour.r, colour.g, colour.b);
    if (auto* label = dynamic_cast<qel::StringObject*> (generator->findVariable ("text")))
        label->setValue (text, true);

    // Asked for after the text and colour are set. Leaving here is early enough that no renderer
    // state needs restoring.
    auto* texture = generator->getTexture();
    if (texture == nullptr)
        return;

    const bool inCamera = renderer.isInsideCamera();
    glm::vec3 p = position;
    if (inCamera)
    {
        // The matrix is read before the camera is left. Dividing by w gives the target position:
        // (2, 1, 4, 2) becomes (1, 0.5, 2).
        const auto projected = renderer.getModelToTargetMatrix() * glm::vec4 (position, 1.0f);
        p = glm::vec3 (projected) / projected.w;
        renderer.exitCamera();
    }

    // The label keeps the generator's pixel size: the window matrix maps the target's corner to
    // twice the half sizes in window units.
    const auto [width, height] = renderer.getTargetResolution();
    const auto corner = renderer.getWindowMatrix() * glm::vec4 ((float) width, (float) height, 1.0f, 1.0f);
    // The absolute value allows for a flipped axis: -1080 gives a half height of 540.
    const int halfWidth = std::abs ((int) (corner.x / corner.w)) / 2;
    const int halfHeight = std::abs ((int) (corner.y / corner.w)) / 2;
    // Guards the divisions below; a corner at 1 already halves to 0.
    if (halfWidth > 0 && halfHeight > 0)
    {
        const auto resolution = generator->getResolution();
        // A 320-pixel label on a half width of 960 gets a scale of about 0.33.
        const float sx = resolution.x / (float) halfWidth, sy = resolution.y / (float) halfHeight;
        renderer.pushDepthState (false, true);
        renderer.pushBlendingMode (BlendingMode::normal);
        auto* resources = renderer.getStandardResources();
        if (resources != nullptr && renderer.setFragmentColorShader (resources->getTextureShader (texture, 1.0f), nullptr))
        {
            glm::mat4 placement (1.0f);
            placement[0][0] = sx;
            placement[1][1] = sy;
            // GLM stores columns, so placement[3] is the translation. Subtracting sy shifts the
            // quad by one label height: p.y = 0.5 with sy = 0.03 gives 0.47.
            placement[3] = glm::vec4 (p.x, p.y - sy, p.z - 0.001f, 1.0f);
            renderer.pushWindowMatrix (placement);
            renderer.renderUnitQuad();
            renderer.popWindowMatrix();
            renderer.endFragmentColorShader();
        }
        // Popped in the reverse order of the pushes, also when the shader could not be set.
        renderer.popBlendingMode();
        renderer.popDepthState();
    }
    // Puts back the camera mode the caller was in.
    if (inCamera)
        renderer.enterCamera();
}

} // namespace vimor
