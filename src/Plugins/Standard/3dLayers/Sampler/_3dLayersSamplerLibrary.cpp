// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Sampler/_3dLayersSamplerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the sampler classes and one enumeration with the library, so that they can be found
// and created by name. Each class row ties a C++ type to its name, its base class's name and the
// shader source that implements it on the GPU. Bases are given as strings, which the compiler
// cannot check, so renaming a class means changing the rows that derive from it too.
// DirectionSampler stands before the classes derived from it, and a new row has to keep to that
// order.
_3dLayersSamplerLibrary::_3dLayersSamplerLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<GeometryPositionSampler> (*this, "GeometryPositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/GeometryPositionSampler.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<PointPositionSampler> (*this, "PointPositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/PointPositionSampler.kglsl"));
    qel::declareClass<LinePositionSampler> (*this, "LinePositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/LinePositionSampler.kglsl"));
    qel::declareClass<PlanePositionSampler> (*this, "PlanePositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/PlanePositionSampler.kglsl"));
    qel::declareClass<BoxPositionSampler> (*this, "BoxPositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/BoxPositionSampler.kglsl"));
    qel::declareClass<SpherePositionSampler> (*this, "SpherePositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/SpherePositionSampler.kglsl"));
    qel::declareClass<CylinderPositionSampler> (*this, "CylinderPositionSampler", "PositionSampler", with3dLayersShaderSource ("Sampler/CylinderPositionSampler.kglsl"));
    // Marked abstract, as it only serves as the common base: its constructor is protected in C++
    // as well.
    qel::declareClass<DirectionSampler> (*this, "DirectionSampler", "AnnotatedElement", with3dLayersShaderSource ("Sampler/DirectionSampler.kglsl", { .isAbstract = true }));
    qel::declareClass<RandomDirectionSampler> (*this, "RandomDirectionSampler", "DirectionSampler", with3dLayersShaderSource ("Sampler/RandomDirectionSampler.kglsl"));
    // Stands before TargetDirectionSampler, whose mode variable has this type.
    qel::declareEnumeration<TargetDirectionSamplerMode> (*this, "TargetDirectionSamplerMode");
    qel::declareClass<TargetDirectionSampler> (*this, "TargetDirectionSampler", "DirectionSampler", with3dLayersShaderSource ("Sampler/TargetDirectionSampler.kglsl"));
    qel::declareClass<NormalDirectionSampler> (*this, "NormalDirectionSampler", "DirectionSampler", with3dLayersShaderSource ("Sampler/NormalDirectionSampler.kglsl"));
    qel::declareClass<ParallelDirectionSampler> (*this, "ParallelDirectionSampler", "DirectionSampler", with3dLayersShaderSource ("Sampler/ParallelDirectionSampler.kglsl"));
}

juce::String _3dLayersSamplerLibrary::getName() const
{
    return "Sampler";
}

qel::Library* create3dLayersSamplerLibrary()
{
    // nothrow turns a failed allocation of the library object into null, which the caller has to
    // test. It does not cover exceptions thrown while the constructor declares the classes.
    return new (std::nothrow) _3dLayersSamplerLibrary();
}

} // namespace vimor
