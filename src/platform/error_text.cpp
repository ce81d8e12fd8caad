// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_text.h"

#include "platform/translation.h"

#include <cerrno>
#include <cstring>

namespace sorvane {

// Turns an errno value into a sentence: common file errors get wording of their own, the others
// take the C library's description, and a number the library does not know is shown as a number.
std::string ErrorText(int error) {
    switch (error) {
    case ENOSPC:
    // A used-up quota reads the same as a full disk, since either way no more can be written.
    case EDQUOT:
        return Translated("No space left on the disk");
    case EACCES:
    case EPERM:
        return Translated("Permission denied");
    case EROFS:
        return Translated("The disk is read-only");
    case ENAMETOOLONG:
        return Translated("The name is too long for the file system");
    case EIO:
        return Translated("The disk reported an input/output error");
    case ENOENT:
        return Translated("The file or its folder is gone");
    case EEXIST:
        return Translated("A file of that name is already there");
    case ENOTDIR:
        return Translated("A file stands where a folder is needed");
    case EXDEV:
        return Translated("The target is on another file system");
    default:
        break;
    }
    // glibc's own English text, which unlike strerror is never translated.
    const char* text = strerrordesc_np(error);
    // The description is null for an unknown number, and a std::string must not be built from
    // null.
    return text != nullptr ? std::string(text)
                           : FilledIn(Translated("Error %1"), {std::to_string(error)});
}

} // namespace sorvane
