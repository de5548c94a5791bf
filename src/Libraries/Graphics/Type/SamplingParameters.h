// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
/**
    How a texture is sampled: filtering, wrap modes, anisotropy and depth comparison. The GPU
    backend builds its sampler objects from it and compares records with equals.

    While bindFilters is set, a change of one filter through its property sets the other; while
    bindWrapModes is set, a change of one wrap mode sets the other two. The setters below hold the
    record's change guard, so the binding never undoes what they set.

    @code
    graphics::SamplingParameters sampling;             // linear, clampToEdge, anisotropy 16
    sampling.setFilters (true, false);                 // unbinds the filters, keeps both values
    sampling.setWrapModes (graphics::TextureWrapMode::repeat, graphics::TextureWrapMode::clampToEdge);
    @endcode
*/
class SamplingParameters : public qel::Object
{
    QEL_OBJECT (SamplingParameters, qel::Object)

public:
    /** Declares the variables, in save order, with their defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Both filters on and bound, clampToEdge everywhere and bound, anisotropy 16, no depth comparison. */
    SamplingParameters();

    /** Interpolated (true) or nearest-texel sampling when minifying. */
    bool getMinificationFilter() const noexcept { return minificationFilter.getValue(); }
    /** Interpolated (true) or nearest-texel sampling when magnifying. */
    bool getMagnificationFilter() const noexcept { return magnificationFilter.getValue(); }
    /** Whether the two filters are kept equal. */
    bool areFiltersBound() const noexcept { return bindFilters.getValue(); }
    /** Wrap mode of the first texture coordinate. */
    TextureWrapMode::Value getHorizontalWrapMode() const noexcept { return horizontalWrapMode.get(); }
    /** Wrap mode of the second texture coordinate. */
    TextureWrapMode::Value getVerticalWrapMode() const noexcept { return verticalWrapMode.get(); }
    /** Wrap mode of the third texture coordinate. */
    TextureWrapMode::Value getDepthWrapMode() const noexcept { return depthWrapMode.get(); }
    /** Whether the three wrap modes are kept equal. */
    bool areWrapModesBound() const noexcept { return bindWrapModes.getValue(); }
    /** The maximum anisotropy of filtering. */
    int getAnisotropy() const noexcept { return anisotropy.getValue(); }
    /** Whether a depth texture is sampled by comparison with a reference depth. */
    bool isComparingWithDepth() const noexcept { return compareWithDepth.getValue(); }

    /** Sets both filters, notifying; when they differ, first unbinds them. */
    void setFilters (bool minification, bool magnification);
    /** Sets the horizontal and vertical wrap modes; the depth mode and the binding stay. */
    void setWrapMode (TextureWrapMode::Value mode);
    /** Sets the horizontal and vertical wrap modes; when they differ, first unbinds the modes. */
    void setWrapModes (TextureWrapMode::Value horizontal, TextureWrapMode::Value vertical);

    /** Keeps the bound filters and wrap modes equal after a change of one of them. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: transactions record the record as one value. */
    bool recordsChangesAsWhole() const override;

    /** Interpolated (true) or nearest-texel sampling when minifying. */
    qel::Boolean minificationFilter { true };
    /** Interpolated (true) or nearest-texel sampling when magnifying. */
    qel::Boolean magnificationFilter { true };
    /** Keeps the two filters equal. */
    qel::Boolean bindFilters { true };
    /** Wrap mode of the first texture coordinate. */
    TextureWrapMode horizontalWrapMode { TextureWrapMode::clampToEdge };
    /** Wrap mode of the second texture coordinate. */
    TextureWrapMode verticalWrapMode { TextureWrapMode::clampToEdge };
    /** Wrap mode of the third texture coordinate. */
    TextureWrapMode depthWrapMode { TextureWrapMode::clampToEdge };
    /** Keeps the three wrap modes equal. */
    qel::Boolean bindWrapModes { true };
    /** The maximum anisotropy of filtering. */
    qel::PositiveInteger anisotropy { 16 };
    /** Samples a depth texture by comparison with a reference depth. */
    qel::Boolean compareWithDepth { false };
};

} // namespace graphics
