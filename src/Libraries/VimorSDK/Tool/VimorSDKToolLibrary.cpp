// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/VimorSDKToolLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"
#include "Libraries/VimorSDK/Tool/Animation/VimorSDKAnimationLibrary.h"
#include "Libraries/VimorSDK/Element/Bank.h"
#include "Libraries/VimorSDK/Tool/ElementConverters.h"
#include "Libraries/VimorSDK/Tool/LinkBank.h"
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"
#include "Libraries/VimorSDK/Tool/SharedElement.h"

namespace vimor
{
// Registers the tool classes, the SharedElement generator and two child libraries, and takes them
// all down again on destruction. Classes declared here come after the base classes they name from
// this same list. The destructor relies on the registration order: it walks the class list
// backwards and uses SharedElement as the marker for where the generator belongs.
VimorSDKToolLibrary::VimorSDKToolLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Bank> (*this, "Bank", "Tool", abstract);
    qel::declareClass<NoiseFunction> (*this, "NoiseFunction", "Element", abstract);
    qel::declareClass<ProcessedNoiseFunction> (*this, "ProcessedNoiseFunction", "NoiseFunction");
    qel::declareClass<LinkModifier> (*this, "LinkModifier", "Element", abstract);
    qel::declareClass<LinkSource> (*this, "LinkSource", "Element", abstract);
    qel::declareClass<DeviceLinkSource> (*this, "DeviceLinkSource", "LinkSource", abstract);
    qel::declareClass<LinkTarget> (*this, "LinkTarget", "Element", abstract);
    qel::declareClass<DeviceLinkTarget> (*this, "DeviceLinkTarget", "LinkTarget", abstract);
    qel::declareClass<Link> (*this, "Link", "Element");
    qel::declareClass<LinkBank> (*this, "LinkBank", "Bank");
    qel::declareClass<SharedElement> (*this, "SharedElement", "ExposableTool");
    // Must directly follow the SharedElement class: the destructor removes the generator just
    // before that class. The generated classes also look up SharedElement by name as their base.
    qel::Library::declareClassGenerator (*this, "SharedElement", new SharedElementClassGenerator());
    qel::declareClass<ElementToSharedElement> (*this, "ElementToSharedElement", "OwnedPointerConverter({sourcePointed=Element, targetPointed=SharedElement})");
    qel::declareClass<DocumentToReferenceElement> (*this, "DocumentToReferenceElement", "Converter({source=Document,target=OwnedPointer(Element)})");
    // Classes added from here on are registered after the generator, so the destructor removes
    // them before it.
    declareArrivalStatisticsClasses (*this);
    addChildLibrary (new VimorSDKToolFunctionLibrary());
    addChildLibrary (new VimorSDKAnimationLibrary());
}

VimorSDKToolLibrary::~VimorSDKToolLibrary()
{
    // Child libraries go first, in the opposite order to their addition, while the classes of this
    // library are still registered.
    removeChildLibrary ("Animation");
    removeChildLibrary ("Function");
    // Exactly the reverse of the registration: the classes after the generator, the generator,
    // then the classes before it.
    const auto classes = getClasses();
    // The class list holds no entry for the generator, so its place is derived from the class
    // declared just before it.
    auto* generatorAfter = qel::classOf<SharedElement>();
    bool generatorRemoved = false;
    // Iterates over a local copy of the list, so removeClass cannot disturb the iteration.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        if (*it == generatorAfter && ! generatorRemoved)
        {
            // With A, SharedElement, generator, B registered in that order, removal runs B,
            // generator, SharedElement, A.
            removeClassGenerator ("SharedElement");
            generatorRemoved = true;
        }
        removeClass (*it);
    }
    // Reached with the flag unset only if SharedElement was not in the list; the generator is then
    // removed last.
    if (! generatorRemoved)
        removeClassGenerator ("SharedElement");
}

juce::String VimorSDKToolLibrary::getName() const
{
    return "Tool";
}

} // namespace vimor
