// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// Gives a JPEG file that has no JFIF segment one, stating dpi dots per inch on both axes:
// libvips writes none when it leaves out the metadata. False when the file does not start as
// a JPEG or already has such a segment.
bool AddJfifResolution(std::string& jpeg, int dpi);

} // namespace sorvane
