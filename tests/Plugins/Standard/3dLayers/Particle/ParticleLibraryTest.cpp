// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle component without a GPU: its rows and children, the emission parameters, the
// emitter slots against the framework's generator written again here, the rules' group filter
// and the limits of the update pass.
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmitterBufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/_3dLayersParticleRuleLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"

#include <iterator>
#include <limits>

namespace particleLibraryTest
{
using _3dLayersTestSupport::PluginSuite;
using layer3dtest::Held;

/** The class names of library, in order. */
juce::StringArray classNames (const qel::Library& library)
{
    // The order of getClasses() is kept, not sorted. The tests below compare it with exact lists,
    // so a class declared earlier or later than listed fails just like one that is absent.
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName());
    return names;
}

/** Loads the object text into object; the errors reported. */
juce::String load (qel::Object& object, const juce::String& text)
{
    juce::String errors;
    // The context writes into errors, so errors must outlive it. A text that does not parse gives
    // a null state and leaves object as it was. Callers that care compare the returned text with
    // the empty string.
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    if (state != nullptr)
        qel::loadObjectFromState (object, context, state, qel::importDiscardsOutdated);
    return errors;
}

TEST_F (PluginSuite, ParticleComponentRegistersItsChildrenThenItsRowsInOrder)
{
    // The lookup is asserted, not merely expected, because every check below dereferences the
    // pointer; a null library would crash the test instead of failing it.
    auto* particle = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Particle");
    ASSERT_NE (particle, nullptr);
    EXPECT_EQ (_3dLayersTestSupport::childNames (*particle), juce::StringArray ({ "Field", "Rule" }));
    EXPECT_EQ (classNames (*particle), juce::StringArray ({ "ParticlesEmissionParameters", "UpdateParticlesGeometryShader", "ParticlesEmitterBufferArrayGeometry",
                                                            "ParticlesGeometry", "ParticlesManualEmitter" }));
    // The expected rows come from the rule library's own table, so this compares what was
    // registered with what the table announces. Adding a rule to the table without declaring its
    // class fails here, with no list to edit in the test.
    const auto& rows = vimor::_3dLayersParticleRuleLibrary::rowNames;
    EXPECT_EQ (classNames (*particle->findChildLibrary ("Rule")), juce::StringArray (rows, (int) std::size (rows)));
    EXPECT_TRUE (classNames (*particle->findChildLibrary ("Field")).contains ("GravityField"));
    // The joined names are cut before the first one that starts with Gravity, so just the four
    // leading classes and their order are fixed. Without such a name the cut would return the
    // whole list, and any further class would make the comparison fail.
    EXPECT_EQ (classNames (*particle->findChildLibrary ("Field")).joinIntoString (",").upToFirstOccurrenceOf (",Gravity", false, false),
               "ShaderField,DummyField,GroupField,ReferenceField");
    auto* collider = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Collider");
    ASSERT_NE (collider, nullptr);
    EXPECT_EQ (classNames (*collider), juce::StringArray ({ "CollisionResponse", "Collider", "NullCollider", "GeometryCollider", "ColliderSelection", "CompositeCollider" }));
    for (const char* name : { "ParticleRule", "Collider" })
        EXPECT_TRUE (qel::findClassByName (name)->isAbstract()) << name;
    const std::pair<const char*, const char*> bases[] = { { "ParticlesEmitterBufferArrayGeometry", "BufferArrayGeometry" },
                                                          { "ParticlesGeometry", "PointsRenderedGeometry" },
                                                          { "UpdateParticlesGeometryShader", "GeometryShader" },
                                                          { "DummyParticleRule", "ParticleRule" },
                                                          { "ParticleRule", "AnnotatedElement" } };
    for (const auto& [name, base] : bases)
        EXPECT_TRUE (qel::findClassByName (name)->inheritsFrom (qel::findClassByName (base))) << name;
}

// Walks the variable signatures of each listed class, builds an object of the variable's own class
// and loads the declared default into it. A default whose text no longer suits its type shows up
// here by class and variable name, without an owner object being created.
TEST_F (PluginSuite, EveryDeclaredDefaultOfTheParticleClassesLoads)
{
    int checked = 0;
    for (const char* name : { "ParticlesEmissionParameters", "ParticlesManualEmitter", "UpdateParticlesGeometryShader", "ParticlesGeometry", "ParticleRule",
                              "DummyParticleRule", "CollisionResponse" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // Variables without a default, or without a class to create, have nothing to load.
            // They are skipped and not counted in checked.
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            auto* variable = signature->variableClass->createObject (nullptr);
            ASSERT_NE (variable, nullptr) << name << "::" << signature->name;
            // The temporary object is held by this one reference and given up by
            // releaseReference() below. The check in between is an EXPECT, which does not return,
            // so the release is reached even when a default reports errors.
            variable->addReference();
            auto declared = signature->getState ("default");
            // The state is given the version of the variable's class before it is loaded. The
            // default is therefore read as text of the present version, with
            // importDiscardsOutdated in force as for the other loads here.
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable, context, declared, qel::importDiscardsOutdated);
            EXPECT_TRUE (errors.isEmpty()) << name << "::" << signature->name << ": " << errors;
            variable->releaseReference();
            ++checked;
        }
    }
    // A lower bound against an empty pass: if no signature had a default, the loops would check
    // nothing and the test would succeed. New defaults may raise the count freely.
    EXPECT_GE (checked, 8);
}

TEST_F (PluginSuite, EmissionParametersTakeTheirDeclaredDefaults)
{
    Held<vimor::ParticlesEmissionParameters> parameters ("ParticlesEmissionParameters");
    ASSERT_NE (parameters.get(), nullptr);
    EXPECT_EQ (parameters->rate.getValue(), 100.0);
    EXPECT_EQ (parameters->speed.getValue(), 0.1);
    EXPECT_EQ (parameters->lifeTime.getValue(), 10.0);
    EXPECT_TRUE (parameters->interpolateBetweenFrames.getValue());
    // The default lies below the declared maximum of 10000000 checked further down.
    // MaximumCountStaysReadableAsATextureBuffer uses the same two numbers against the texels of a
    // context.
    EXPECT_EQ (parameters->maximumCount.getValue(), 1000000);
    EXPECT_EQ (parameters->manualEmit.count.getValue(), 1000);
    EXPECT_EQ (parameters->particlesCount.getValue(), 0);
    auto* cls = parameters->getClass();
    const auto* counted = cls->getVariableSignature (cls->findVariableIndex ("particlesCount"));
    ASSERT_NE (counted, nullptr);
    EXPECT_TRUE (cls->getVariableBooleanAttribute (counted, "readOnly", false));
    const auto* maximum = cls->getVariableSignature (cls->findVariableIndex ("maximumCount"));
    EXPECT_EQ (cls->getVariableIntegerAttribute (maximum, "maximum", 0), 10000000);
    // A negative rate must end at 0 and not at -5. The text returned by load() is ignored, so the
    // test fixes the resulting value and leaves open whether the correction is reported.
    load (*parameters, "{rate = -5.0}");
    EXPECT_EQ (parameters->rate.getValue(), 0.0);
}

// The cases run on one object in order, so the last one, 3.5 after +oo, also shows that the random
// part becomes editable again once the lifetime is finite. A lifetime of 0 counts as finite.
TEST_F (PluginSuite, LifeTimeRandomIsEditableOnlyWhileLifeTimeIsFinite)
{
    Held<vimor::ParticlesEmissionParameters> parameters ("ParticlesEmissionParameters");
    const struct
    {
        const char* lifeTime;
        bool editable;
    } cases[] = { { "10.0", true }, { "0", true }, { "+oo", false }, { "3.5", true } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (load (*parameters, juce::String ("{lifeTime = ") + c.lifeTime + "}"), "") << c.lifeTime;
        qel::IgnoreVariableDependenciesDeclarator declarator;
        EXPECT_EQ (parameters->isVariableEditable (&parameters->lifeTimeRandom, declarator), c.editable) << c.lifeTime;
        // The lifetime itself has to stay editable in the infinite case, or a user could not get
        // back from +oo to a finite value.
        EXPECT_TRUE (parameters->isVariableEditable (&parameters->lifeTime, declarator)) << c.lifeTime;
        EXPECT_EQ (parameters->hasInfiniteLifeTime(), ! c.editable) << c.lifeTime;
    }
}

/** The framework's generator as its documentation gives it: state × 25214903917 + 11 modulo
    2^48, the draw being bits 16 to 47; seeded with the state 0. */
struct ReferenceGenerator
{
    std::uint64_t state = 0;
    std::uint32_t next()
    {
        // The product can exceed 64 bits, but unsigned arithmetic wraps modulo 2^64, and 2^48
        // divides that, so the masked result is still exact. From state 0 the first state is 11
        // and the second is 11 × 25214903917 + 11 = 277363943098.
        state = (state * 25214903917ull + 11ull) & ((1ull << 48) - 1);
        // The state is below 2^48, so the shift leaves at most 32 bits and the cast loses nothing.
        // The first draw is 11 >> 16 = 0 and the second is 4232237, which gives slot 0 the seed 0
        // and slot 1 about 0.000985.
        return (std::uint32_t) (state >> 16);
    }
};

// One emitter grows through several counts and the other reaches 12001 at once. Both are compared
// with the same reference sequence, so a generator restarted at each growth, or one shared between
// emitters, would be caught.
TEST_F (PluginSuite, EmitterSlotsCarryTheirIndexAndTheSameSeedsInEveryEmitter)
{
    Held<vimor::ParticlesEmitterBufferArrayGeometry> emitter ("ParticlesEmitterBufferArrayGeometry");
    Held<vimor::ParticlesEmitterBufferArrayGeometry> other ("ParticlesEmitterBufferArrayGeometry");
    ASSERT_NE (emitter.get(), nullptr);
    EXPECT_EQ (emitter->getNumSlots(), 0u);
    EXPECT_EQ (emitter->getNumVertices(), 0u);
    ASSERT_NE (emitter->findPrimitiveOfType (graphics::PrimitiveType::points), nullptr);
    EXPECT_EQ (emitter->findPrimitiveOfType (graphics::PrimitiveType::points)->getName(), "particles");

    // Grown in steps (and asked for less afterwards), slot i is the i-th draw all the same.
    for (const std::uint64_t count : { 3ull, 12000ull, 5ull, 12001ull })
        ASSERT_TRUE (emitter->ensureCount (count)) << count;
    ASSERT_TRUE (other->ensureCount (12001));
    // The request for 5 in the middle must not shrink the buffers, and the last request adds one
    // slot to 12000. The count is therefore the largest request, neither the last step nor a sum.
    ASSERT_EQ (emitter->getNumSlots(), 12001u);
    EXPECT_EQ (emitter->getNumVertices(), 12001u);
    EXPECT_EQ (emitter->getNumPoints(), 12001u);
    // These pointers are taken after the last ensureCount(), so no growth can move the elements
    // while the loop reads them.
    const auto* life = emitter->life->getElements();
    const auto* seed = emitter->seed->getElements();
    const auto* position = emitter->findPositionBuffer()->getElements();
    const auto* indices = emitter->findPrimitiveOfType (graphics::PrimitiveType::points)->indexBuffer.getElements();
    ReferenceGenerator reference;
    for (std::uint32_t i = 0; i < 12001; ++i)
    {
        // The division is done in double and narrowed once, as slotSeeds() in ParticleReference.h
        // does it. The comparison below is exact, so the order of these operations matters.
        const float expectedSeed = (float) ((double) reference.next() / 4294967296.0);
        ASSERT_EQ (seed[i], expectedSeed) << i;
        ASSERT_EQ (other->seed->getElements()[i], expectedSeed) << i;
        // Slot 0 holds (0, -1, 0) and slot 2 holds (2, -3, 0). Whole numbers of this size are
        // exact in a float, so no tolerance is needed. The ASSERT ends the loop at the first wrong
        // slot instead of printing thousands.
        ASSERT_EQ (life[i], glm::vec3 ((float) i, -(float) (i + 1), 0.0f)) << i;
        ASSERT_EQ (position[i], glm::vec3 (0.0f)) << i;
        ASSERT_EQ (indices[i], i);
    }
    // The vertex data the pass draws: a position, a life and a seed per slot.
    juce::StringArray names;
    for (int i = 0; i < emitter->getBufferArray().size(); ++i)
        names.add (emitter->getBufferArray().get (i)->layout.getName());
    for (const char* name : { "position", "life", "seed" })
        EXPECT_TRUE (names.contains (name)) << name;
}

// The cases load into one rule in turn, and each changes the value left by the case before: -1, 3,
// 2, -1. The 2 read under the older name can thus not be a remnant of the 3 loaded before it.
TEST_F (PluginSuite, RuleGroupFilterFollowsItsOptionAndReadsTheOlderName)
{
    Held<vimor::DummyParticleRule> rule ("DummyParticleRule");
    ASSERT_NE (rule.get(), nullptr);
    // A new rule filters on group 1. The value -1 appears once the option is switched off, as the
    // first and last cases show.
    EXPECT_EQ (rule->internalGroupFilter.getValue(), 1.0);
    EXPECT_EQ (rule->getEmissionCount(), 0.0);
    EXPECT_EQ (rule->getDisplayColour(), 0xff59ae6fu);
    EXPECT_TRUE (rule->recordsChangesAsWhole());
    const struct
    {
        const char* text;
        double internal;
    } cases[] = { { "{groupFilter = {enabled = False}}", -1.0 },
                  { "{groupFilter = {enabled = True, value = 3}}", 3.0 },
                  { "{filterGeneration = {enabled = True, value = 2}}", 2.0 },
                  { "{filterGeneration = {enabled = False}}", -1.0 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (load (*rule, c.text), "") << c.text;
        EXPECT_EQ (rule->internalGroupFilter.getValue(), c.internal) << c.text;
    }
    EXPECT_EQ (qel::findClassByName ("ParticleRule")->getString ("extension", {}), "3dpr");
    EXPECT_FALSE (qel::findClassByName ("DummyParticleRule")->getBoolean ("creatableInteractively", true));
}

// The expected numbers are the smallest of three: one plus the emission rounded up, the vertex
// limit, and the component limit divided by the 14 floats of a record, but at least 1. In the row
// with 4096 components, 4096 / 14 allows 292 records, so the 16 vertices decide.
TEST (ParticleUpdateLimits, OutputPointsPerParticleStayWithinTheContextsLimits)
{
    const struct
    {
        double emission;
        int vertices, components, expected;
    } cases[] = {
        { 0.0, 1024, 1024, 1 },    // the dummy rule emits none
        { 2.0, 1024, 1024, 3 },    // itself and two more
        { 0.3, 1024, 1024, 2 },    // an expected count rounds up
        { 500.0, 1024, 1024, 73 }, // llvmpipe: 1024 / 14 records
        { 500.0, 16, 4096, 16 },   // the vertex limit binds
        { 5.0, 0, 0, 1 },          // a context that answers nothing still emits the particle
        { -1.0, 1024, 1024, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::UpdateParticlesGeometryShader::computeMaximumOutputParticles (c.emission, c.vertices, c.components), c.expected) << c.emission;
}

// The expected limit is one record less than the texels hold: 1400 / 14 = 100 gives 99, and
// 134217728 / 14 = 9586980 gives 9586979. With 10 texels the quotient is already 0 and the result
// must stay 0, since an unsigned 0 - 1 would wrap to a huge count.
TEST (ParticleUpdateLimits, MaximumCountStaysReadableAsATextureBuffer)
{
    const struct
    {
        std::uint64_t count;
        std::int64_t texels;
        std::uint64_t expected;
    } cases[] = {
        { 1000000, 134217728, 1000000 },  // llvmpipe's 134217728 texels hold 9586980 records
        { 10000000, 134217728, 9586979 }, // the declared maximum does not fit there
        { 100, 1400, 99 },
        { 100, 0, 100 }, // no answer: no limit
        { 5, 10, 0 },    // not even one record
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::ParticlesGeometry::limitMaximumCount (c.count, c.texels), c.expected) << c.count << " " << c.texels;
}

TEST_F (PluginSuite, ParticleBuffersArePointsWithAgesAndVelocities)
{
    Held<vimor::ParticlesGeometry> particles ("ParticlesGeometry");
    ASSERT_NE (particles.get(), nullptr);
    using P = vimor::GeometryProperty;
    const std::pair<P::Value, bool> properties[] = { { P::points, true }, { P::lines, false }, { P::linesAdjacency, false }, { P::triangles, false }, { P::volume, false }, { P::ages, true }, { P::velocities, true }, { P::texCoords, false }, { P::collidable, false }, { P::samplable, true } };
    for (const auto& [property, expected] : properties)
        EXPECT_EQ (particles->hasProperty (property), expected) << (int) property;
    EXPECT_EQ (particles->getNumPoints(), 0u);
    EXPECT_EQ (particles->getNumLines(), 0u);
    EXPECT_EQ (particles->getNumTriangles(), 0u);
    // No pass has written this buffer, so it is not ready when asked with false, yet it answers
    // true when asked with true. The GL test checks that a written and updated buffer is ready
    // with false as well.
    EXPECT_FALSE (particles->isReady (false));
    EXPECT_TRUE (particles->isReady (true));
    qel::BufferArray layouts;
    particles->getFeedbackBufferLayouts (layouts);
    juce::StringArray names;
    for (int i = 0; i < layouts.size(); ++i)
        names.add (layouts.get (i)->layout.getName() + ":" + juce::String ((int) layouts.get (i)->layout.getComponentCount()));
    // The order is part of the contract: the reference's toRecord() and the unpacking in the GL
    // test's read() index the same 14 floats by position. A layout moved here has to be moved
    // there too.
    EXPECT_EQ (names, juce::StringArray ({ "position:3", "velocity:3", "seed:1", "life:3", "color:4" }));
    // 3 + 3 + 1 + 3 + 4 = 14 floats of 4 bytes each.
    EXPECT_EQ (layouts.computeStride(), 56u);
}

} // namespace particleLibraryTest
