// PluginLoader: finds libchartplug.so, loads it with dlopen and creates graphs through it.
#include "apps/chart/PluginLoader.h"

#include "apps/data/InputError.h"
#include "interfaces/IGraphAdapter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace chartplug {

namespace fs = std::filesystem;

namespace {

// Turns a plug-in path into graph objects in two separate steps. locate settles the path from the
// argument, the environment or a list of candidates, and only tests that a file exists. The
// constructor does no searching: it opens the path it is given and resolves the factory function
// that createGraph later calls. Failures on the way reach the caller as InputError.
char const* const ModuleName = "libchartplug.so";

fs::path executableFolder() {
    std::error_code ec;
    // An unreadable link gives an empty path, which makes defaultCandidates skip the folders
    // around the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isFile(std::string const& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

std::vector<std::string> PluginLoader::defaultCandidates() {
    std::vector<std::string> result;
    fs::path folder = executableFolder();
    if (!folder.empty()) {
        std::error_code ec;
        std::vector<fs::path> libs;
        // For /opt/app/bin/chart this lists /opt/app; with the error code, a folder that cannot be
        // opened yields no entries instead of throwing.
        for (fs::directory_entry const& e : fs::directory_iterator(folder.parent_path(), ec))
            if (e.path().filename().string().rfind("lib", 0) == 0)
                libs.push_back(e.path());
        // Directory order is unspecified, so sorting keeps the search order stable: lib comes
        // before lib64.
        std::sort(libs.begin(), libs.end());
        for (fs::path const& lib : libs) {
            result.push_back((lib / ModuleName).string());
            result.push_back((lib / "chartplug" / ModuleName).string());
        }
        result.push_back((folder / ModuleName).string());
    }
#ifdef CHARTPLUG_BUILD_PLUGIN_PATH
    result.push_back(CHARTPLUG_BUILD_PLUGIN_PATH);
#endif
    return result;
}

std::string PluginLoader::locate(std::string const& explicitPath) {
    std::string chosen = explicitPath;
    char const* how = "--plugin";
    if (chosen.empty()) {
        // A variable set to an empty string counts as unset.
        char const* env = std::getenv("CHARTPLUG_PLUGIN");
        chosen = env ? env : "";
        how = "CHARTPLUG_PLUGIN";
    }
    if (!chosen.empty()) {
        // A wrong explicit path stops here instead of falling back to a candidate, so another
        // plug-in is not loaded unnoticed.
        if (!isFile(chosen))
            throw InputError(chosen + ": no plug-in at this path (given by " + how + ")");
        return chosen;
    }
    std::string looked;
    for (std::string const& candidate : defaultCandidates()) {
        if (isFile(candidate))
            return candidate;
        looked += "\n  " + candidate;
    }
    throw InputError("cannot find the plug-in " + std::string(ModuleName) +
                     "; give --plugin PATH or set CHARTPLUG_PLUGIN. Looked at:" + looked);
}

PluginLoader::PluginLoader(std::string const& path) : m_path(path) {
    // Local binding keeps the plug-in's symbols out of the host's namespace.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        char const* why = dlerror();
        throw InputError(path + ": cannot load the plug-in: " + (why ? why : "unknown"));
    }
    void* symbol = dlsym(handle, "GetGraph");
    if (!symbol) {
        dlclose(handle);
        throw InputError(path + ": not a chartplug plug-in (it exports no GetGraph)");
    }
    // The handle is not stored, so nothing closes the library and this pointer stays valid.
    m_factory = reinterpret_cast<Factory>(symbol);
}

std::unique_ptr<IGraphAdapter> PluginLoader::createGraph() const {
    return std::unique_ptr<IGraphAdapter>(m_factory());
}

} // namespace chartplug
