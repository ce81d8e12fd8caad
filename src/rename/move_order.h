// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// One file's rename as the order needs it: the names in one folder, before and after.
struct WantedMove {
    std::string_view folder; // ends with "/"
    std::string_view from;
    std::string_view to;
    // The file system folds case and to is the same file as from under other letters: the
    // move needs a step through a name of its own.
    bool caseOnly = false;
};

// A step of the order: move file wanted[move] from its name (or the parked name) to its new
// name (or to the parked one).
struct MoveStep {
    size_t move = 0;
    enum class Kind {
        Direct, // from to to
        Park,   // from to a free name of the step's own, out of the way
        Unpark, // from the parked name to to
    } kind = Kind::Direct;
    // The step sits between a Park and its Unpark: stopping here would leave a file under a
    // name the user never chose.
    bool insideCycle = false;
};

// The steps that give every wanted file its new name without any move finding its target
// taken by another wanted file: a move whose target is the old name of another comes after
// that other one (a chain is done from its free end), and a ring of moves (a swap, a
// rotation) parks its first file, moves the others, then gives the parked file its name.
// moves[i] with a target that an earlier move also wants gets no step: it is listed in
// refused instead, since the no-replace move would refuse it. Moves keep their list order
// wherever nothing forces another.
struct MoveOrder {
    std::vector<MoveStep> steps;
    std::vector<size_t> refused;
};

MoveOrder OrderMoves(const std::vector<WantedMove>& moves);

} // namespace sorvane
