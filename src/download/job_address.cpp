// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/job_address.h"

namespace sorvane {

JobAddress NormaliseAddress(std::string_view typed) {
    JobAddress job;
    job.addressPattern = std::string(typed);
    for (char& c : job.addressPattern) {
        if (c == '\\')
            c = '/';
    }
    job.fileNamePattern = job.addressPattern.substr(job.addressPattern.rfind('/') + 1);
    if (job.addressPattern.find("://") == std::string::npos &&
        job.addressPattern.find("www.") != std::string::npos) {
        job.addressPattern = "http://" + job.addressPattern;
        job.schemeAdded = true;
    }
    job.range = ParseRangePattern(job.addressPattern);
    job.problem = SeriesFieldProblem(job.range);
    return job;
}

} // namespace sorvane
