// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLInfoLog.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/ShaderPrograms/FailedShaderDump.h"
#include "Libraries/Graphics/ShaderPrograms/KglslProgramInstance.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderChainVisitor.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderKeyHashing.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"

namespace graphics
{
namespace
{
/** Mixed into the keys of programs whose fragment stage takes flat inputs, with the room it had. */
constexpr std::uint64_t handOverMark = 0x666c6174000000ull;

/** The hash of a name: from 0, times 101 plus each Unicode code point. */
std::uint64_t hashName (const juce::String& name)
{
    // A worked case: "ab" gives 97, then 97 * 101 + 98 = 9895. The order of the letters counts,
    // and an empty name gives 0.
    std::uint64_t h = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        h = h * 101u + (std::uint64_t) p.getAndAdvance();
    return h;
}

/** The layout names of the feedback's entries, and whether they all go to one buffer. */
std::vector<juce::String> feedbackLayoutNames (TransformFeedback* feedback, bool& oneBuffer)
{
    std::vector<juce::String> names;
    // True also holds when there is no feedback or no buffer array, so both the program key and
    // the link description then take the interleaved mode.
    oneBuffer = true;
    auto* array = feedback != nullptr ? feedback->getBufferArray() : nullptr;
    if (array == nullptr)
        return names;
    for (int i = 0; i < array->size(); ++i)
        if (auto* entry = array->get (i))
        {
            // Null entries are left out, and the others keep the array's order, which the keys
            // depend on because folding the same names in another order gives another key.
            names.push_back (entry->layout.getName());
            // Every entry is compared with entry 0. Once one goes to a different buffer the flag
            // stays false for the rest of the loop.
            oneBuffer = oneBuffer && entry->getBuffer() == array->get (0)->getBuffer();
        }
    return names;
}

// A status that is neither error nor warning is still passed on, as information, so remarks on a
// successful compile are not lost.
void reportByLevel (qel::ExecutionContext& context, const qel::SuccessStatus& status, const juce::String& text)
{
    if (status.isError())
        context.error (text);
    else if (status.isWarning())
        context.warning (text);
    else
        context.information (text);
}

void initialiseCache (ShaderProgramRegistry::Cache& cache)
{
    cache.reserve (8);
    cache.max_load_factor (1.0f);
}

/** The member names of a library struct, none without it. */
std::set<juce::String> memberNamesOf (kglsl::SourceLibrary& library, const std::string& structName)
{
    // A set, so the struct's order is lost. That is enough for the vertex attributes, which
    // getProgram hands over by name; fragment outputs use memberNamesInOrder instead.
    std::set<juce::String> names;
    if (auto* model = library.findStruct (structName))
        for (int i = 0; i < model->getNumVariables(); ++i)
            names.insert (juce::String (model->getVariableName (i)));
    return names;
}

// Keeps the struct's variable order, unlike memberNamesOf. getProgram uses it for the fragment
// outputs, where each member stands for a colour target and its position therefore matters.
std::vector<juce::String> memberNamesInOrder (kglsl::SourceLibrary& library, const std::string& structName)
{
    std::vector<juce::String> names;
    if (auto* model = library.findStruct (structName))
        for (int i = 0; i < model->getNumVariables(); ++i)
            names.push_back (juce::String (model->getVariableName (i)));
    return names;
}
} // namespace

// The keys are already folded hashes; they are hashed once more here, and the cast drops the upper
// half where size_t has 32 bits.
std::size_t ShaderCacheKeyHash::operator() (std::uint64_t key) const noexcept
{
    return (std::size_t) hashKeyValue (key);
}

// The three reachedStages slots follow the stage numbers used throughout: 0 vertex, 1 geometry, 2
// fragment. No source library exists yet, so until initializeGlsl has run the key methods that
// need it return 0 and getProgram returns null.
ShaderProgramRegistry::ShaderProgramRegistry (GLGraphicsContext& c)
    : context (c), reachedStages (std::make_unique<ShaderReachedBinding[]> (3)), programCache (std::make_unique<ProgramBinaryCache> (c))
{
    for (auto* cache : { &vertexShaders, &geometryShaders, &fragmentShaders, &instances })
        initialiseCache (*cache);
}

ShaderProgramRegistry::~ShaderProgramRegistry()
{
    // The teardown asks the graphics context for its GL functions, so that context has to outlive
    // the registry.
    deinitializeGlsl();
}

//==============================================================================
bool ShaderProgramRegistry::initializeGlsl (qel::ExecutionContext& newExecutionContext)
{
    // Kept as a plain pointer beyond this call: updateSourceCode initialises again with it, and
    // useProgram validates with it. The caller must keep the context alive for as long as the
    // registry is used.
    executionContext = &newExecutionContext;
    newExecutionContext.beginSection ("Initialize glsl");
    // The library has to exist before registerLibrary runs, because registerClass adds its sources
    // to it without a null check.
    sourceLibrary = std::make_unique<kglsl::SourceLibrary> (newExecutionContext);
    registerLibrary (qel::getTopLevelLibrary());
    sourceLibrary->setCommonFile (context.getShaderInterface().text);
    programCache->prepareFolder();
    // A dump folder that was set earlier is kept, also when the registry is initialised again
    // after a source change.
    if (dumpFolder == juce::File())
        dumpFolder = FailedShaderDump::getDumpFolder();
    newExecutionContext.endSection();
    return true;
}

// Goes depth first through the library tree: the library's own classes, then each child library
// with its children. Null classes and children are skipped.
void ShaderProgramRegistry::registerLibrary (const qel::Library& library)
{
    for (auto* cls : library.getClasses())
        if (cls != nullptr)
            registerClass (*cls);
    for (auto* child : library.getChildLibraries())
        if (child != nullptr)
            registerLibrary (*child);
}

void ShaderProgramRegistry::registerClass (qel::Class& cls)
{
    // Attributes a class inherits are registered by the class that declares them.
    auto* base = cls.getBaseClass();
    // Compares the state objects, not their text. A class that declares its own attribute with the
    // same text as its base is therefore still registered. The test against the class itself
    // covers a root class that is its own base.
    const auto inherited = [&] (const juce::String& name, const std::shared_ptr<qel::State>& state) {
        return base != nullptr && base != &cls && base->getState (name) == state;
    };
    // The 13 characters of "shaderInclude" are cut off to form the file name: "shaderIncludeNoise"
    // is added as "Noise.kglsl", while "shaderIncludeNoiseOrigin" is passed over.
    for (const auto& name : cls.getAttributeNamesOfType ((int) qel::State::Type::stringType, "shaderInclude"))
        if (! name.endsWith ("Origin") && ! inherited (name, cls.getState (name)))
            sourceLibrary->addSource ((name.substring (13) + ".kglsl").toStdString(), cls.findState (name)->getString().toStdString());

    auto source = cls.getState ("shaderSourceCode");
    if (source == nullptr || source->getType() != qel::State::Type::stringType)
        return;
    // A class that merely inherits its source shares the state object with its base and adds
    // nothing; otherwise the same text would be entered again under the derived class's name.
    if (base != nullptr && base != &cls && base->getState ("shaderSourceCode") == source)
        return;
    sourceLibrary->addSource ((cls.getName() + ".kglsl").toStdString(), source->getString().toStdString());
}

// Can be called repeatedly, and before any initialisation. The order matters: users of a thing go
// before the thing itself, so instances precede programs and shaders, and the bindings precede the
// source library whose struct models they point to.
void ShaderProgramRegistry::deinitializeGlsl()
{
    // GL keeps a deleted program alive while it is current, so the current one is released before
    // the caches are emptied. Without functions there is nothing to release.
    if (auto* functions = context.findFunctions(); functions != nullptr && functions->getCurrentProgram() != 0)
        functions->useProgram (0);

    instances.clear();
    // These slots hold plain pointers to bindings, which would dangle once the bindings are
    // cleared below; the next walk has to look its binding up again.
    for (int stage = 0; stage < 3; ++stage)
        reachedStages[stage] = {};
    reachedGlobals = nullptr;
    bindings.clear();
    programCache->clear();
    vertexShaders.clear();
    fragmentShaders.clear();
    geometryShaders.clear();
    sourceLibrary.reset();
}

void ShaderProgramRegistry::updateSourceCode (qel::Class& cls, const juce::String& text)
{
    // The new text goes into the class's state, from which registerClass reads it during the
    // initialisation further down.
    auto* source = cls.findState ("shaderSourceCode");
    if (source == nullptr)
    {
        if (executionContext != nullptr)
            executionContext->error ("updateSourceCode fail due to missing shaderSourceCode parameter");
        return;
    }

    source->setString (text);
    // Everything is dropped, not just this class's shader, because the text of a struct also
    // enters the binding hashes of the structs derived from it. executionContext survives the
    // teardown, which is what allows the restart; if it was never set, the registry stays empty
    // until initializeGlsl is called.
    deinitializeGlsl();
    if (executionContext != nullptr)
        initializeGlsl (*executionContext);
}

//==============================================================================
std::uint64_t ShaderProgramRegistry::computeShaderKey (qel::Object* stageObject)
{
    // 0 stands for "no stage" in the keys: getHandOverRoom tests for it to learn which stages a
    // program has.
    if (stageObject == nullptr || sourceLibrary == nullptr)
        return 0;
    // No globals are passed, so a member declared with "inlinedAsGlobal" counts with its own
    // value. The result can therefore differ from the key getProgram computes for a draw with
    // globals.
    return graphics::computeShaderKey (&context, *sourceLibrary, bindings, *stageObject);
}

// Identifies the actual objects of a draw, by address as well as by code, whereas
// computeProgramKey depends on the code alone. Many instances can so share one program. It runs
// for every draw, hence the hashes and bindings kept between calls.
std::uint64_t ShaderProgramRegistry::computeInstanceKey (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment,
                                                         TransformFeedback* feedback, qel::Object* globals)
{
    if (sourceLibrary == nullptr)
        return 0;

    std::uint64_t seed = 0;
    // The globals of a renderer's draws are one object, whose address's hash is kept.
    if (reachedGlobals != globals || globals == nullptr)
    {
        // Null is hashed each time: deinitializeGlsl sets reachedGlobals to null but leaves the
        // former record's hash in reachedGlobalsHash, so finding null there does not prove that
        // the hash belongs to it.
        reachedGlobals = globals;
        reachedGlobalsHash = hashKeyValue ((std::uint64_t) reinterpret_cast<std::uintptr_t> (globals));
    }
    combineShaderKey (seed, reachedGlobalsHash);
    // With the folding setting in the key, switching it leads to other instances, and the ones
    // built under the former setting are not picked up by mistake.
    combineShaderKey (seed, hashKeyBoolean (context.getConfiguration().shaderConstantFolding.getValue()));

    qel::Object* const stages[] = { vertex, geometry, fragment };
    for (int i = 0; i < 3; ++i)
    {
        // An absent stage still folds a value, so the later stages keep their place in the
        // sequence. A failed walk ends the whole key with 0.
        if (stages[i] == nullptr)
            combineShaderKey (seed, hashKeyValue (0));
        else if (! combineInstanceKey (&context, *sourceLibrary, bindings, *stages[i], seed, globals, &reachedStages[i]))
            return 0;
    }

    bool oneBuffer = true;
    const auto names = feedbackLayoutNames (feedback, oneBuffer);
    // The count goes in ahead of the names, so lists of different lengths differ from the first
    // fold on. hashKeyCount gives the same hash as hashKeyValue but has the one for zero, a draw
    // without feedback, ready made.
    combineShaderKey (seed, hashKeyCount (names.size()));
    for (const auto& name : names)
        combineShaderKey (seed, hashKeyValue (hashName (name)));
    return seed;
}

std::uint64_t ShaderProgramRegistry::computeProgramKey (std::uint64_t vertexKey, std::uint64_t geometryKey, std::uint64_t fragmentKey,
                                                        TransformFeedback* feedback) const
{
    // Built from the stage keys, so different objects that lead to the same code share one
    // program. Each further fold stands for something that changes the linked program without
    // showing in those keys.
    std::uint64_t seed = 0;
    combineShaderKey (seed, hashKeyValue (vertexKey));
    combineShaderKey (seed, hashKeyValue (geometryKey));
    combineShaderKey (seed, hashKeyValue (fragmentKey));

    bool oneBuffer = true;
    const auto names = feedbackLayoutNames (feedback, oneBuffer);
    combineShaderKey (seed, hashKeyValue (names.size()));
    for (const auto& name : names)
        combineShaderKey (seed, hashKeyValue (hashName ("var_" + name)));
    // GL fixes the feedback buffer mode when a program is linked, so the same names written to one
    // buffer or to several need separate programs.
    combineShaderKey (seed, hashKeyValue ((std::uint64_t) (oneBuffer ? GL_INTERLEAVED_ATTRIBS : GL_SEPARATE_ATTRIBS)));

    if (context.getConfiguration().shaderConstantFolding.getValue())
        seed ^= 0x63368a1eull;
    if (const int room = getHandOverRoom (geometryKey, fragmentKey, feedback); room > 0)
        combineShaderKey (seed, hashKeyValue (handOverMark + (std::uint64_t) room));
    return seed;
}

// The number of flat inputs the fragment stage may use, or 0 when plain uniforms stay uniforms.
// Only a vertex and fragment pair without feedback qualifies; a geometry stage between them gives
// 0. computeProgramKey, getProgram and getProgramInstance all ask here, so their keys agree as
// long as they pass the same stage keys and feedback.
int ShaderProgramRegistry::getHandOverRoom (std::uint64_t geometryKey, std::uint64_t fragmentKey, TransformFeedback* feedback) const
{
    if (geometryKey != 0 || fragmentKey == 0 || feedback != nullptr)
        return 0;
    auto* functions = context.findFunctions();
    return functions != nullptr ? functions->getMaxVaryingVectors() : 0;
}

std::uint64_t ShaderProgramRegistry::computeFragmentCacheKey (std::uint64_t fragmentKey, int room) noexcept
{
    // Without room the fragment code has no flat inputs and is kept under its plain key. Otherwise
    // the room is added to the mark, whose low 24 bits are zero: 32 gives 0x666c6174000020, so
    // each room has its own entry.
    if (room <= 0)
        return fragmentKey;
    combineShaderKey (fragmentKey, hashKeyValue (handOverMark + (std::uint64_t) room));
    return fragmentKey;
}

std::uint64_t ShaderProgramRegistry::computeVertexCacheKey (std::uint64_t vertexKey, const kglsl::FlatUniformHandOver& handOver)
{
    // A vertex shader that feeds no flat inputs keeps its plain key. Fragment shaders that ask for
    // the same hand-over produce the same text and so share one vertex shader.
    if (handOver.isEmpty())
        return vertexKey;
    combineShaderKey (vertexKey, hashKeyValue (hashName (juce::String (handOver.toString()))));
    return vertexKey;
}

// getProgram stores shaders under these keys and getProgramInstance finds them again with them, so
// both must pass the same room and hand-over. The geometry key needs no addition, since a geometry
// stage rules the hand-over out.
std::uint64_t ShaderProgramRegistry::stageCacheKey (int stage, std::uint64_t shaderKey, int room, const kglsl::FlatUniformHandOver& handOver)
{
    if (stage == 2)
        return computeFragmentCacheKey (shaderKey, room);
    return stage == 0 ? computeVertexCacheKey (shaderKey, handOver) : shaderKey;
}

//==============================================================================
bool ShaderProgramRegistry::useProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback,
                                        qel::Object* globals, bool& programChanged)
{
    // Set before anything can fail, so the caller's flag is defined on every return.
    programChanged = false;
    auto* instance = getProgramInstance (vertex, geometry, fragment, feedback, globals);
    if (instance == nullptr)
        return false;

    auto& functions = context.getFunctions();
    // Skips the switch when consecutive draws share a program; programChanged then stays false
    // even though the instance may be another one.
    if (functions.getCurrentProgram() != instance->program->programId)
    {
        functions.useProgram (instance->program->programId);
        programChanged = true;
    }

    // Comes after the switch because GL's plain uniform calls act on the program in use.
    // Validation follows, once the draw's values are set, and does not affect the result.
    const bool result = instance->apply (functions, vertex, geometry, fragment, globals);
    if (auto* validationContext = executionContext != nullptr ? executionContext : qel::getExecutionContext())
        instance->program->validate (*validationContext, functions);
    return result;
}

KglslProgramInstance* ShaderProgramRegistry::getProgramInstance (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment,
                                                                 TransformFeedback* feedback, qel::Object* globals)
{
    const auto key = computeInstanceKey (vertex, geometry, fragment, feedback, globals);
    if (auto found = instances.find (key); found != instances.end())
    {
        auto* instance = static_cast<KglslProgramInstance*> (found->second.get());
        // An instance without a program records an earlier failure, so the same draw is refused at
        // once instead of being built and reported again.
        return instance->program != nullptr ? instance : nullptr;
    }

    auto* instance = new KglslProgramInstance();
    // Entered before the program is built, so a failure also leaves its entry. It stays until
    // clearProgramInstances or deinitializeGlsl empties the cache.
    instances[key] = instance;
    // Zeroed because getProgram leaves the keys untouched when it returns early.
    std::uint64_t keys[3] {};
    auto* program = getProgram (vertex, geometry, fragment, feedback, globals, keys);
    // Which members of the globals the code reads, from the stages' GLSL when it is at hand (a
    // program read from the disk cache has none: every member reported is then bound).
    if (program != nullptr && globals != nullptr)
    {
        // Turns false at the first stage whose GLSL is missing or cannot be analysed, and the
        // remaining stages are then skipped.
        bool known = true;
        std::vector<juce::String> members;
        qel::Object* const stages[] = { vertex, geometry, fragment };
        // The fragment stage first: its hand-over names the vertex shader.
        const int room = getHandOverRoom (keys[1], keys[2], feedback);
        const kglsl::FlatUniformHandOver noHandOver;
        const kglsl::FlatUniformHandOver* handOver = &noHandOver;
        for (int stage : { 2, 1, 0 })
        {
            if (stages[stage] == nullptr || ! known)
                continue;
            auto& cache = getShaderCache (stage);
            const auto stageKey = keys[stage];
            // A lookup without compiling: a program taken from the disk cache may have no shader
            // here, which counts as unknown.
            const auto found = cache.find (stageCacheKey (stage, stageKey, room, *handOver));
            auto* shader = found != cache.end() ? static_cast<KglslShader*> (found->second.get()) : nullptr;
            known = shader != nullptr && shader->source.getValue().isNotEmpty() && KglslProgramInstance::findGlobalsMembersRead (shader->source.getValue(), members);
            if (shader != nullptr && stage == 2)
                handOver = &shader->handOver;
        }
        // When not everything is known the list holds just the stages read so far, and this flag
        // tells the instance not to rely on it.
        instance->readsAllGlobals = ! known;
        instance->readGlobalsMembers = std::move (members);
    }
    instance->bind (program, vertex, geometry, fragment, globals);
    return instance->program != nullptr ? instance : nullptr;
}

GLProgram* ShaderProgramRegistry::getProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback,
                                              qel::Object* globals)
{
    // Left uninitialised, as the keys are of no interest to this caller and are not read.
    std::uint64_t stageKeys[3];
    return getProgram (vertex, geometry, fragment, feedback, globals, stageKeys);
}

// Computes the stage keys and the description, asks the program cache, and generates shaders only
// on a miss. Fragment comes before vertex because the vertex code depends on the fragment's
// hand-over.
GLProgram* ShaderProgramRegistry::getProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback,
                                              qel::Object* globals, std::uint64_t (&stageKeys)[3])
{
    if (vertex == nullptr || sourceLibrary == nullptr || vertex->getClass() == nullptr)
        return nullptr;

    ProgramDescription description;
    // The keys of the draw's globals: a member may be inlined where it agrees with them.
    const auto keyOf = [&] (qel::Object* stage) { return stage != nullptr ? graphics::computeShaderKey (&context, *sourceLibrary, bindings, *stage, globals) : 0; };
    description.vertexKey = keyOf (vertex);
    description.geometryKey = keyOf (geometry);
    description.fragmentKey = keyOf (fragment);
    // Handed out before any step that can fail, so the caller can look up the stages' shaders even
    // for a program that came from the cache.
    stageKeys[0] = description.vertexKey;
    stageKeys[1] = description.geometryKey;
    stageKeys[2] = description.fragmentKey;

    // The main function of the stage struct supplies the names: its parameter record the vertex
    // attributes, its return record the fragment outputs. A class without a binding or main leaves
    // them empty.
    std::string parameterType, returnType;
    if (auto* binding = findBinding (*vertex->getClass(), *sourceLibrary, bindings))
        if (binding->structDeclaration->getMainSignature (parameterType, returnType))
            description.attributeNames = memberNamesOf (*sourceLibrary, parameterType);
    if (fragment != nullptr && fragment->getClass() != nullptr)
        if (auto* binding = findBinding (*fragment->getClass(), *sourceLibrary, bindings))
            if (binding->structDeclaration->getMainSignature (parameterType, returnType))
            {
                description.fragmentOutputNames = memberNamesInOrder (*sourceLibrary, returnType);
                // Only the blending techniques that need a second source say so; any other
                // record writes one colour target per member.
                description.dualSourceOutputs = fragment->getClass()->getVariableBooleanAttribute (nullptr, "dualSourceOutputs", false);
            }

    bool oneBuffer = true;
    for (const auto& name : feedbackLayoutNames (feedback, oneBuffer))
        description.feedbackVaryingNames.push_back ("var_" + name);
    description.feedbackBufferMode = oneBuffer ? GL_INTERLEAVED_ATTRIBS : GL_SEPARATE_ATTRIBS;

    // The names and buffer mode have to be filled in by now, since the lookup receives the
    // description; its shaders are added only after a miss.
    const auto key = computeProgramKey (description.vertexKey, description.geometryKey, description.fragmentKey, feedback);
    bool found = false;
    auto* program = programCache->lookup (key, description, found);
    // found is separate from the pointer so that a null from a known entry is returned as it is,
    // without another attempt to build.
    if (found)
        return program;

    auto& current = *qel::getExecutionContext();
    // The fragment stage first: the plain uniform values it reads reach it as flat inputs, which the
    // vertex stage written for exactly that hand-over feeds.
    const int room = getHandOverRoom (description.geometryKey, description.fragmentKey, feedback);
    kglsl::FlatUniformHandOver handOver;
    // The limit for the request; the fragment shader's own hand-over then replaces it, also when
    // that shader came from the cache and nothing was generated.
    handOver.maximumInputs = room;
    if (fragment != nullptr)
    {
        auto* fragmentShader = getShader (fragmentShaders, current, 2, false, stageCacheKey (2, description.fragmentKey, room, handOver), *fragment, globals,
                                          room > 0 ? &handOver : nullptr);
        if (fragmentShader == nullptr)
            return nullptr;
        description.shaders.insert (fragmentShader);
        handOver = fragmentShader->handOver;
    }

    auto* vertexShader = getShader (vertexShaders, current, 0, geometry != nullptr, stageCacheKey (0, description.vertexKey, room, handOver), *vertex, globals,
                                    handOver.isEmpty() ? nullptr : &handOver);
    if (vertexShader == nullptr)
        return nullptr;
    description.shaders.insert (vertexShader);

    // Stored under the plain key, which is what stageCacheKey returns for stage 1 when
    // getProgramInstance looks for it.
    if (geometry != nullptr)
    {
        auto* geometryShader = getShader (geometryShaders, current, 1, false, description.geometryKey, *geometry, globals);
        if (geometryShader == nullptr)
            return nullptr;
        description.shaders.insert (geometryShader);
    }

    // Reached only when every stage present has a usable shader.
    return programCache->create (key, description, current);
}

KglslShader* ShaderProgramRegistry::getShader (Cache& cache, qel::ExecutionContext& current, int stage, bool vargs, std::uint64_t shaderKey,
                                               qel::Object& stageObject, qel::Object* globals, const kglsl::FlatUniformHandOver* handOver)
{
    if (auto found = cache.find (shaderKey); found != cache.end())
    {
        auto* shader = static_cast<KglslShader*> (found->second.get());
        // A shader that failed to compile stays cached and gives null here without a second
        // attempt; one with mere warnings is returned.
        return shader->compileStatus.isError() ? nullptr : shader;
    }

    auto signature = createSignature (&context, *sourceLibrary, bindings, stageObject, vargs, globals);
    // Nothing is cached in this case, so a later call with the same key tries again and reports
    // again.
    if (signature == nullptr)
    {
        current.error ("Could not create shader signature");
        return nullptr;
    }

    // Taken now because the signature is moved into the shader below, and the report after
    // compiling still needs its text.
    const auto text = juce::String (signature->toString());
    juce::Logger::outputDebugString ("Compiling Shader with Signature: " + text);

    auto* shader = new KglslShader (context);
    cache[shaderKey] = shader;
    shader->generateAndCompile (context.getFunctions(), stage, *sourceLibrary, std::move (signature), handOver);

    const auto& status = shader->compileStatus;
    if (status.getMessage().isNotEmpty())
        reportByLevel (current, status, text + ": " + status.getMessage());
    // An empty source means no GLSL was generated, so there is nothing to dump and no compiler log
    // to report.
    if (shader->source.getValue().isNotEmpty())
    {
        if (! status.isSuccess())
            FailedShaderDump::dumpFailedShader (*shader, dumpFolder, current);
        reportInfoLog (status.getMessage(), current);
    }
    return status.isError() ? nullptr : shader;
}

// Shaders, programs and bindings stay, so later draws rebuild their instances from the caches.
// Recorded instance failures are forgotten too, though a shader that failed to compile still gives
// null.
void ShaderProgramRegistry::clearProgramInstances()
{
    instances.clear();
}

void ShaderProgramRegistry::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    // The sub-blocks have size 0 and merely show that shaders or programs exist; one "Shader"
    // block stands for all three stage caches.
    if (! vertexShaders.empty() || ! geometryShaders.empty() || ! fragmentShaders.empty())
        block.addSubBlock (new qel::MemoryBlockDescription ("Shader", 0));
    if (programCache->size() > 0)
        block.addSubBlock (new qel::MemoryBlockDescription ("Program", 0));
    block.addProperty ("Structure in cache", juce::String ((juce::int64) bindings.size()));
    block.addProperty ("Program Instances in cache", juce::String ((juce::int64) instances.size()));
}
} // namespace graphics
