// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace sorvane {

std::string ErrorText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "No space left on the disk";
    case EACCES:
    case EPERM:
        return "Permission denied";
    case EROFS:
        return "The disk is read-only";
    case ENAMETOOLONG:
        return "The name is too long for the file system";
    case EIO:
        return "The disk reported an input/output error";
    case ENOENT:
        return "The file or its folder is gone";
    case EEXIST:
        return "A file of that name is already there";
    case ENOTDIR:
        return "A file stands where a folder is needed";
    case EXDEV:
        return "The target is on another file system";
    default:
        break;
    }
    // glibc's own English text, which unlike strerror is never translated.
    const char* text = strerrordesc_np(error);
    return text != nullptr ? text : "Error " + std::to_string(error);
}

} // namespace sorvane
