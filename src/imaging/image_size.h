// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane {

// The width and height of the image at path as it appears (a quarter turn of its orientation
// applied), from its header; false when it is no image the program reads.
bool ReadImageSize(const char* path, int* width, int* height);

} // namespace sorvane
