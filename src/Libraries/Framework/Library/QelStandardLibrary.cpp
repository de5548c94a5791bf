// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelStandardLibrary.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Container/NativeDirectoryVector.h"
#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Startup/RuntimeClasses.h"
#include "Libraries/Framework/Startup/SystemStats.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/Transaction/Accessor.h"
#include "Libraries/Framework/Transaction/TransactionClasses.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Value/AttributedString.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace qel
{
// The library's constructor registers its meta-classes one after another, partly through templates
// that take a class name and a base name, partly through helper functions declared with the
// classes they register. The destructor does not repeat that list: it walks the registered classes
// backwards, so the order of the calls here also decides the order of removal. A class added here
// is therefore removed without further code, but its position matters in both directions.
// QelLibrary obtains the library through the factory function at the end.
QelStandardLibrary::QelStandardLibrary()
{
    // The registration order is fixed: saved documents and the removal order depend on it.
    // Rows marked "later" are declared at their place once their classes exist.
    declareStateObjectClass (*this);
    declareAccessorClasses (*this);
    declareMemorySizeClasses (*this);
    // The last argument names the base class by text. "Object" is known by now because QelLibrary
    // adds the core library before this one.
    qel::declareClass<Rational> (*this, "Rational", "Object");
    qel::declareClass<Seed> (*this, "Seed", "Object");
    qel::declareClass<Color> (*this, "Color", "Object");
    // Names "Color" as its base, so it follows that class here and is removed before it.
    qel::declareClass<ColorWithAlpha> (*this, "ColorWithAlpha", "Color");
    qel::declareClass<ColorShift> (*this, "ColorShift", "Object");
    qel::declareClass<GammaCorrection> (*this, "GammaCorrection", "Object");
    qel::declareClass<PixelPoint> (*this, "PixelPoint", "Object");
    qel::declareClass<PixelSize> (*this, "PixelSize", "Object");
    qel::declareClass<PixelRectangle> (*this, "PixelRectangle", "Object");
    qel::declareEnumeration<Justification> (*this, "Justification");
    qel::declareEnumeration<FrameSidesLink> (*this, "FrameSidesLink");
    qel::declareClass<Time> (*this, "Time", "Object");
    qel::declareClass<NativeFile> (*this, "NativeFile", "Object");
    qel::declareClass<NativeDirectory> (*this, "NativeDirectory", "NativeFile");
    // Its base is a container of NativeDirectory, declared just above; that class in turn follows
    // its own base, NativeFile. Backward removal takes the vector first, then the directory, then
    // the file.
    qel::declareClass<NativeDirectoryVector> (*this, "NativeDirectoryVector", "OwnedVector(NativeDirectory)");
    declareBufferClasses (*this);
    declareSuccessStateEnumeration (*this);
    declareStatusClasses (*this);
    declareActivationStateEnumeration (*this);
    qel::declareEnumeration<Orientation> (*this, "Orientation");
    declareSoftwareVersionClass (*this);
    qel::declareClass<ExtentedProcessorStats> (*this, "ExtentedProcessorStats", "Object");
    qel::declareEnumeration<OperatingSystemType> (*this, "OperatingSystemType");
    qel::declareClass<SystemStats> (*this, "SystemStats", "Object");
    declareExecutionContextClasses (*this);
    declareMessageClasses (*this);
    declareRemoteCallClasses (*this);
    declareMirroringMessageClasses (*this);
    declareTransactionClasses (*this);
    declareServiceClass (*this);
    declareProgramClass (*this);
    // Besides classes, this registers the class generator "DynamicVariable", which the destructor
    // has to remove by name because it is not among the classes it walks.
    declareDynamicVariableClasses (*this);
    declareMemoryBlockClasses (*this);
    qel::declareClass<AttributedString> (*this, "AttributedString", "Object");
    declarePresetClasses (*this);
    declareTaskStateEnumeration (*this);
    declareTaskClasses (*this);
}

QelStandardLibrary::~QelStandardLibrary()
{
    // Exact reverse of declaration; the generator goes between DynamicVariableVector and
    // DynamicVariable. Each meta-class clears its class pointer as it is deleted.
    const auto classes = getClasses();
    // The list was copied beforehand, so removing classes from the library does not disturb the
    // iteration.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // The name is read while the class still exists. By this point the classes declared after
        // DynamicVariable are gone, so the generator is removed immediately before the class that
        // shares its name.
        if ((*it)->getName() == "DynamicVariable")
            removeClassGenerator ("DynamicVariable");
        removeClass (*it);
    }
}

juce::String QelStandardLibrary::getName() const
{
    return "Standard";
}

Library* createQelStandardLibrary()
{
    // Ownership passes to the caller; QelLibrary hands the pointer straight to addChildLibrary.
    return new QelStandardLibrary();
}

} // namespace qel
