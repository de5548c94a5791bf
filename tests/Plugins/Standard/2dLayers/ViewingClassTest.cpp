// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every class whose properties view objects it holds (modifiers, generators, effects, masks, shape
// generators): each own property that is not one of its members is the held object's property of
// the same name.
#include "Modifier/ModifierTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

#include <set>

namespace viewingClassTest
{
using namespace modifierTestSupport;
using ShownVariables = ModifierSuite;

/** The classes of library and its children, below it, that a viewing meta-class declares or is a
    base of, and can be made. */
void collectViewers (const qel::Library& library, std::vector<qel::Class*>& out)
{
    for (auto* cls : library.getClasses())
    {
        if (cls->isAbstract())
            continue;
        for (auto* c = cls; c != nullptr; c = c->getBaseClass())
            if (dynamic_cast<vimor::ViewingClass*> (c) != nullptr)
            {
                out.push_back (cls);
                break;
            }
    }
    for (auto* child : library.getChildLibraries())
        collectViewers (*child, out);
}

/** An instance the meta-class makes, of its class, without the class's default object: making
    that walks the variables' classes, which a wrong mapping breaks before any check could run. */
struct Instance
{
    explicit Instance (qel::Class& cls) : object (cls.createInstance())
    {
        if (object == nullptr)
            return;
        object->addReference();
        object->setClass (&cls);
    }
    ~Instance()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;
    qel::Object* object;
};

TEST_F (ShownVariables, EachShownVariableIsTheHeldObjectsVariableOfTheSameName)
{
    auto* plugin = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers");
    ASSERT_NE (plugin, nullptr);
    std::vector<qel::Class*> classes;
    collectViewers (*plugin, classes);

    // The sweep reaches every kind of viewing class.
    std::set<juce::String> swept;
    for (auto* cls : classes)
        swept.insert (cls->getName());
    for (const char* name : { "TilesLayerModifier", "SharpenLayerModifier", "EmbossLayerModifier", "SobelLayerModifier", "OverlayLayerModifier",
                              "OpticalFlowLayerModifier", "DisplaceLayerModifier", "FlipLayerModifier", "DiscardAlphaLayerModifier",
                              "AmbientOcclusionLayerModifier", "SparklesLayerModifier", "BlurLayerModifier", "AntiAliasingLayerModifier",
                              "RadialBlurShape", "InvertLayerModifier", "TritoneLayerModifier", "RGBSeparateLayerModifier",
                              // generators: by name only, with members, with a node of a base class's variable
                              "UniformLayerGenerator", "GradientLayerGenerator", "LinearGradientLayerGenerator", "MultiPointGradientLayerGenerator",
                              "NoiseLayerGenerator", "MandelbrotFractalsLayerGenerator",
                              // effects, masks, shape generators
                              "BorderLayerRendererEffect", "FrameEdgesLayerRendererEffect", "DropShadowLayerRendererEffect",
                              "RadialMask", "NoiseMask", "DepthMask", "FunctionMask", "GradientMask", "ShapeMask", "PlacementMask",
                              "NSidesShapeGenerator", "StarShapeGenerator", "PointShapeGenerator", "LineShapeGenerator" })
        EXPECT_EQ (swept.count (name), 1u) << name;

    for (auto* cls : classes)
    {
        Instance made (*cls);
        ASSERT_NE (made.object, nullptr) << cls->getName();
        auto& object = *made.object;
        std::set<qel::Object*> seen;
        for (auto* viewing = cls; viewing != nullptr; viewing = viewing->getBaseClass())
        {
            auto* viewingClass = dynamic_cast<vimor::ViewingClass*> (viewing);
            if (viewingClass == nullptr)
                continue;
            const auto shownObjects = viewingClass->getShownObjects (object);
            for (int i = viewing->getFirstOwnVariable(); i < viewing->getNumVariableSignatures(); ++i)
            {
                const auto* signature = cls->getVariableSignature (i);
                const auto& name = signature->getName();
                const auto where = cls->getName() + "::" + name;
                auto* variable = object.getVariable (i);
                if (variable == nullptr)
                {
                    ADD_FAILURE() << where << " is missing";
                    continue;
                }
                EXPECT_TRUE (seen.insert (variable).second) << where << " is shown twice";
                // The object that holds the variable declares it under the shown name and class.
                auto* holder = variable->getParent();
                const auto* held = holder != nullptr ? holder->findVariableSignatureOf (variable) : nullptr;
                if (held == nullptr)
                {
                    ADD_FAILURE() << where << " is held by no object that declares it";
                    continue;
                }
                EXPECT_EQ (held->getName(), name) << where;
                EXPECT_EQ (held->variableClass, signature->variableClass) << where;
                // Where a shown object has it, its declaration there has the shown name.
                for (auto* shown : shownObjects)
                {
                    const int index = shown != nullptr ? shown->getVariableIndex (variable) : -1;
                    if (index >= 0)
                    {
                        EXPECT_EQ (shown->getClass()->getVariableSignature (index)->getName(), name) << where;
                    }
                }
            }
        }
    }
}

} // namespace viewingClassTest
