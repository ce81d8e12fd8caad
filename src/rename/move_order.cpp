// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/move_order.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace sorvane {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

std::string PathKey(std::string_view folder, std::string_view name) {
    std::string key;
    key.reserve(folder.size() + name.size());
    key.append(folder).append(name);
    return key;
}

class Orderer {
public:
    explicit Orderer(const std::vector<WantedMove>& moves)
        : moves_(moves), next_(moves.size(), kNone), state_(moves.size(), State::Unseen) {}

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
        std::unordered_set<std::string> claimed;
        claimed.reserve(moves_.size());
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (!claimed.insert(PathKey(moves_[i].folder, moves_[i].to)).second) {
                state_[i] = State::Refused;
                order_.refused.push_back(i);
            }
        }
    }

    // next_[i]: the move that must vacate the name move i wants. Each name is wanted by one
    // move at most, so no move has two waiting on it: the moves form chains and rings.
    void LinkWaits() {
        std::unordered_map<std::string, size_t> bySource;
        bySource.reserve(moves_.size());
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] != State::Refused)
                bySource.emplace(PathKey(moves_[i].folder, moves_[i].from), i);
        }
        for (size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] == State::Refused)
                continue;
            const auto found = bySource.find(PathKey(moves_[i].folder, moves_[i].to));
            if (found != bySource.end() && found->second != i)
                next_[i] = found->second;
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
    MoveOrder order_;
};

} // namespace

MoveOrder OrderMoves(const std::vector<WantedMove>& moves) {
    return Orderer(moves).Run();
}

} // namespace sorvane
