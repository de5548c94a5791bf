// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LalrAutomaton.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <sstream>

namespace lalr
{

namespace
{
/** A set of terminal indices, one bit each, plus one spare bit for the propagation marker. */
struct Bits
{
    std::vector<std::uint64_t> words;

    // The size rounds up to whole words: 64 bits need (64 + 63) / 64 = 1 word, 65 bits need 2. Bit
    // numbers given to set and test must lie below the size.
    explicit Bits (int size = 0)
        : words ((size_t) (size + 63) / 64, 0) {}

    void set (int i) { words[(size_t) i / 64] |= std::uint64_t (1) << (i % 64); }
    bool test (int i) const { return (words[(size_t) i / 64] >> (i % 64)) & 1; }

    /** Adds the other set's bits; true when something was new. */
    bool merge (const Bits& other)
    {
        bool changed = false;
        // Walks this set's words only, so both sets must have the same size; buildActions makes
        // all of its sets with bitCount bits.
        for (size_t i = 0; i < words.size(); ++i)
        {
            const auto before = words[i];
            words[i] |= other.words[i];
            // Compares the word before and after, so bits already present do not count as a
            // change. The fixpoint loops in buildActions stop on this result.
            changed |= words[i] != before;
        }
        return changed;
    }
};

// An item id with the terminals that may follow its rule there. Within closure1 the set only
// grows.
struct ClosureItem
{
    int item;
    Bits lookahead;
};
} // namespace

// Gives each dot position of each rule its own consecutive item id, then builds the tables. Rule 0
// with one body symbol gets items 0 and 1; a rule 1 with three gets 2 to 5, so its base is 2.
// Moving the dot over one symbol is therefore always item + 1.
LalrAutomaton::LalrAutomaton (const Grammar& g)
    : grammar (g)
{
    for (size_t r = 0; r < g.rules.size(); ++r)
    {
        ruleItemBase.push_back ((int) itemRules.size());
        // The bound is inclusive to make room for the completed item, with the dot after the last
        // symbol. An empty body gets a single item that is both start and completed.
        for (size_t d = 0; d <= g.rules[r].body.size(); ++d)
        {
            itemRules.push_back ((int) r);
            itemDots.push_back ((int) d);
        }
    }

    // States and transitions must be final before the actions are built: the lookahead tables are
    // sized by them and the links refer to states by number.
    buildStates();
    buildActions();
}

// Finds the LR(0) states by following every symbol after a dot from state 0, reusing a state when
// its kernel has been seen before. Lookaheads play no part here, so states that differ only in
// lookahead are one state from the start.
void LalrAutomaton::buildStates()
{
    const auto& g = grammar;
    std::vector<std::vector<int>> rulesOf ((size_t) g.numSymbols());
    for (size_t r = 0; r < g.rules.size(); ++r)
        rulesOf[(size_t) g.rules[r].lhs].push_back ((int) r);

    // Yields the dense index of the symbol after the dot, or -1 for a completed item.
    auto symbolAfterDot = [&] (int item) {
        const auto& body = g.rules[(size_t) itemRules[(size_t) item]].body;
        const auto dot = (size_t) itemDots[(size_t) item];
        return dot < body.size() ? body[dot] : -1;
    };

    // Successor symbols are visited by name; ties (never in practice) by index.
    std::vector<int> order ((size_t) g.numSymbols());
    for (int i = 0; i < g.numSymbols(); ++i)
        order[(size_t) i] = i;
    // The index tie-break makes this a total order, so state numbers do not depend on how
    // std::sort treats equal names.
    std::sort (order.begin(), order.end(), [&] (int a, int b) {
        const auto ka = g.sortKey (a), kb = g.sortKey (b);
        return ka != kb ? ka < kb : a < b; });
    // The inverse of order: if order[0] is 7, rank[7] is 0. Keying the successors by rank lets a
    // std::map hand them out in name order.
    std::vector<int> rank ((size_t) g.numSymbols());
    for (size_t i = 0; i < order.size(); ++i)
        rank[(size_t) order[i]] = (int) i;

    // Works as a set lookup only because each kernel is sorted and free of duplicates before it is
    // used as a key.
    std::map<std::vector<int>, int> stateOfKernel;
    // State 0 starts from rule 0's first item, so the grammar must have at least one rule. The -1
    // values mark it as entered from nowhere, which describe tests.
    states.push_back ({ { ruleItemBase[0] }, {}, -1, -1 });
    stateOfKernel[states[0].kernel] = 0;

    std::vector<bool> expanded ((size_t) g.numSymbols());
    for (size_t s = 0; s < states.size(); ++s) // states grows at the tail: a FIFO queue
    {
        // LR(0) closure: kernel items plus every rule of each nonterminal met after a dot.
        std::vector<int> closure = states[s].kernel;
        std::fill (expanded.begin(), expanded.end(), false);
        // The closure grows while it is walked, hence the loop by index with the size read again
        // on each pass.
        for (size_t i = 0; i < closure.size(); ++i)
        {
            const int x = symbolAfterDot (closure[i]);
            if (x >= 0 && ! g.isTerminal (x) && ! expanded[(size_t) x])
            {
                // Each nonterminal is expanded once per state; without the flag a left-recursive
                // rule such as a ::= a x would add its own items forever.
                expanded[(size_t) x] = true;
                for (int r : rulesOf[(size_t) x])
                    closure.push_back (ruleItemBase[(size_t) r]);
            }
        }

        // Groups the items by the symbol after their dot; each group, with the dots moved on, is
        // the kernel of one successor.
        std::map<int, std::vector<int>> successors; // by rank
        for (int item : closure)
            if (const int x = symbolAfterDot (item); x >= 0)
                successors[rank[(size_t) x]].push_back (item + 1);

        for (auto& [symbolRank, kernel] : successors)
        {
            // kernelIndex later searches kernels by binary search, so the order matters beyond the
            // map lookup. A duplicate can arise in state 0 if a rule body names the start symbol,
            // since the closure then adds item 0 again.
            std::sort (kernel.begin(), kernel.end());
            kernel.erase (std::unique (kernel.begin(), kernel.end()), kernel.end());
            const int symbol = order[(size_t) symbolRank];
            // Offers the next free number; if the kernel is known, emplace changes nothing and the
            // existing number is used. The origin stored with a new state is thus the first way it
            // was reached, not the only one.
            auto [it, isNew] = stateOfKernel.emplace (kernel, (int) states.size());
            if (isNew)
                states.push_back ({ kernel, {}, (int) s, symbol });
            // Indexes states again rather than holding a reference, because the push_back above
            // may have moved the elements.
            states[s].transitions.emplace_back (symbol, it->second);
        }
    }
}

// Works in order: FIRST sets, lookaheads of the kernel items, tables with conflicts, then the
// wildcard fill. Each stage reads the finished result of the one before.
void LalrAutomaton::buildActions()
{
    const auto& g = grammar;
    const int numTerminals = g.numTerminals;
    // One past the last terminal index, so loops over terminals never meet the marker.
    const int marker = numTerminals; // the propagation marker's bit
    const int bitCount = numTerminals + 1;

    std::vector<std::vector<int>> rulesOf ((size_t) g.numSymbols());
    for (size_t r = 0; r < g.rules.size(); ++r)
        rulesOf[(size_t) g.rules[r].lhs].push_back ((int) r);

    // FIRST sets and nullability.
    std::vector<Bits> first ((size_t) g.numSymbols(), Bits (bitCount));
    std::vector<bool> nullable ((size_t) g.numSymbols(), false);
    for (int t = 0; t < numTerminals; ++t)
        first[(size_t) t].set (t);
    // Repeats over all rules until a pass adds nothing. The sets and flags only grow, so this
    // ends.
    for (bool changed = true; changed;)
    {
        changed = false;
        for (auto& rule : g.rules)
        {
            bool allNullable = true;
            // Takes in FIRST of each body symbol up to and including the first that cannot be
            // empty. For a ::= b c with b nullable, a receives the FIRST sets of both b and c.
            for (int x : rule.body)
            {
                changed |= first[(size_t) rule.lhs].merge (first[(size_t) x]);
                if (! nullable[(size_t) x])
                {
                    allNullable = false;
                    break;
                }
            }
            // An empty body skips the loop above and so makes its left side nullable at once.
            if (allNullable && ! nullable[(size_t) rule.lhs])
                nullable[(size_t) rule.lhs] = changed = true;
        }
    }

    // LR(1) closure of items with lookahead sets.
    std::vector<int> position (itemRules.size(), -1);
    // Adds to the given items every item they imply, merging lookaheads until nothing grows. The
    // given items must be distinct. position maps an item id to its place in items, -1 when
    // absent, and is shared between calls to avoid allocating it each time.
    auto closure1 = [&] (std::vector<ClosureItem> items) {
        std::deque<int> work;
        std::vector<bool> queued;
        for (size_t i = 0; i < items.size(); ++i)
        {
            position[(size_t) items[i].item] = (int) i;
            work.push_back ((int) i);
            queued.push_back (true);
        }
        while (! work.empty())
        {
            const int i = work.front();
            work.pop_front();
            // Cleared before the item is processed, so that an item that widens its own lookahead
            // through left recursion is queued again.
            queued[(size_t) i] = false;
            const int item = items[(size_t) i].item;
            const auto& body = g.rules[(size_t) itemRules[(size_t) item]].body;
            const auto dot = (size_t) itemDots[(size_t) item];
            if (dot >= body.size() || g.isTerminal (body[dot]))
                continue;

            // What can follow the nonterminal after the dot: FIRST of the rest of the body, plus
            // the item's own lookahead if that rest can be empty. For x ::= . b c with lookahead d
            // and c not nullable, follow is FIRST(c); for x ::= . b it is d.
            Bits follow (bitCount);
            bool restNullable = true;
            for (size_t k = dot + 1; k < body.size() && restNullable; ++k)
            {
                follow.merge (first[(size_t) body[k]]);
                restNullable = nullable[(size_t) body[k]];
            }
            if (restNullable)
                follow.merge (items[(size_t) i].lookahead);

            for (int r : rulesOf[(size_t) body[dot]])
            {
                const int start = ruleItemBase[(size_t) r];
                int& p = position[(size_t) start];
                if (p < 0)
                {
                    p = (int) items.size();
                    items.push_back ({ start, follow });
                    work.push_back (p);
                    queued.push_back (true);
                }
                else if (items[(size_t) p].lookahead.merge (follow) && ! queued[(size_t) p])
                {
                    // An item already processed has passed on its old lookahead, so growth sends
                    // it through again.
                    work.push_back (p);
                    queued[(size_t) p] = true;
                }
            }
        }
        // Restores -1 for exactly the entries used, as the next call relies on it.
        for (auto& it : items)
            position[(size_t) it.item] = -1;
        return items;
    };

    // The -1 is not met in this function: every symbol after a dot in a state's closure got a
    // transition in buildStates.
    auto targetOf = [&] (int state, int symbol) {
        for (auto& [x, target] : states[(size_t) state].transitions)
            if (x == symbol)
                return target;
        return -1;
    };
    // Assumes the item is in the kernel; the result also indexes lookaheads[state], which runs
    // parallel to it.
    auto kernelIndex = [&] (int state, int item) {
        const auto& k = states[(size_t) state].kernel;
        return (int) (std::lower_bound (k.begin(), k.end(), item) - k.begin());
    };

    // Lookaheads of kernel items: spontaneous ones, and links along which they propagate.
    std::vector<std::vector<Bits>> lookaheads (states.size());
    for (size_t s = 0; s < states.size(); ++s)
        lookaheads[s].assign (states[s].kernel.size(), Bits (bitCount));
    lookaheads[0][0].set (0); // end of input follows the start rule

    struct Link
    {
        int fromState, fromItem, toState, toItem;
    };
    std::vector<Link> links;
    for (size_t s = 0; s < states.size(); ++s)
    {
        for (size_t k = 0; k < states[s].kernel.size(); ++k)
        {
            // Each kernel item is closed alone with only the marker as lookahead. Terminals that
            // turn up arise from the grammar itself; where the marker turns up, whatever the
            // kernel item's real lookahead proves to be is passed on.
            Bits markerOnly (bitCount);
            markerOnly.set (marker);
            for (auto& ci : closure1 ({ { states[s].kernel[k], markerOnly } }))
            {
                const auto& body = g.rules[(size_t) itemRules[(size_t) ci.item]].body;
                const auto dot = (size_t) itemDots[(size_t) ci.item];
                if (dot >= body.size())
                    continue;
                const int to = targetOf ((int) s, body[dot]);
                const int toItem = kernelIndex (to, ci.item + 1);
                Bits spontaneous = ci.lookahead;
                if (spontaneous.test (marker))
                {
                    links.push_back ({ (int) s, (int) k, to, toItem });
                    // The marker is now recorded as a link, so it is removed to leave only real
                    // terminals in the lookahead sets.
                    spontaneous.words[(size_t) marker / 64] &= ~(std::uint64_t (1) << (marker % 64));
                }
                lookaheads[(size_t) to][(size_t) toItem].merge (spontaneous);
            }
        }
    }
    // Pushes lookaheads along the links until a full pass changes nothing; a chain of links listed
    // in reverse order moves only one step per pass.
    for (bool changed = true; changed;)
    {
        changed = false;
        for (auto& l : links)
            changed |= lookaheads[(size_t) l.toState][(size_t) l.toItem].merge (lookaheads[(size_t) l.fromState][(size_t) l.fromItem]);
    }

    // Tables.
    const int numNonterminals = g.numSymbols() - numTerminals;
    actions.assign (states.size(), std::vector<Action> ((size_t) numTerminals));
    gotos.assign (states.size(), std::vector<int> ((size_t) numNonterminals, -1));

    for (size_t s = 0; s < states.size(); ++s)
    {
        auto& row = actions[s];
        // Shifts go in before any reduction, so a reduction that meets one below finds it in place
        // and is recorded as the dropped side.
        for (auto& [x, target] : states[s].transitions)
        {
            if (g.isTerminal (x))
                row[(size_t) x] = { Action::shift, target };
            else
                gotos[s][(size_t) (x - numTerminals)] = target;
        }

        // The kernel must be closed again because completed items of empty rules are never in a
        // kernel after state 0, yet they reduce here too.
        std::vector<ClosureItem> kernel;
        for (size_t k = 0; k < states[s].kernel.size(); ++k)
            kernel.push_back ({ states[s].kernel[k], lookaheads[s][k] });

        for (auto& ci : closure1 (kernel))
        {
            const int rule = itemRules[(size_t) ci.item];
            if ((size_t) itemDots[(size_t) ci.item] != g.rules[(size_t) rule].body.size())
                continue;
            for (int t = 0; t < numTerminals; ++t)
            {
                if (! ci.lookahead.test (t))
                    continue;
                // Completing rule 0 ends the parse. Accept carries number 0, so it wins the
                // comparison of rule numbers below against any reduction.
                const Action wanted = rule == 0 ? Action { Action::accept, 0 } : Action { Action::reduce, rule };
                auto& entry = row[(size_t) t];
                if (entry.kind == Action::error)
                    entry = wanted;
                else if (entry.kind == Action::shift)
                    shiftReduceConflicts.push_back ({ (int) s, t, entry, wanted });
                else
                {
                    // With reduce 12 in the cell and 7 wanted, 7 takes the cell and 12 is recorded
                    // as dropped. A third rule 9 would then be dropped in favour of 7 as a second
                    // conflict.
                    const bool keepNew = wanted.number < entry.number;
                    reduceReduceConflicts.push_back ({ (int) s, t, keepNew ? wanted : entry, keepNew ? entry : wanted });
                    if (keepNew)
                        entry = wanted;
                }
            }
        }
    }

    // Counted now because the fill below overwrites error cells and would inflate both figures.
    for (auto& row : actions)
        for (auto& cell : row)
        {
            shiftEntriesBeforeWildcard += cell.kind == Action::shift;
            reduceEntriesBeforeWildcard += cell.kind == Action::reduce;
        }

    // The wildcard stands for every lookahead a state has no action of its own for. The end
    // of input is never shifted: there is no token to shift, and the parse would not advance.
    if (g.wildcard >= 0)
    {
        for (auto& row : actions)
        {
            const auto w = row[(size_t) g.wildcard];
            if (w.kind != Action::shift && w.kind != Action::reduce)
                continue;
            (w.kind == Action::shift ? wildcardShiftStates : wildcardReduceStates)++;
            // Only error cells are filled, so the state's own actions win and no conflict can
            // arise. If the wildcard cell is shift 9, every empty cell but the end of input
            // becomes shift 9; if it is reduce 5, that one does too.
            for (size_t t = 0; t < row.size(); ++t)
                if (row[t].kind == Action::error && (t != 0 || w.kind == Action::reduce))
                    row[t] = w;
        }
    }
}

std::string LalrAutomaton::describe() const
{
    const auto& g = grammar;
    // Symbols without a display name are shown by their number in the grammar file, not by dense
    // index.
    auto name = [&] (int x) {
        const auto& s = g.symbols[(size_t) x];
        return s.name.empty() ? std::to_string (s.number) : s.name;
    };

    std::ostringstream out;
    for (size_t s = 0; s < states.size(); ++s)
    {
        const auto& st = states[s];
        out << "state " << s;
        if (st.enteredFrom >= 0)
            out << " (from " << st.enteredFrom << " on " << name (st.enteredOn) << ")";
        out << "\n  kernel:";
        // Items print as rule.dot, so 12.3 is rule 12 with three body symbols already passed.
        for (int item : st.kernel)
            out << " " << itemRules[(size_t) item] << "." << itemDots[(size_t) item];
        out << "\n";
        for (int t = 0; t < g.numTerminals; ++t)
        {
            const auto& a = actions[s][(size_t) t];
            if (a.kind == Action::error)
                continue;
            out << "  " << (t == 0 ? std::string ("$end") : name (t)) << " ("
                << g.symbols[(size_t) t].number << "): ";
            if (a.kind == Action::shift)
                out << "shift " << a.number;
            else if (a.kind == Action::reduce)
                out << "reduce " << a.number;
            else
                out << "accept";
            out << "\n";
        }
        // Goto columns start at the first nonterminal, so column n belongs to symbol numTerminals
        // + n.
        for (size_t n = 0; n < gotos[s].size(); ++n)
            if (gotos[s][n] >= 0)
                out << "  " << name (g.numTerminals + (int) n) << ": goto " << gotos[s][n] << "\n";
    }
    return out.str();
}

// Counts the finished tables, after the wildcard fill; the figures from before it are printed
// separately when there is a wildcard.
std::string LalrAutomaton::summary() const
{
    int shifts = 0, reduces = 0, accepts = 0, gotoEntries = 0, gotoStates = 0;
    int onlyShift = 0, onlyReduce = 0, both = 0, onlyAccept = 0;
    // Serves as a set: a state that reduces by one rule on thirty lookaheads adds thirty entries
    // but one pair.
    std::map<std::pair<size_t, int>, bool> reducePairs;
    for (size_t s = 0; s < states.size(); ++s)
    {
        int stateShifts = 0, stateReduces = 0, stateAccepts = 0;
        for (auto& a : actions[s])
        {
            stateShifts += a.kind == Action::shift;
            stateReduces += a.kind == Action::reduce;
            stateAccepts += a.kind == Action::accept;
            if (a.kind == Action::reduce)
                reducePairs[{ s, a.number }] = true;
        }
        shifts += stateShifts;
        reduces += stateReduces;
        accepts += stateAccepts;
        // The four classes need not add up to the number of states: one that accepts and also
        // shifts, but never reduces, falls in none of them.
        onlyShift += stateShifts > 0 && stateReduces == 0 && stateAccepts == 0;
        onlyReduce += stateShifts == 0 && stateReduces > 0 && stateAccepts == 0;
        both += stateShifts > 0 && stateReduces > 0;
        onlyAccept += stateAccepts > 0 && stateShifts == 0 && stateReduces == 0;
        const auto n = std::count_if (gotos[s].begin(), gotos[s].end(), [] (int x) { return x >= 0; });
        gotoEntries += (int) n;
        gotoStates += n > 0;
    }

    std::ostringstream out;
    out << "states " << states.size() << "\n"
        << "shift entries " << shifts << "\n"
        << "reduce entries " << reduces << " in " << reducePairs.size() << " state/rule pairs\n";
    if (grammar.wildcard >= 0)
        out << "before the wildcard: shift entries " << shiftEntriesBeforeWildcard << ", reduce entries " << reduceEntriesBeforeWildcard << "\n"
            << "states shifting the wildcard " << wildcardShiftStates << ", reducing on it " << wildcardReduceStates << "\n";
    out
        << "accept entries " << accepts << "\n"
        << "goto entries " << gotoEntries << " in " << gotoStates << " states\n"
        << "states only shifting " << onlyShift << ", only reducing " << onlyReduce
        << ", both " << both << ", only accepting " << onlyAccept << "\n"
        << conflictLines();
    return out.str();
}

// Empty when there are no conflicts. Terminals appear by their file number, and a dropped accept
// reads as reduce 0. Main puts this text in its error message as well.
std::string LalrAutomaton::conflictLines() const
{
    std::ostringstream out;
    for (auto& c : shiftReduceConflicts)
        out << "shift/reduce conflict in state " << c.state << " on " << grammar.symbols[(size_t) c.terminal].number
            << ": shift " << c.kept.number << " over reduce " << c.dropped.number << "\n";
    for (auto& c : reduceReduceConflicts)
        out << "reduce/reduce conflict in state " << c.state << " on " << grammar.symbols[(size_t) c.terminal].number
            << ": rule " << c.kept.number << " over rule " << c.dropped.number << "\n";
    return out.str();
}

} // namespace lalr
