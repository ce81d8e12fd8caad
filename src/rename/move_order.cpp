// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/move_order.h"

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace sorvane {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

// The moves' names in one of their folders, found by hash: open addressing over move
// indices, a few bytes per move, since a job may hold hundreds of thousands.
class NameIndex {
public:
    NameIndex(const std::vector<WantedMove>& moves, const std::vector<uint32_t>& folders)
        : moves_(moves), folders_(folders) {
        size_t capacity = 16;
        while (capacity < moves.size() * 2)
            capacity *= 2;
        slots_.assign(capacity, kEmpty);
    }

    // The move that holds name in move at's folder by its side (from or to); kNone if none.
    // Add records move by that side's name unless one is recorded already, and says whether
    // it did.
    size_t Find(size_t at, std::string_view name, bool byTarget) const {
        for (size_t slot = Start(at, name);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == kEmpty)
                return kNone;
            const size_t other = slots_[slot];
            if (folders_[other] == folders_[at] && Side(other, byTarget) == name)
                return other;
        }
    }

    bool Add(size_t move, bool byTarget) {
        const std::string_view name = Side(move, byTarget);
        for (size_t slot = Start(move, name);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == kEmpty) {
                slots_[slot] = static_cast<uint32_t>(move);
                return true;
            }
            const size_t other = slots_[slot];
            if (folders_[other] == folders_[move] && Side(other, byTarget) == name)
                return false;
        }
    }

private:
    static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();

    std::string_view Side(size_t move, bool byTarget) const {
        return byTarget ? moves_[move].to : moves_[move].from;
    }
    size_t Start(size_t move, std::string_view name) const {
        const size_t hash =
            std::hash<std::string_view>()(name) ^ (size_t{folders_[move]} * 0x9E3779B97F4A7C15u);
        return hash & (slots_.size() - 1);
    }

    const std::vector<WantedMove>& moves_;
    const std::vector<uint32_t>& folders_;
    std::vector<uint32_t> slots_;
};

class Orderer {
public:
    explicit Orderer(const std::vector<WantedMove>& moves)
        : moves_(moves), next_(moves.size(), kNone), state_(moves.size(), State::Unseen),
          folders_(moves.size()) {
        std::unordered_map<std::string_view, uint32_t> numbers;
        for (size_t i = 0; i < moves.size(); ++i)
            folders_[i] = numbers.try_emplace(moves[i].folder, numbers.size()).first->second;
    }

    MoveOrder Run() {
        RefuseSecondClaims();
        LinkWaits();
        for (size_t start = 0; start < moves_.size(); ++start) {
            if (state_[start] == State::Unseen)
                Walk(start);
        }
        return std::move(order_);
    }

private:
    enum class State : unsigned char { Unseen, OnWalk, Done, Refused };

    // The first move in list order that wants a name gets it; the no-replace move would
    // refuse every later one.
    void RefuseSecondClaims() {
        NameIndex claimed(moves_, folders_);
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (!claimed.Add(i, true)) {
                state_[i] = State::Refused;
                order_.refused.push_back(i);
            }
        }
    }

    // next_[i]: the move that must vacate the name move i wants. Each name is wanted by one
    // move at most, so no move has two waiting on it: the moves form chains and rings.
    void LinkWaits() {
        NameIndex bySource(moves_, folders_);
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] != State::Refused)
                bySource.Add(i, false);
        }
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] == State::Refused)
                continue;
            const size_t source = bySource.Find(i, moves_[i].to, false);
            if (source != kNone && source != i)
                next_[i] = source;
        }
    }

    // Follows the waits from start to a move whose name is free (or already moved), then
    // gives the steps from that end back; a walk that comes back to start is a ring.
    void Walk(size_t start) {
        std::vector<size_t> path;
        size_t at = start;
        while (at != kNone && state_[at] == State::Unseen) {
            state_[at] = State::OnWalk;
            path.push_back(at);
            at = next_[at];
        }
        if (at != kNone && state_[at] == State::OnWalk)
            Ring(path);
        else
            Chain(path);
        for (const size_t move : path)
            state_[move] = State::Done;
    }

    void Chain(const std::vector<size_t>& path) {
        for (auto move = path.rbegin(); move != path.rend(); ++move) {
            if (moves_[*move].caseOnly) {
                Add(*move, MoveStep::Kind::Park, false);
                Add(*move, MoveStep::Kind::Unpark, true);
            } else {
                Add(*move, MoveStep::Kind::Direct, false);
            }
        }
    }

    // path[0] wants path[1]'s name, ..., the last wants path[0]'s.
    void Ring(const std::vector<size_t>& path) {
        Add(path.front(), MoveStep::Kind::Park, false);
        for (size_t k = path.size() - 1; k > 0; --k)
            Add(path[k], MoveStep::Kind::Direct, true);
        Add(path.front(), MoveStep::Kind::Unpark, true);
    }

    void Add(size_t move, MoveStep::Kind kind, bool insideCycle) {
        order_.steps.push_back({move, kind, insideCycle});
    }

    const std::vector<WantedMove>& moves_;
    std::vector<size_t> next_;
    std::vector<State> state_;
    std::vector<uint32_t> folders_; // each move's folder by number
    MoveOrder order_;
};

} // namespace

MoveOrder OrderMoves(const std::vector<WantedMove>& moves) {
    return Orderer(moves).Run();
}

} // namespace sorvane
