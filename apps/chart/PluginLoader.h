// PluginLoader: finds libchartplug.so, loads it with dlopen and creates graphs through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class IGraphAdapter;

namespace chartplug {

/// The loaded plug-in. It stays loaded until the process ends: style records and the
/// string table it registered outlive every graph, so unloading early would pull code
/// from under them.
class PluginLoader {
public:
    /// Loads the plug-in at `path`; throws InputError when it cannot be loaded or
    /// exports no GetGraph.
    explicit PluginLoader(std::string const& path);

    /// The plug-in path to use: `explicitPath` when given, else $CHARTPLUG_PLUGIN, else
    /// the first existing file of defaultCandidates(). Throws InputError when an
    /// explicit path does not exist or nothing is found (listing where it looked).
    static std::string locate(std::string const& explicitPath);
    /// Next to the executable (../lib*/ and its own folder), then the build tree's module.
    static std::vector<std::string> defaultCandidates();

    std::string const& path() const { return m_path; }
    /// A new, independent graph; the caller owns it.
    std::unique_ptr<IGraphAdapter> createGraph() const;

private:
    using Factory = IGraphAdapter* (*)();

    std::string m_path;
    Factory m_factory = nullptr;
};

} // namespace chartplug
