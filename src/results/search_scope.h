#pragma once

#include <string>

namespace sorvane {

// The files a job lists: those of folder, and of its subfolders when they are included, whose
// names the filter selects.
struct SearchScope {
    std::string folder; // ends with "/"
    std::string filter;
    bool includeSubfolders = false; // the setting when the job was posted
};

} // namespace sorvane
