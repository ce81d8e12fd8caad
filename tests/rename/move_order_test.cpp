// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/move_order.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace sorvane {
namespace {

// Plays the steps on a folder of names, failing a step whose target is taken, and returns
// where each file ended (by its first name).
std::map<std::string, std::string> Play(const std::vector<WantedMove>& moves,
                                        const MoveOrder& order, std::set<std::string> folder) {
    std::map<std::string, std::string> at; // the file first named X is now at[X]
    for (const std::string& name : folder)
        at[name] = name;
    for (const MoveStep& step : order.steps) {
        // A step knows its file by index, so an order can only be played with the very list it was
        // made from.
        const WantedMove& move = moves[step.move];
        const std::string first(move.from);
        const std::string parked = "~" + first;
        // Unpark and plain steps both end at the wanted name; only Park goes elsewhere. The "~"
        // names cannot clash with the names used in these tests, and differ for each file.
        const std::string to = step.kind == MoveStep::Kind::Park ? parked : std::string(move.to);
        // Tested before the file's present name is given up, so a step onto its own name fails
        // too. EXPECT is needed because ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(folder.contains(to)) << "a step onto a taken name: " << to;
        // The present name has to be erased before at[first] is overwritten, or a parked name
        // would stay in the folder for good.
        folder.erase(at[first]);
        folder.insert(to);
        at[first] = to;
    }
    return at;
}

struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> moves;
    // Indexes into moves of the files that must stay where they are.
    std::vector<size_t> refused;
    size_t parks;
};

TEST(OrderMoves, EveryFileReachesItsNameWithoutAStepOntoATakenOne) {
    const Case cases[] = {
        {"independent moves keep their order", {{"a", "x"}, {"b", "y"}}, {}, 0},
        {"a chain goes from its free end", {{"1", "2"}, {"2", "3"}, {"3", "4"}}, {}, 0},
        {"a chain listed backwards", {{"3", "4"}, {"2", "3"}, {"1", "2"}}, {}, 0},
        {"a swap parks one file", {{"a", "b"}, {"b", "a"}}, {}, 1},
        {"a three-ring", {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {}, 1},
        {"a chain leading into nothing but a ring beside it",
         {{"1", "2"}, {"2", "3"}, {"x", "y"}, {"y", "x"}},
         {},
         1},
        {"two files wanting one name: the first gets it", {{"a", "n"}, {"b", "n"}}, {1}, 0},
        {"the second claimant of a name another file leaves",
         {{"a", "b"}, {"c", "b"}, {"b", "d"}},
         {1},
         0},
    };
    // The folder holds just the files to be moved, so a wanted name is taken only while another of
    // them has it. In 1 to 2, 2 to 3, 3 to 4 only "4" is free, which forces the last move to go
    // first. In a swap neither name is free, hence the park.
    for (const Case& c : cases) {
        std::vector<WantedMove> moves;
        std::set<std::string> folder;
        for (const auto& [from, to] : c.moves) {
            moves.push_back({"/f/", from, to});
            folder.insert(from);
        }
        const MoveOrder order = OrderMoves(moves);
        EXPECT_EQ(order.refused, c.refused) << c.what;
        size_t parks = 0;
        for (const MoveStep& step : order.steps)
            parks += step.kind == MoveStep::Kind::Park ? 1 : 0;
        EXPECT_EQ(parks, c.parks) << c.what;
        const auto at = Play(moves, order, folder);
        for (size_t i = 0; i < moves.size(); ++i) {
            const bool refused =
                std::find(c.refused.begin(), c.refused.end(), i) != c.refused.end();
            const std::string from(moves[i].from);
            // A refused file must still have its first name: with a to b, c to b and b to d, c
            // stays while a gets b.
            EXPECT_EQ(at.at(from), refused ? from : std::string(moves[i].to)) << c.what;
        }
    }
}

// Three files take four steps because the parked one moves twice. Between its park and its unpark
// it has a name nobody asked for, so each step after the first carries the flag.
TEST(OrderMoves, StepsInsideARingCannotBeStoppedBetween) {
    const std::vector<WantedMove> moves = {{"/f/", "a", "b"}, {"/f/", "b", "c"}, {"/f/", "c", "a"}};
    const MoveOrder order = OrderMoves(moves);
    // ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(order.steps.size(), 4u);
    EXPECT_FALSE(order.steps.front().insideCycle); // a stop may come before the ring
    for (size_t i = 1; i < order.steps.size(); ++i)
        EXPECT_TRUE(order.steps[i].insideCycle);
    EXPECT_EQ(order.steps.back().kind, MoveStep::Kind::Unpark);
}

TEST(OrderMoves, NamesInOtherFoldersDoNotWait) {
    // "2" in /g/ is not the "2" of /f/: no chain, list order.
    const std::vector<WantedMove> moves = {{"/f/", "1", "2"}, {"/g/", "2", "3"}};
    const MoveOrder order = OrderMoves(moves);
    ASSERT_EQ(order.steps.size(), 2u);
    // If names were compared without their folders, the second move would seem to free "2" for the
    // first and would have to go before it.
    EXPECT_EQ(order.steps[0].move, 0u);
    EXPECT_EQ(order.steps[1].move, 1u);
}

// The true is set for this move and left out of the others in these tests. Where a file system
// ignores case, both names mean the same file, so the wanted name looks taken by the file itself.
TEST(OrderMoves, ACaseOnlyMoveGoesThroughAParkedName) {
    const std::vector<WantedMove> moves = {{"/f/", "A.txt", "a.txt", true}};
    const MoveOrder order = OrderMoves(moves);
    ASSERT_EQ(order.steps.size(), 2u);
    EXPECT_EQ(order.steps[0].kind, MoveStep::Kind::Park);
    EXPECT_EQ(order.steps[1].kind, MoveStep::Kind::Unpark);
}

} // namespace
} // namespace sorvane
