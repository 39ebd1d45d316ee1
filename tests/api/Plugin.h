// Plugin: the chartplug module loaded with dlopen, once per test program, as a host does.
#pragma once

#include "interfaces/IGraphAdapter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace apitest {

using GetGraphFunction = IGraphAdapter* (*)();

/// The module stays loaded until the process ends: objects it made may outlive tests.
class Plugin {
public:
    static Plugin& instance() {
        static Plugin plugin;
        return plugin;
    }

    std::string const& path() const { return m_path; }
    bool isLoaded() const { return m_handle && m_getGraph; }
    std::string const& error() const { return m_error; }

    std::unique_ptr<IGraphAdapter> newGraph() const {
        return std::unique_ptr<IGraphAdapter>(m_getGraph());
    }

private:
    Plugin() {
        m_path = locate();
        if (m_path.empty()) {
            m_error = "CHARTPLUG_PLUGIN is not set and no module lies beside the build";
            return;
        }
        m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_error = dlerror();
            return;
        }
        m_getGraph = reinterpret_cast<GetGraphFunction>(dlsym(m_handle, "GetGraph"));
        if (!m_getGraph)
            m_error = dlerror();
    }

    /// CHARTPLUG_PLUGIN, else the module of the build tree this test belongs to (the
    /// test sits in <build>/tests, the module in <build>).
    static std::string locate() {
        if (char const* path = std::getenv("CHARTPLUG_PLUGIN"))
            return path;
        char exe[4096];
        ssize_t const n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0)
            return std::string();
        std::string dir(exe, std::size_t(n));
        for (int up = 0; up < 2; ++up)
            dir = dir.substr(0, dir.find_last_of('/'));
        std::string const candidate = dir + "/libchartplug.so";
        return access(candidate.c_str(), R_OK) == 0 ? candidate : std::string();
    }

    void* m_handle = nullptr;
    GetGraphFunction m_getGraph = nullptr;
    std::string m_path;
    std::string m_error;
};

class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Plugin::instance().isLoaded()) << Plugin::instance().error();
    }

    std::unique_ptr<IGraphAdapter> newGraph() { return Plugin::instance().newGraph(); }
};

} // namespace apitest
