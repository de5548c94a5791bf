// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/BufferisableFunction.h"

#include <vector>

namespace vimor
{
/**
    A compound-valued function made of one scalar function per component of its output (a 3D
    vector from three curves, for example). The generated classes SeparateFunction({input=X,
    output=Y}) declare, after the baked buffer's variables, one owned function pointer per
    component of Y, named after the component; shaders read the baked samples.
*/
class SeparateFunction : public BufferisableFunction
{
    QEL_OBJECT (SeparateFunction, BufferisableFunction)

public:
    /** Declares friendlyName "Separate", creatableInteractively False and the buffer's shader. */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares the buffer variables, then one pointer OwnedPointer(Function({input=X, output=C}))
        per component of the output class, advanced. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: the buffer's, then the component entries. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** No components until the class is applied. */
    SeparateFunction() = default;
    /** Destroys the component entries. */
    ~SeparateFunction() override;

    /** Applies the class, then makes one empty pointer per component variable it declares. */
    void setClass (qel::Class* cls) override;
    /** Each component function evaluates x into its component of output; empty entries leave
        their component as it was. True. */
    bool evaluate (double x, qel::Object& output) override;
    /** The union of the component functions' bounds; false without any. */
    bool getInputBounds (double& min, double& max) override;
    /** Every component function's key positions. */
    void collectKeyPositions (std::set<double>& positions) override;
    /** The sampled keyframe; an interpolator class shared by the component keyframes at x (of the
        component keyframe functions) is given to it, a Bezier one with each component's slope and
        their mean time proportion. */
    Keyframe* createSampledKeyframe (double x) override;
    /** secondPart, a separate function of this class, gets for each component function a new
        function of its class, which that function's split fills; nothing for another target. */
    void splitAt (double x, Function& secondPart) override;
    /** A keyframe or constant function of the same value classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** One function per component: the source's keyframes' component, or a constant of it. */
    void convertFrom (const qel::Object& source) override;

    /** The number of component entries. */
    int getNumEntries() const noexcept { return (int) entries.size(); }
    /** The function of component i, or null. */
    Function* getEntryFunction (int i) const;
    /** Gives component i a function (owned); nothing for a missing entry. */
    void setEntryFunction (int i, Function* function);

private:
    std::vector<qel::Object*> entries;
};

} // namespace vimor
