// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/imaging_module.h"

#include <string>
#include <vector>

namespace sorvane {

// The image module, loaded once for the process at the first call: one linked into the
// program itself when there is one, else libsorvane-imaging.so beside the program or, when
// installed, in ../lib/sorvane/modules/. Null, with problem saying why in plain words, when none
// can be loaded; the other modes never need it.
const ImagingModule* LoadImagingModule(std::string& problem);

// The same search over the given files, without the program's own copy and without keeping
// the result: for tests and for the first call of LoadImagingModule.
const ImagingModule* LoadImagingModuleFrom(const std::vector<std::string>& files,
                                           bool lookInProgram, std::string& problem);

} // namespace sorvane
