// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imaging_loader.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::TempTree;
using testing::WriteFile;

TEST(ImagingLoader, FindsTheStepsInTheProgramOrSaysWhyThereAreNone) {
    std::string problem;
    // The test program links the module's code, as a program with the module beside it
    // would load it.
    const ImagingModule* linked = LoadImagingModuleFrom({}, true, problem);
    ASSERT_NE(linked, nullptr) << problem;
    EXPECT_EQ(linked->runConvertJob, &RunConvertJob);

    TempTree tree;
    WriteFile(tree.Path("libsorvane-imaging.so"), "not a shared object");
    EXPECT_EQ(LoadImagingModuleFrom({tree.Path("missing.so")}, false, problem), nullptr);
    EXPECT_EQ(problem, "The image module libsorvane-imaging.so could not be loaded (not found); "
                       "Convert needs it");
    EXPECT_EQ(LoadImagingModuleFrom({tree.Path("libsorvane-imaging.so")}, false, problem), nullptr);
    EXPECT_NE(problem.find("could not be loaded ("), std::string::npos) << problem;
    EXPECT_EQ(problem.find("not found"), std::string::npos) << problem;
}

} // namespace
} // namespace sorvane
