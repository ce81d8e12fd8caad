// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane {

// Starts libvips on first use, for the window and sorvane-batch alike, with only the decoders
// of the five formats of the Convert mode allowed. False when libvips could not start.
bool StartImaging();

} // namespace sorvane
