// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imaging_runtime.h"

#include "imaging/image_loaders.h"

#include <vips/vips8>

namespace sorvane {
namespace {

void IgnoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

bool Start() {
    if (VIPS_INIT("sorvane") != 0)
        return false;
    // Every file is read once. Cached operations would only hold memory, and a cached load
    // could hand back the pixels a file had before it was replaced.
    vips_cache_set_max(0);
    // PDF, SVG and the other decoders must never see a user's files.
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const ImageLoader& loader : kImageLoaders)
        vips_operation_block_set(loader.loaderClass, FALSE);
    // A damaged file shows in its row; libvips' warnings about it would only clutter stderr.
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, IgnoreMessage, nullptr);
    return true;
}

} // namespace

bool StartImaging() {
    static const bool started = Start();
    return started;
}

} // namespace sorvane
