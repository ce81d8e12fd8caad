// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane {

// Lets the heap grow in large steps: a list of a few hundred thousand rows is made of as many
// small blocks, on several threads, and growing each thread's heap a page run at a time costs
// a tenth of a Find. Untouched pages of a step take no memory. Called once, first thing in
// main().
void GrowHeapInLargeSteps();

} // namespace sorvane
