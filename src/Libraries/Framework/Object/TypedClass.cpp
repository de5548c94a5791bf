// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/TypedClass.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
namespace
{
/** What a recording context's getClass gives: belongs to no library, never initialised. */
class ScratchClass final : public Class
{
public:
    // Null without looking up a name, unlike TypedClass::getBaseClass, so recording members needs
    // no registered class.
    Class* getBaseClass() const override { return nullptr; }
    Object* createInstance() const override { return nullptr; }
};
} // namespace

DeclarationContext::DeclarationContext (Class& cls, ExecutionContext& context, std::vector<VariableAccessor>* accessors) noexcept
    : cls (&cls), context (&context), accessors (accessors)
{
}

// cls, context and accessors stay null here, so the declaring methods must return before they use
// them.
DeclarationContext::DeclarationContext (std::vector<VariableAccessor>& members) noexcept
    : members (&members)
{
}

// Defined here because destroying scratchContext needs the complete ExecutionContext type.
DeclarationContext::~DeclarationContext() = default;

Class& DeclarationContext::getClass() const
{
    // The scratch class is made on first request and lives as long as this context. From then on
    // cls is no longer null, so only members tells a recording context from a declaring one.
    if (cls == nullptr)
    {
        scratchClass = std::make_unique<ScratchClass>();
        cls = scratchClass.get();
    }
    return *cls;
}

ExecutionContext& DeclarationContext::getContext() const
{
    if (context == nullptr)
    {
        scratchContext = std::make_unique<ExecutionContext>();
        context = scratchContext.get();
    }
    return *context;
}

// Measures each member once on a live object: with the object at address 1000 and a member's
// Object part at 1024, the offset is 24. Accessors must reach into the object itself, since
// parentDeclaredMembers applies the same offsets to other instances.
std::vector<std::ptrdiff_t> findMemberOffsets (const std::vector<VariableAccessor>& members, Object& object, size_t size)
{
    std::vector<std::ptrdiff_t> offsets;
    offsets.reserve (members.size());
    const auto* start = reinterpret_cast<const char*> (&object);
    for (const auto& accessor : members)
    {
        const auto offset = reinterpret_cast<const char*> (accessor (object)) - start;
        jassert (offset >= 0 && (size_t) offset < size);
        // jassert compiles to nothing in release builds, which would leave size unused.
        juce::ignoreUnused (size);
        offsets.push_back (offset);
    }
    return offsets;
}

void DeclarationContext::attribute (const juce::String& name, const juce::String& text)
{
    if (recordsMembersOnly())
        return;
    auto& cls = *this->cls;
    auto& context = *this->context;
    cls.declareAttribute (context, name, State::parse (context, text, "Declaration of " + cls.getName() + "::" + name));
}

void declareClassOptionAttributes (DeclarationContext& c, const ClassOptions& options)
{
    // These texts become States as they stand, while those in options.attributes are parsed as
    // object text.
    for (const auto& string : options.strings)
        c.getClass().setState (string.name, std::make_shared<State> (string.text));
    for (const auto& attribute : options.attributes)
        c.attribute (attribute.name, attribute.text);
}

void DeclarationContext::addVariable (const juce::String& classText, const juce::String& name, bool readOnly, std::initializer_list<AttributeText> attributes, VariableAccessor accessor, bool isMember)
{
    if (recordsMembersOnly())
    {
        // Only true members are recorded. An object found by variableThrough may lie outside this
        // one, where a fixed offset would mean nothing.
        if (isMember)
            members->push_back (std::move (accessor));
        return;
    }
    auto& cls = *this->cls;
    auto& context = *this->context;
    StateMapHost map;
    const auto prefix = "Declaration of " + cls.getName() + "::" + name + "::";
    // A text that gives no State is left out, so the attribute is absent from the map and not
    // present with an empty pointer.
    for (const auto& attribute : attributes)
        if (auto parsed = State::parse (context, attribute.text, prefix + attribute.name))
            map.setState (attribute.name, std::move (parsed));
    cls.declareVariable (context, classText, name, readOnly, map);
    // Passed on without a move, because the table below still needs the accessor.
    if (isMember)
        cls.addMemberAccessor (accessor);
    if (accessors != nullptr)
    {
        // Signatures appended without an accessor (shared from another class, shown views) keep
        // empty places: the table stays aligned with the own signatures.
        const auto own = (size_t) (cls.getNumVariableSignatures() - 1 - cls.getFirstOwnVariable());
        // The place comes from the last signature, so this must follow declareVariable. With 8
        // signatures and the own ones starting at 5, own is 2: a table of one accessor grows to
        // two, the second empty, and the new accessor lands at index 2.
        accessors->resize (own);
        accessors->push_back (std::move (accessor));
        cls.noteOwnAccessorKind (own, isMember);
    }
}

void DeclarationContext::variableAttribute (const juce::String& variableName, const juce::String& attributeName, const juce::String& text)
{
    // Attributes do not affect where a member lies, so a recording context has nothing to keep
    // from them.
    if (recordsMembersOnly())
        return;
    auto& cls = *this->cls;
    auto& context = *this->context;
    cls.declareVariableAttribute (variableName, attributeName, State::parse (context, text, "Declaration of " + cls.getName() + "::" + variableName + "::" + attributeName));
}

} // namespace qel
