// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane {

// Whether the file open as fd states its resolution in the format's own fields, read from
// the file itself: libvips reports a resolution for every PNG and TIFF, an invented one when
// the file has none.
// A PNG states it in a pHYs chunk in metres, before its image data.
bool PngStatesResolution(int fd);
// A TIFF (or BigTIFF) states it in an XResolution tag of its first directory.
bool TiffStatesResolution(int fd);

} // namespace sorvane
