#include "results/search_scope.h"

#include "results/job_context.h"
#include "results/search_folder.h"

namespace sorvane {

void SearchForJob(const JobContext& context, const SearchScope& scope,
                  std::function<void(int row)> rowStep) {
    SearchFolder(
        {context.list, scope.filter, scope.includeSubfolders, context.running, std::move(rowStep)},
        scope.folder);
}

} // namespace sorvane
