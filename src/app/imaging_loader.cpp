// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imaging_loader.h"

#include "platform/paths.h"

#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace sorvane {
namespace {

using Entry = const ImagingModule* (*)();

// Callers tell the failures apart through problem: a missing symbol leaves it untouched, while a
// null module or a different version number fills it in.
const ImagingModule* FromEntry(void* symbol, std::string& problem) {
    if (symbol == nullptr)
        return nullptr;
    const ImagingModule* module = reinterpret_cast<Entry>(symbol)();
    if (module != nullptr && module->version == kImagingModuleVersion)
        return module;
    problem = "The image module " + std::string(kImagingModuleFile) +
              " belongs to another version of Sorvane";
    return nullptr;
}

std::vector<std::string> ModuleFiles() {
    const std::string folder = ProgramFolderOf(ExecutablePath());
    return {folder + "/" + kImagingModuleFile,
            folder + "/../lib/sorvane/modules/" + kImagingModuleFile};
}

// One search's result with its reason, so that later callers get the same explanation of a
// failure.
struct Loaded {
    const ImagingModule* module = nullptr;
    std::string problem;
};

} // namespace

// Judge success by the returned pointer alone, as the text of an earlier version mismatch can
// remain in problem when a later file loads.
const ImagingModule* LoadImagingModuleFrom(const std::vector<std::string>& files,
                                           bool lookInProgram, std::string& problem) {
    problem.clear();
    if (lookInProgram) {
        if (const ImagingModule* module =
                FromEntry(dlsym(RTLD_DEFAULT, kImagingModuleEntry), problem))
            return module;
    }
    std::string why = "not found";
    for (const std::string& file : files) {
        // Kept open for the rest of the process: the image library's threads live in it.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = dlerror();
            // Only a file that exists replaces the reason, so a missing second candidate doesn't
            // hide why the first failed. The text is copied at once because later dl calls can
            // overwrite it.
            if (error != nullptr && access(file.c_str(), F_OK) == 0)
                why = error;
            continue;
        }
        if (const ImagingModule* module = FromEntry(dlsym(handle, kImagingModuleEntry), problem))
            return module;
        if (problem.empty())
            why = "it offers no image steps";
    }
    if (problem.empty())
        problem = "The image module " + std::string(kImagingModuleFile) + " could not be loaded (" +
                  why + "); Convert needs it";
    return nullptr;
}

const ImagingModule* LoadImagingModule(std::string& problem) {
    static std::once_flag once;
    static Loaded loaded;
    // The job thread and the preview thread may both arrive first; call_once makes one wait for
    // the other's search. Afterwards loaded is only read, so it needs no lock. A failed search is
    // kept too and not repeated.
    std::call_once(
        once, [] { loaded.module = LoadImagingModuleFrom(ModuleFiles(), true, loaded.problem); });
    problem = loaded.problem;
    return loaded.module;
}

} // namespace sorvane
