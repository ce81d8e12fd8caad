// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a folder tree with a Find job, then times SortRows by "File Name" and by "Sort Size".
#include "results/sort_rows.h"

#include "app/job_worker.h"
#include "results/column_sets.h"

#include <chrono>
#include <cstdio>

using namespace sorvane;

namespace {

double SecondsToSort(ResultList& list, int column) {
    const auto start = std::chrono::steady_clock::now();
    SortRows(list, column, true);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_sort_rows FOLDER\n");
        return 2;
    }
    AppState app;
    app.settings.All_Subfolders = 1;
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Find));
    JobWorker worker(app, list);
    worker.StartFind(std::string(argv[1]) + "/", "");
    worker.WaitUntilIdle(std::chrono::hours(1));
    std::printf("rows %d\n", list.RowCount());
    std::printf("SortRows by File Name: %.3f s\n", SecondsToSort(list, 6));
    std::printf("SortRows by Sort Size: %.3f s\n", SecondsToSort(list, 7));
    return 0;
}
