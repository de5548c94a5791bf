// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Animation/PC2VertexModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <algorithm>

namespace vimor
{
// Works out how long a point cache lasts and keeps the loop settings in step with it. A change of
// the cache, its rate or the loop length reaches childChanged, which hands over to
// updateLoopLength once a cache is set. That method gets the duration from getCacheDuration,
// limits autoloopStart by it, then writes the transport's length from the limited value.
void PC2VertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"transport\"");
    declare3dLayersShaderSource (c, "Generator/Animation/PC2VertexModifier.kglsl");
}

void PC2VertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PC2VertexModifier::transportFrameRate, "Frequency", "transportFrameRate", { { "default", "50" } });
    c.variable (&PC2VertexModifier::data, "WeakPointer(PC2FileContent)", "data");
    c.variable (&PC2VertexModifier::geometry, "WeakPointer(BufferArrayGeometry)", "geometry");
    c.variable (&PC2VertexModifier::transport, "StandalonePlayableCueTransport", "transport", { { "timeBaseEditable", "True" } });
    c.variable (&PC2VertexModifier::autoloopStart, "Seconds", "autoloopStart", { { "default", "0" } });
}

PC2VertexModifier::PC2VertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    transportFrameRate.setValue (50.0, false);
}

PC2VertexModifier::~PC2VertexModifier()
{
    data.set (nullptr, false);
    geometry.set (nullptr, false);
}

void PC2VertexModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    VertexModifier::childChanged (child, origin);
    if ((child == &data || child == &transportFrameRate || child == &autoloopStart) && data.get() != nullptr)
        updateLoopLength();
}

double PC2VertexModifier::getCacheDuration (const PC2FileContent& content, double rate)
{
    // The count is signed, so a negative one becomes 0 here instead of a huge unsigned number; the
    // test below then also keeps the division from dividing by zero.
    const auto points = (std::uint64_t) std::max (0, content.numVertices.getValue());
    if (points == 0 || ! (rate > 0.0))
        return 0.0;
    // A sample is three floats per point, and the integer division drops an incomplete last one:
    // 3,000 floats for 10 points are 100 samples, 4 s at a rate of 25.
    const auto frames = content.positions.getNumElements() / (3 * points);
    return (double) frames / rate;
}

void PC2VertexModifier::updateLoopLength()
{
    // Without a rate the duration is unknown: the loop is left as it is until there is one.
    if (! (transportFrameRate.getValue() > 0.0))
        return;
    const double duration = getCacheDuration (*data.get(), transportFrameRate.getValue());
    // With a duration of 4 s, an autoloopStart of 3 s becomes 2 s and the length 2 s. Should this
    // write come back through childChanged, the value is no longer above half, so the nested call
    // does not limit it again.
    if (autoloopStart.getValue() > duration / 2.0)
    {
        const qel::VolatileTransactionBuilder guard (autoloopStart);
        autoloopStart.setValue (duration / 2.0, true);
    }
    const qel::VolatileTransactionBuilder guard (transport);
    transport.length.setValue (std::max (0.0, duration - autoloopStart.getValue()), true);
}

} // namespace vimor
