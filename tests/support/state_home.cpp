// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_tree.h"

#include <cstdlib>
#include <memory>

namespace sorvane::testing {
namespace {

// Every real rename keeps a journal in the user's state folder, and saved presets go to the
// configuration folder. Each test program gets throwaway ones, which the programs it starts
// inherit, so that no test writes to the home folder of whoever runs it.
struct ThrowawayStateHome {
    ThrowawayStateHome() : folder(std::make_unique<TempTree>()) {
        setenv("XDG_STATE_HOME", folder->Root().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder->Root() + "/config").c_str(), 1);
    }
    std::unique_ptr<TempTree> folder;
};

const ThrowawayStateHome stateHome;

} // namespace
} // namespace sorvane::testing
