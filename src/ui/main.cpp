// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heap_growth.h"
#include "ui/main_app.h"

int main(int argc, char** argv) {
    using namespace sorvane;
    GrowHeapInLargeSteps();
    ui::MainApp application(argc, argv);
    // The process-wide objects, in the order they must come into being; the worker logs its
    // start to the activity log, so the shared state comes before it.
    AppState app;
    ResultList list;
    JobWorker worker(app, list);
    application.InitInstance(app, list, worker);
    return application.ExitInstance(app);
}
